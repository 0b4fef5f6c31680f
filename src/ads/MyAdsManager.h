// The advertising facade and its two network adapters, as one persistent service.
//
// Sections: settings · shared state · facade · start-up and delivery (MyAdsManager.cpp) · AdMob adapter
// (AdmobAdapter.cpp) · MAX adapter (MaxAdapter.cpp) · native ad (NativeAds.cpp).
//
// Screens call the facade and hear back only through the three events, each fired on the main loop 0.4 s
// of real time after the network event behind it. The manager registers itself when it wakes, survives
// scene loads, and a later copy destroys its own object.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdTypes.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/sdk/AdmobAds.h"
#include "platform/sdk/MaxAds.h"

namespace sd {

using actionRewardedCompleted = std::function<void()>;
using actionRewardedClosed = std::function<void()>;

class MyAdsManager : public Component {
 public:
  // ---- settings (scene data) ----
  AdsType adsType = AdsType::TestAds;
  AdSequence bannerAdSequence = AdSequence::Admob_Applovin_Orvad;
  AdSequence interstitialAdSequence = AdSequence::Admob_Applovin_Orvad;
  AdSequence rewardedAdSequence = AdSequence::Admob_Applovin_Orvad;
  sdk::admob::AdPosition AdmobBannerPosition = sdk::admob::AdPosition::Top;
  std::string AdmobBannerId;
  std::string AdmobInterstitialID;
  std::string AdmobRVId;
  std::string AdmobAppOpenId;
  std::string AdmobNativeId;
  sdk::maxads::BannerPosition applovinBannerPosition = sdk::maxads::BannerPosition::TopCenter;
  std::string MaxSdkKey = "ENTER_SDK_KEY_HERE";
  std::string BannerAdUnitId = "ENTER_BANNER_AD_UNIT_ID_HERE";
  std::string InterstitialAdUnitId = "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE";
  std::string RewardedAdUnitId = "ENTER_REWARD_AD_UNIT_ID_HERE";
  bool isDebugLog = false;

  // The published test ad unit ids that test mode puts in place of the AdMob ids.
  static constexpr const char* kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* kTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* kTestRewardedId = "ca-app-pub-3940256099942544/5224354917";
  static constexpr const char* kTestNativeId = "ca-app-pub-3940256099942544/2247696110";
  static constexpr const char* kTestAppOpenId = "ca-app-pub-3940256099942544/9257395921";
  // The keyword every AdMob request of a test-mode process carries.
  static constexpr const char* kTestKeyword = "orvad-admob-sample";

  // ---- shared state ----
  Event<> onRewardedVideoAdCompletedEvent;
  Event<> onRewardedVideoAdClosedEvent;
  Event<> onInterstitialAdClosedEvent;
  std::function<void()> rewardedAction;
  bool isAdmobFirstTime = true;
  bool isApplovinFirstTime = true;
  bool isAdmobInitialized = false;
  bool isAdmobBannerLoaded = false;
  std::shared_ptr<sdk::admob::Banner> bannerView;
  std::shared_ptr<sdk::admob::Interstitial> interstitialAd;
  bool isAdmobInterstitialAvailable = false;
  std::shared_ptr<sdk::admob::Rewarded> rewardedAd;
  bool isAdmobRewardedAvailable = false;
  bool isApplovinBannerLoaded = false;
  bool isBannerShowing = false;
  bool isOrvadInterstitialAvailable = false;  // no Orvad adapter: never set
  bool isOrvadRewardedAvailable = false;      // no Orvad adapter: never set
  bool isNativeLoaded = false;
  // AdMob adapter
  int32_t bannerRetryCount = 0;
  std::shared_ptr<sdk::admob::AppOpen> appOpenAd;
  std::chrono::system_clock::time_point loadTime{};  // local time of the app-open load plus 4 hours
  bool isShowingAppOpenAd = false;
  int32_t appOpenRetryCount = 0;
  // MAX adapter
  int32_t interstitialRetryAttempt = 0;
  int32_t rewardedRetryAttempt = 0;
  // native ad
  std::shared_ptr<sdk::admob::NativeLoader> adLoader;
  std::shared_ptr<sdk::admob::NativeAd> admobNativeAd;

  // The registered manager; when none is, the first active one among the scene objects (or nullptr).
  static MyAdsManager* Instance();

  // ---- facade ----
  void ShowBanner();
  void HideBanner();
  bool IsInterstitialAvailable();
  void ShowInterstitialAds();
  bool IsRewardedAvailable();
  void ShowRewardedVideos();
  void ShowRewardedVideos(std::function<void()> actionToCall);
  bool IsNativeAvailable() const { return isNativeLoaded; }

  // ---- AdMob adapter (public part) ----
  void RequestAdmobBanner();
  void ShowAdmobBanner();
  void HideAdmobBanner();
  void DestroyBannerAd();
  bool IsAdmobInterstitialAvailable() const { return isAdmobInterstitialAvailable; }
  void RequestAdmobRewardedAd();
  bool IsAdmobRewardedAvailable() const { return isAdmobRewardedAvailable; }
  void LoadAdmobAppOpenAd();
  void ShowAdmobAppOpenAd();
  bool IsAdAvailable() const;  // the app-open ad can be shown

  // ---- MAX adapter (public part) ----
  void InitializeMaxSdk();
  void ShowApplovinBanner();
  void HideApplovinBanner();
  void Show_Applovin_Interstitial();
  void LoadApplovinRewarded();
  bool IsApplovinRewardedReady();

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  ~MyAdsManager() override;

  // ---- the adapters' own operations (public so delayed calls can name them) ----
  void RequestAdmobInterstitialAd();
  void InitializeApplovinInterstitial();
  void LoadApplovinInterstitial();
  void InitializeApplovinRewarded();
  void Show_Admob_Interstitial();
  void Show_Admob_Rewarded();
  void Show_Applovin_Rewarded();
  void InitializeApplovinBanner();
  void RequestAdmobNativeAd();

 private:
  friend struct MyAdsManagerRoutes;

  // start-up and delivery
  void TakeAudioHold();
  void ReleaseAudioHold();
  Routine GiveReward();
  Routine InterstitialClosed();
  Routine RewardedClosedEvent();
  // Wraps `fn` so it does nothing once this manager is gone (callbacks that outlive it).
  std::function<void()> WhileAlive(std::function<void()> fn);
  void Debug(const std::string& line) const;
  void DebugError(const std::string& line) const;

  // dispatch procedures
  void Show_Admob_Applovin_Interstitial();
  void Show_Applovin_Admob_Interstitial();
  void Show_Admob_Applovin_Rewarded();
  void Show_Applovin_Admob_Rewarded();
  bool IsAdmobInterstitialLoaded() const { return interstitialAd && isAdmobInterstitialAvailable; }
  bool IsAdmobRewardedLoaded() const { return rewardedAd && isAdmobRewardedAvailable; }

  // AdMob adapter
  void AdmobSdkInitialization();
  void OnAdmobInitialized();
  void OnRewardEarned();
  void ShowAppOpenAd();
  sdk::admob::Request CreateAdRequest() const;
  void RegisterBannerHandlers();
  void RegisterInterstitialHandlers();
  void RegisterRewardedHandlers();
  void RegisterAppOpenHandlers();

  // MAX adapter
  void OnMaxSdkInitialized();

  // native ad
  void HandleOnNativeAdLoaded(std::shared_ptr<sdk::admob::NativeAd> ad);
  void HandleOnNativeAdClosed();

  static MyAdsManager* instance;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sd
