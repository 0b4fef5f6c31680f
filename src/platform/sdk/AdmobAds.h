// The AdMob-like SDK layer: initialisation, the main-loop executor, ad requests, banners, interstitials,
// rewarded videos, app-open ads and native ads.
//
// Sections: values (errors, paid values, rewards, responses, sizes, positions) · Request · Network
// (initialise, executor) · Banner · full-screen ads (Interstitial, Rewarded, AppOpen) · native ads.
//
// Threads: the initialisation callback runs on a worker thread, as a real SDK's does; the caller hands its
// work to the main loop with Network::RunOnMainLoop. Every other callback and event runs on the main loop.
// Handles are shared pointers owned by the caller; a handle that is destroyed (or dropped) gets no more
// events, and an event is never raised from inside the call that caused it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/sdk/AdNetwork.h"

namespace sd {
class GameObject;
}

namespace sd::sdk::admob {

// ---- values ----
struct AdError {
  int code = 0;  // 0 internal, 1 invalid request, 2 network, 3 no fill
  std::string message;
  std::string ToString() const;  // "Code: 3, Message: No fill"
};
struct AdValue {
  int64_t value = 0;  // micros of the currency
  std::string currencyCode;
};
struct Reward {
  double amount = 0;
  std::string type;
};
struct ResponseInfo {
  std::string responseId;
  std::string adapter;
  std::string ToString() const;  // empty when there is no response
};
struct InitializationStatus {
  std::string adapter;
  bool ready = true;
};

// Banner anchors (the order is the stored value 0..6).
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
  int width = 0, height = 0;  // logical pixels
  static constexpr int kFullWidth = -1;
  // The anchored adaptive banner size for the current orientation; kFullWidth takes the screen's width.
  static AdSize AnchoredAdaptiveForCurrentOrientation(int width);
};

// ---- the ad request ----
class Request {
 public:
  class Builder;
  const std::set<std::string>& keywords() const { return keywords_; }
  // Whether the request asks for non-personalised ads only.
  bool nonPersonalized() const { return nonPersonalized_; }

 private:
  std::set<std::string> keywords_;
  bool nonPersonalized_ = false;
};

class Request::Builder {
 public:
  Builder& AddKeyword(std::string keyword);
  Builder& SetNonPersonalized(bool nonPersonalized);
  Request Build() const { return request_; }

 private:
  Request request_;
};

// ---- the network ----
class Network {
 public:
  // The option that pauses the app while a full-screen ad is displayed (honoured only by iOS builds).
  static void SetPauseAppWhileFullScreenAd(bool pause);
  // Starts initialisation; `onComplete` runs once, on a worker thread.
  static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
  static bool IsInitialized();
  // The main-loop executor: `action` runs on the main loop at its next frame. Safe from any thread.
  static void RunOnMainLoop(std::function<void()> action);
  // Replaces the executor (the default posts to the running engine); nullptr restores the default.
  static void SetMainLoopExecutor(std::function<void(std::function<void()>)> executor);
};

// Events every full-screen ad and the banner share.
struct ContentEvents {
  Event<const AdValue&> OnAdPaid;
  Event<> OnAdImpressionRecorded;
  Event<> OnAdClicked;
  Event<> OnAdFullScreenContentOpened;
  Event<> OnAdFullScreenContentClosed;
};

// ---- banner ----
class Banner : public std::enable_shared_from_this<Banner> {
 public:
  static std::shared_ptr<Banner> Create(const std::string& adUnitId, AdSize size, AdPosition position);
  ~Banner();
  void LoadAd(const Request& request);
  void Show();
  void Hide();
  void Destroy();
  ResponseInfo GetResponseInfo() const;
  uint64_t id() const { return id_; }

  Event<> OnBannerAdLoaded;
  Event<const AdError&> OnBannerAdLoadFailed;
  ContentEvents events;  // paid, impression, clicked, full-screen content opened / closed

  Banner(const std::string& adUnitId, AdSize size, AdPosition position);  // use Create

 private:
  uint64_t id_;
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  bool visible_ = true;  // a banner shows itself once loaded unless hidden
  bool loaded_ = false;
  bool destroyed_ = false;
  ResponseInfo response_;
};

// ---- full-screen ads ----
class FullScreenAd {
 public:
  virtual ~FullScreenAd();
  void Destroy();
  ResponseInfo GetResponseInfo() const { return response_; }
  // False once shown or destroyed.
  bool CanShowAd() const { return !shown_ && !destroyed_; }
  uint64_t id() const { return id_; }

  ContentEvents events;
  Event<const AdError&> OnAdFullScreenContentFailed;

 protected:
  FullScreenAd(AdFormat format, std::string adUnitId, ResponseInfo response, uint64_t id);
  // Shows the ad; `onReward` (rewarded videos) runs when the user has earned the reward.
  void ShowWith(std::function<void(const Reward&)> onReward);
  static void LoadInto(AdFormat format, const std::string& adUnitId, const Request& request,
                       std::function<void(uint64_t id, const AdLoadResult&)> done);

  AdFormat format_;
  std::string adUnitId_;
  ResponseInfo response_;
  uint64_t id_;
  bool shown_ = false;
  bool destroyed_ = false;
  std::weak_ptr<FullScreenAd> self_;
};

class Interstitial : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<Interstitial> ad, std::optional<AdError> error)>;
  static void Load(const std::string& adUnitId, const Request& request, LoadCallback callback);
  void Show();
  Interstitial(std::string adUnitId, ResponseInfo response, uint64_t id);  // use Load
};

class Rewarded : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<Rewarded> ad, std::optional<AdError> error)>;
  static void Load(const std::string& adUnitId, const Request& request, LoadCallback callback);
  void Show(std::function<void(const Reward&)> onReward);
  Rewarded(std::string adUnitId, ResponseInfo response, uint64_t id);  // use Load
};

class AppOpen : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AppOpen> ad, std::optional<AdError> error)>;
  static void Load(const std::string& adUnitId, const Request& request, LoadCallback callback);
  void Show();
  AppOpen(std::string adUnitId, ResponseInfo response, uint64_t id);  // use Load
};

// ---- native ads ----
class NativeAd {
 public:
  NativeAd(NativeAssets assets, uint64_t id) : assets_(std::move(assets)), id_(id) {}
  // Pictures are asset ids.
  std::vector<std::string> GetImageTextures() const { return assets_.images; }
  std::string GetIconTexture() const { return assets_.icon; }
  std::string GetAdChoicesLogoTexture() const { return assets_.adChoicesLogo; }
  std::string GetHeadlineText() const { return assets_.headline; }
  std::string GetBodyText() const { return assets_.body; }
  std::string GetCallToActionText() const { return assets_.callToAction; }
  std::string GetAdvertiserText() const { return assets_.advertiser; }
  // Registers a screen element as one of the ad's parts, so taps on it count for the ad. False for nullptr.
  bool RegisterIconImageGameObject(GameObject* obj);
  bool RegisterAdChoicesLogoGameObject(GameObject* obj);
  bool RegisterHeadlineTextGameObject(GameObject* obj);
  bool RegisterBodyTextGameObject(GameObject* obj);
  bool RegisterAdvertiserTextGameObject(GameObject* obj);
  bool RegisterCallToActionGameObject(GameObject* obj);
  uint64_t id() const { return id_; }

 private:
  bool RegisterPart(const char* part, GameObject* obj);
  NativeAssets assets_;
  uint64_t id_;
};

class NativeLoader : public std::enable_shared_from_this<NativeLoader> {
 public:
  class Builder {
   public:
    explicit Builder(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    Builder& ForNativeAd() {
      native_ = true;
      return *this;
    }
    std::shared_ptr<NativeLoader> Build() const;

   private:
    std::string adUnitId_;
    bool native_ = false;
  };
  ~NativeLoader();
  void LoadAd(const Request& request);

  Event<std::shared_ptr<NativeAd>> OnNativeAdLoaded;
  Event<> OnNativeAdClosed;
  Event<const AdError&> OnAdFailedToLoad;

  NativeLoader(std::string adUnitId, bool native);  // use Builder

 private:
  std::string adUnitId_;
  bool native_;
  std::vector<uint64_t> ads_;  // ads this loader delivered, dropped with it
};

// Internal: puts the layer back to its first state (used when a network is installed).
void ResetLayer();

}  // namespace sd::sdk::admob
