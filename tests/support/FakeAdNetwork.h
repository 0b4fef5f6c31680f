// A scriptable ad network for tests: nothing happens until the test says so. The test completes the
// initialisation, decides for each load whether it fills or fails, and for each shown ad when it rewards,
// closes or fails to show. Calls made from the test run on the main loop, as a network's callbacks do.
//
//   auto fake = std::make_shared<sd::sdk::FakeAdNetwork>();
//   sd::sdk::InstallAdNetwork(sd::sdk::AdSdkId::Admob, fake);
//   ... game code asks for an interstitial ...
//   fake->Fill(sd::sdk::AdFormat::Interstitial);    // the oldest pending interstitial load fills
//   ... game code shows it ...
//   fake->Close(sd::sdk::AdFormat::Interstitial);   // the player closes it
#pragma once

#include <deque>
#include <map>
#include <optional>

#include "platform/sdk/AdNetwork.h"

namespace sd::sdk {

class FakeAdNetwork : public AdNetwork {
 public:
  std::string_view Name() const override { return "fake"; }
  void Initialize(std::function<void()> done) override;
  void Load(AdLoadRequest request, std::function<void(const AdLoadResult&)> done) override;
  void Show(uint64_t adId, AdFormat format, AdEvents events) override;
  void SetBannerVisible(uint64_t adId, bool visible) override;
  void SetBannerBackground(uint64_t adId, float r, float g, float b, float a) override;
  void Destroy(uint64_t adId) override;

  // ---- initialisation ----
  int initializeCalls() const { return initializeCalls_; }
  // Completes every initialisation asked so far; false when none is waiting.
  bool CompleteInit();

  // ---- loads ----
  // Every load ever asked, in order.
  const std::vector<AdLoadRequest>& loads() const { return loads_; }
  int LoadCount(AdFormat format) const;
  int PendingCount(AdFormat format) const;
  // The oldest load of `format` still waiting for the test, or nullptr.
  const AdLoadRequest* Pending(AdFormat format) const;
  // Completes the oldest pending load of `format`; false when none is waiting.
  bool Fill(AdFormat format, NativeAssets native = {});
  bool Fail(AdFormat format, AdErrorKind error = AdErrorKind::NoFill, std::string message = "No fill");

  // ---- shown ads ----
  // The next show of `format` fails to open instead of opening.
  void FailNextShow(AdFormat format, std::string message = "The ad could not be shown");
  bool IsShowing(AdFormat format) const;
  int ShowCount(AdFormat format) const;
  bool Reward(AdFormat format = AdFormat::Rewarded, double amount = 1, std::string type = "reward");
  bool Close(AdFormat format);
  bool Click(AdFormat format);

  // ---- banners and native ads ----
  bool IsBannerVisible(uint64_t adId) const;
  bool AnyBannerVisible() const;
  std::optional<Json> BannerBackground(uint64_t adId) const;
  // Raises the closed event of the most recently loaded native ad; false when there is none.
  bool CloseNative();
  bool IsDestroyed(uint64_t adId) const;

  // A native ad as the desktop simulation draws it, for tests that need some content.
  static NativeAssets SampleNative(bool withImage = true);

 private:
  struct PendingLoad {
    AdLoadRequest request;
    std::function<void(const AdLoadResult&)> done;
  };
  struct Loaded {
    AdFormat format;
    AdEvents events;
  };
  struct Showing {
    uint64_t adId;
    AdEvents events;
  };
  bool Complete(AdFormat format, const AdLoadResult& result);

  int initializeCalls_ = 0;
  std::vector<std::function<void()>> initWaiting_;
  std::vector<AdLoadRequest> loads_;
  std::deque<PendingLoad> pending_;
  std::map<uint64_t, Loaded> loaded_;
  std::map<AdFormat, Showing> showing_;
  std::map<AdFormat, std::string> failNextShow_;
  std::map<AdFormat, int> shows_;
  std::map<uint64_t, bool> bannerVisible_;
  std::map<uint64_t, Json> bannerBackground_;
  std::vector<uint64_t> destroyed_;
  uint64_t lastNative_ = 0;
  int responses_ = 0;
};

}  // namespace sd::sdk
