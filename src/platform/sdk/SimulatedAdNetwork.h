// The desktop stand-in for an ad network: loads fill after a latency (or fail, by setting), and shown ads
// are drawn by SimulatedAds above the game's frame: a banner strip at its anchor, a full-screen
// interstitial with a close button, a rewarded video with a countdown that pays when it runs out (closing
// it earlier pays nothing), an app-open ad with a button back to the app. Native ads deliver their parts
// (pictures and texts) for the game to lay out.
//
// Ad units that were never configured (an empty id, or a placeholder "ENTER_..._HERE") never fill, as on a
// phone, unless a script asked for fills explicitly. Time is the loop's real time.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ScreenOverlay.h"
#include "platform/sdk/AdNetwork.h"

namespace sd::sdk {

// How a simulated network behaves; held by the game's ad settings and registered for scene data.
struct AdNetworkSimulation {
  float initSeconds = 0.3f;  // until the network reports itself ready
  float loadSeconds = 0.5f;  // load latency
  bool fillBanner = true;
  bool fillInterstitial = true;
  bool fillRewarded = true;
  bool fillAppOpen = true;
  bool fillNative = true;
  bool failShow = false;         // every show fails to open
  float rewardedSeconds = 5.0f;  // the rewarded countdown
  float closeAfterSeconds = 0;   // full-screen ads close by themselves after this long (0: the player closes)
};

// The outcome a script sets for later loads of one format.
enum class ScriptedFill { Default, Fill, NoFill };

class SimulatedAdNetwork : public AdNetwork {
 public:
  explicit SimulatedAdNetwork(AdSdkId sdk);
  ~SimulatedAdNetwork() override;

  std::string_view Name() const override { return "simulated"; }
  void Initialize(std::function<void()> done) override;
  void Load(AdLoadRequest request, std::function<void(const AdLoadResult&)> done) override;
  void Show(uint64_t adId, AdFormat format, AdEvents events) override;
  void SetBannerVisible(uint64_t adId, bool visible) override;
  void SetBannerBackground(uint64_t adId, float r, float g, float b, float a) override;
  void Destroy(uint64_t adId) override;

  // Settings (ignored while the runner's defaults are forced).
  void Configure(const AdNetworkSimulation& settings);
  const AdNetworkSimulation& settings() const { return settings_; }
  // The headless runner's defaults: ready at once, every load fills after 0.5 s, a shown full-screen ad
  // closes after 1 s (a rewarded one pays first). Later Configure calls are then ignored.
  void ForceRunnerDefaults();

  // Script: outcome of later loads; the next rewarded video closes before paying; the next show fails.
  void SetScriptedFill(AdFormat format, ScriptedFill fill) { scripted_[format] = fill; }
  void CloseNextRewardedEarly() { closeEarlyNext_ = true; }
  void FailNextShow(AdFormat format) { failNextShow_[format] = true; }

  // Every load asked of this network, in order, with whether it asked for non-personalised ads only (the
  // most recent kAdRecordLimit).
  struct AskedLoad {
    AdFormat format;
    std::string adUnitId;
    bool nonPersonalized;
  };
  const std::vector<AskedLoad>& loadsAsked() const { return loadsAsked_; }

  // Whether an ad unit id was never configured.
  static bool IsPlaceholderId(const std::string& adUnitId);

  // ---- the screen (called by SimulatedAds) ----
  void Tick(int64_t nowRealTicks);
  void DrawBanners(Renderer& r) const;
  // Where each visible banner's picture is, in world coordinates (what DrawBanners draws it in).
  std::vector<Rect> VisibleBanners() const;
  void DrawFullScreen(Renderer& r, int64_t nowRealTicks) const;
  bool HasFullScreen() const { return showing_ != nullptr; }
  // A tap on the full-screen ad at a screen point (centre origin, y up).
  void Tap(Vec2 screenPoint);
  bool IsBannerVisible(uint64_t adId) const;

  // The installed simulated network of `sdk`, or nullptr when another network serves it.
  static SimulatedAdNetwork* Installed(AdSdkId sdk);

 private:
  struct Ad {
    AdLoadRequest request;
    bool loaded = false;  // false while the load is under way
    bool visible = false;
    bool hasBackground = false;
    Color background{0, 0, 0, 0};
  };
  struct Showing {
    uint64_t adId;
    AdFormat format;
    AdEvents events;
    int64_t shownAt;
    int64_t payAt = 0;    // rewarded: the end of the countdown
    int64_t closeAt = 0;  // a scheduled close (0: none)
    bool earlyClose = false;
    bool paid = false;
  };
  struct Timer {
    int64_t due;
    uint64_t seq;
    std::function<void()> fn;
  };
  void After(double seconds, std::function<void()> fn);
  void CloseShowing(bool byPlayer);
  bool Fills(const AdLoadRequest& request) const;
  static Rect CloseButtonRect();

  AdSdkId sdk_;
  AdNetworkSimulation settings_;
  bool forced_ = false;
  std::map<AdFormat, ScriptedFill> scripted_;
  std::map<AdFormat, bool> failNextShow_;
  bool closeEarlyNext_ = false;
  std::map<uint64_t, Ad> ads_;
  std::unique_ptr<Showing> showing_;
  std::vector<Timer> timers_;
  uint64_t timerSeq_ = 0;
  int responses_ = 0;
  std::vector<AskedLoad> loadsAsked_;
  std::size_t loadsAskedDropped_ = 0;
};

// The desktop simulation's own screen: a component of its own beside the ad manager in the first scene (a
// phone build leaves it out). It holds how each simulated network behaves, ticks them, and draws their test
// ads as an overlay above the game's frame (ScreenOverlay.h), so captures of the game never hold them; a
// full-screen test ad covers the game, which stands still until it closes, and takes the taps meanwhile.
// The first one to wake registers and survives scene loads; a later copy destroys its own object.
class SimulatedAds : public Component, public ScreenOverlay {
 public:
  AdNetworkSimulation admobSimulation;
  AdNetworkSimulation maxSimulation;

  // The registered one, or nullptr.
  static SimulatedAds* Instance();

  void Awake() override;
  void OnDestroy() override;
  ~SimulatedAds() override;

  void OverlayTick() override;
  void DrawOverlay(Renderer& r) override;
  bool CoversGame() const override;
  void OverlayPointer(const PointerEvent& e) override;

 private:
  void Unregister();
  bool registered_ = false;
};

}  // namespace sd::sdk
