// The MAX adapter: initialisation, the banner, and the interstitial and rewarded video with their load
// retry under exponential back-off.
#include <algorithm>
#include <cmath>

#include "ads/MyAdsManager.h"
#include "platform/services/Log.h"
#include "shell/GameManager.h"
#include "shell/SaveData.h"

namespace sd {

using namespace sdk::maxads;

namespace {

// MAX takes the player's answer as one setting for every later load: bring it in step before each one.
void SyncPersonalisedAds() {
  // The setting is written just on a change. If the player declines, this is true; with the SDK
  // still at false it is set to true, and later loads find the two equal and leave it alone.
  const bool nonPersonalized = !GameManager::Instance().PersonalisedAds();
  if (Network::NonPersonalized() != nonPersonalized) Network::SetNonPersonalized(nonPersonalized);
}

// 2, 4, 8, 16, 32, 64 seconds for the first six consecutive failures, 64 after that.
float BackOffSeconds(int32_t attempt) { return static_cast<float>(std::pow(2.0, std::min(6, attempt))); }

}  // namespace

// ---- initialisation ----

void MyAdsManager::InitializeMaxSdk() {
  // The handler is added before InitializeSdk so that the completion can't be missed, and the key
  // has to be in place by then too.
  Network::OnSdkInitializedEvent().Add(this, [this](const SdkConfiguration&) { OnMaxSdkInitialized(); });
  Network::SetSdkKey(MaxSdkKey);
  Network::SetUserId("USER_ID");
  Network::InitializeSdk();
}

// The MAX banner isn't started here: ShowBanner creates it on first use. With RemoveAds set,
// neither full-screen kind is initialised, so their handlers aren't added and no load begins.
void MyAdsManager::OnMaxSdkInitialized() {
  Log::Info("MAX SDK Initialized");
  if (SaveData::Instance().RemoveAds) return;
  Invoke("InitializeApplovinInterstitial", 1);
  Invoke("InitializeApplovinRewarded", 2);
}

// ---- banner ----

void MyAdsManager::InitializeApplovinBanner() {
  // ShowBanner guards this call with isApplovinFirstTime. It creates the banner without showing
  // it, which is left to ShowApplovinBanner, and the handlers go on first so that they hear the
  // result of the first load.
  BannerEvents& e = Network::Banner();
  e.OnAdLoadedEvent.Add(this, [this](const std::string&, const AdInfo&) {
    isApplovinBannerLoaded = true;
    Debug("Applovin Banner ad loaded");
  });
  e.OnAdLoadFailedEvent.Add(this, [this](const std::string&, const ErrorInfo& error) {
    isApplovinBannerLoaded = false;
    Debug(std::string("Banner ad failed to load with error code: ") + ErrorCodeName(error.code));
  });
  e.OnAdClickedEvent.Add(this, [this](const std::string&, const AdInfo&) { Debug("Banner ad clicked"); });
  e.OnAdRevenuePaidEvent.Add(this, [this](const std::string&, const AdInfo&) { Debug("Banner ad revenue paid"); });
  SyncPersonalisedAds();
  Network::CreateBanner(BannerAdUnitId, applovinBannerPosition);
  Network::SetBannerBackgroundColor(BannerAdUnitId, Color{0, 0, 0, 0.5f});
}

void MyAdsManager::ShowApplovinBanner() {
  // The AdMob test keeps the two networks' banners from being up together. isBannerShowing records
  // that a show was asked for, not that an ad has arrived, and it turns repeated calls into
  // no-ops.
  if (!Network::IsInitialized() || isAdmobBannerLoaded || isBannerShowing) return;
  isBannerShowing = true;
  Network::ShowBanner(BannerAdUnitId);
}

void MyAdsManager::HideApplovinBanner() {
  if (isAdmobBannerLoaded || !isBannerShowing || !isApplovinBannerLoaded) return;
  isBannerShowing = false;
  Network::HideBanner(BannerAdUnitId);
}

// ---- interstitial ----

void MyAdsManager::InitializeApplovinInterstitial() {
  // These handlers belong to the network, not to one ad, so adding them once serves later loads as
  // well; AdMob's are added to each ad. The first load comes last, when they are in place.
  InterstitialEvents& e = Network::Interstitial();
  e.OnAdLoadedEvent.Add(this, [this](const std::string&, const AdInfo&) { interstitialRetryAttempt = 0; });
  e.OnAdLoadFailedEvent.Add(this, [this](const std::string&, const ErrorInfo&) {
    // Raised before the delay is worked out, so the first failure waits 2 s and not 1. The third
    // waits 8 s, and the seventh is capped at 64 s. A successful load sets the count back to 0.
    ++interstitialRetryAttempt;
    Invoke("LoadApplovinInterstitial", BackOffSeconds(interstitialRetryAttempt));
  });
  // An ad that couldn't be displayed is replaced after 1 s like a dismissed one, but no close
  // notice is sent, as nothing was shown.
  e.OnAdDisplayFailedEvent.Add(this, [this](const std::string&, const ErrorInfo& error, const AdInfo&) {
    Debug(std::string("Interstitial failed to display with error code: ") + ErrorCodeName(error.code));
    Invoke("LoadApplovinInterstitial", 1);
    ReleaseAudioHold();
  });
  e.OnAdHiddenEvent.Add(this, [this](const std::string&, const AdInfo&) {
    Debug("Interstitial dismissed");
    Invoke("LoadApplovinInterstitial", 1);
    StartCoroutine(InterstitialClosed());
    ReleaseAudioHold();
  });
  e.OnAdRevenuePaidEvent.Add(this, [this](const std::string&, const AdInfo&) { Debug("Interstitial revenue paid"); });
  LoadApplovinInterstitial();
}

void MyAdsManager::LoadApplovinInterstitial() {
  SyncPersonalisedAds();
  Network::LoadInterstitial(InterstitialAdUnitId);
}

void MyAdsManager::Show_Applovin_Interstitial() {
  // Unlike the AdMob version, this requests nothing when no ad is ready: the handlers above
  // already order the next load after a failure, a failed display or a dismissal.
  if (!Network::IsInterstitialReady(InterstitialAdUnitId)) return;
  TakeAudioHold();
  Network::ShowInterstitial(InterstitialAdUnitId);
}

// ---- rewarded video ----

void MyAdsManager::InitializeApplovinRewarded() {
  RewardedEvents& e = Network::Rewarded();
  e.OnAdLoadedEvent.Add(this, [this](const std::string&, const AdInfo&) {
    Debug("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
  });
  e.OnAdLoadFailedEvent.Add(this, [this](const std::string&, const ErrorInfo& error) {
    Debug(std::string("Rewarded ad failed to load with error code: ") + ErrorCodeName(error.code));
    ++rewardedRetryAttempt;
    Invoke("LoadApplovinRewarded", BackOffSeconds(rewardedRetryAttempt));
  });
  e.OnAdDisplayFailedEvent.Add(this, [this](const std::string&, const ErrorInfo& error, const AdInfo&) {
    Debug(std::string("Rewarded ad failed to display with error code: ") + ErrorCodeName(error.code));
    Invoke("LoadApplovinRewarded", 1);
    ReleaseAudioHold();
  });
  e.OnAdDisplayedEvent.Add(this, [this](const std::string&, const AdInfo&) { Debug("Rewarded ad displayed"); });
  e.OnAdClickedEvent.Add(this, [this](const std::string&, const AdInfo&) { Debug("Rewarded ad clicked"); });
  e.OnAdHiddenEvent.Add(this, [this](const std::string&, const AdInfo&) {
    Debug("Rewarded ad dismissed");
    Invoke("LoadApplovinRewarded", 1);
    StartCoroutine(RewardedClosedEvent());
    ReleaseAudioHold();
  });
  // The reward and the dismissal are separate events. This one starts GiveReward, while
  // OnAdHiddenEvent starts RewardedClosedEvent, so a video dismissed without a reward brings the
  // close notice alone.
  e.OnAdReceivedRewardEvent.Add(this, [this](const std::string&, const Reward&, const AdInfo&) {
    Debug("Rewarded ad received reward");
    StartCoroutine(GiveReward());
    ReleaseAudioHold();
  });
  e.OnAdRevenuePaidEvent.Add(this, [this](const std::string&, const AdInfo&) { Debug("Rewarded ad revenue paid"); });
  LoadApplovinRewarded();
}

// Also reached through Invoke after a back-off of up to 64 s, so the player's answer is read again
// here and not carried over from the failed attempt.
void MyAdsManager::LoadApplovinRewarded() {
  SyncPersonalisedAds();
  Network::LoadRewardedAd(RewardedAdUnitId);
}

bool MyAdsManager::IsApplovinRewardedReady() { return Network::IsRewardedAdReady(RewardedAdUnitId); }

void MyAdsManager::Show_Applovin_Rewarded() {
  if (!Network::IsRewardedAdReady(RewardedAdUnitId)) return;
  TakeAudioHold();
  Network::ShowRewardedAd(RewardedAdUnitId);
}

}  // namespace sd
