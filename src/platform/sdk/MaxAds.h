// The MAX-like SDK layer: initialisation with an SDK key, and banner, interstitial and rewarded ad units
// with per-kind events.
//
// Sections: values · events per kind · Network (initialise, banners, interstitials, rewarded videos).
//
// Every event is raised on the main loop, never from inside the call that caused it. Handlers are
// registered once per kind and receive the ad unit id of the event. One ad is held per ad unit id: a load
// for a unit that is loading or holds a ready ad is ignored, as the real SDKs do.
#pragma once

#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/sdk/AdNetwork.h"

namespace sd::sdk::maxads {

// ---- values ----
enum class ErrorCode { Unspecified, NoFill, AdLoadFailed, NoNetwork, InvalidAdUnit, DisplayFailed, NotReady };
const char* ErrorCodeName(ErrorCode code);  // "NoFill", ...

struct ErrorInfo {
  ErrorCode code = ErrorCode::Unspecified;
  std::string message;
};
struct AdInfo {
  std::string adUnitId;
  std::string networkName;
  double revenue = 0;  // paid value, in the currency's units
};
struct Reward {
  std::string label;
  int amount = 0;
};
struct SdkConfiguration {
  bool isSuccessfullyInitialized = true;
};

// Banner anchors (the order is the stored value 0..8).
enum class BannerPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

// ---- events per kind (adUnitId first) ----
struct BannerEvents {
  Event<const std::string&, const AdInfo&> OnAdLoadedEvent;
  Event<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
  Event<const std::string&, const AdInfo&> OnAdClickedEvent;
  Event<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
};
struct InterstitialEvents {
  Event<const std::string&, const AdInfo&> OnAdLoadedEvent;
  Event<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
  Event<const std::string&, const ErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
  Event<const std::string&, const AdInfo&> OnAdHiddenEvent;
  Event<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
};
struct RewardedEvents {
  Event<const std::string&, const AdInfo&> OnAdLoadedEvent;
  Event<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
  Event<const std::string&, const ErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
  Event<const std::string&, const AdInfo&> OnAdDisplayedEvent;
  Event<const std::string&, const AdInfo&> OnAdClickedEvent;
  Event<const std::string&, const AdInfo&> OnAdHiddenEvent;
  Event<const std::string&, const Reward&, const AdInfo&> OnAdReceivedRewardEvent;
  Event<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
};

// ---- the network ----
class Network {
 public:
  static Event<const SdkConfiguration&>& OnSdkInitializedEvent();
  static BannerEvents& Banner();
  static InterstitialEvents& Interstitial();
  static RewardedEvents& Rewarded();

  static void SetSdkKey(const std::string& key);
  static void SetUserId(const std::string& userId);
  // Every later load asks for non-personalised ads only (true) or for any (false, the default).
  static void SetNonPersonalized(bool nonPersonalized);
  static bool NonPersonalized();
  static void InitializeSdk();
  static bool IsInitialized();

  static void CreateBanner(const std::string& adUnitId, BannerPosition position);
  static void SetBannerBackgroundColor(const std::string& adUnitId, Color color);
  static void ShowBanner(const std::string& adUnitId);
  static void HideBanner(const std::string& adUnitId);

  static void LoadInterstitial(const std::string& adUnitId);
  static bool IsInterstitialReady(const std::string& adUnitId);
  static void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "",
                               const std::string& customData = "");

  static void LoadRewardedAd(const std::string& adUnitId);
  static bool IsRewardedAdReady(const std::string& adUnitId);
  static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "",
                             const std::string& customData = "");

  // Removes every subscription `owner` holds on the SDK's events (an owner going away calls it).
  static void RemoveAllHandlers(const void* owner);
};

// Internal: puts the layer back to its first state (used when a network is installed).
void ResetLayer();

}  // namespace sd::sdk::maxads
