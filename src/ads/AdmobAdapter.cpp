// The AdMob adapter: initialisation through the main-loop executor, the ad request, the banner, the
// interstitial, the rewarded video and the app-open ad, with a handler for every network event.
#include <chrono>
#include <cstdio>

#include "ads/MyAdsManager.h"
#include "platform/services/LocalClock.h"
#include "platform/services/Log.h"
#include "shell/GameManager.h"
#include "shell/SaveData.h"

namespace sd {

using namespace sdk::admob;

namespace {

// "{0} {1}" of the paid lines: the value as the network reports it, then the currency code.
std::string PaidLine(const char* what, const AdValue& v) {
  return std::string(what) + " paid " + std::to_string(v.value) + " " + v.currencyCode + ".";
}

std::string ErrorText(const std::optional<AdError>& e) { return e ? e->ToString() : std::string(); }

// %g drops trailing zeros, so 10.0 prints as "10" and 2.5 as "2.5", where std::to_string would
// give "10.000000". It keeps six significant digits, which turns 1234567 into "1.23457e+06".
std::string AmountText(double amount) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", amount);
  return buf;
}

}  // namespace

// ---- initialisation ----

void MyAdsManager::AdmobSdkInitialization() {
  // The completion arrives on the SDK's own thread: it only hands the work to the main loop.
  auto onMainLoop = WhileAlive([this] { OnAdmobInitialized(); });
  Network::Initialize([onMainLoop](const InitializationStatus&) { Network::RunOnMainLoop(onMainLoop); });
}

// Opens the gate that the banner, interstitial and rewarded requests test, then starts the first
// loads. The flag is set before the RemoveAds test, so with ads removed the SDK still counts as
// ready but nothing is loaded from here. The delays stagger the loads: 0.4 s, 1 s and 2 s. Invoke
// takes a method's name as text, which the compiler can't check, so a rename has to change the
// text too.
void MyAdsManager::OnAdmobInitialized() {
  isAdmobInitialized = true;
  if (SaveData::Instance().RemoveAds) return;
  if (GameManager::Instance().canShowFirstOpenAd) Invoke("LoadAdmobAppOpenAd", 0.4f);
  RequestAdmobNativeAd();
  Invoke("RequestAdmobInterstitialAd", 1);
  Invoke("RequestAdmobRewardedAd", 2);
}

// Built afresh for each load, so a change in the player's answer on personalised ads takes effect
// from the next request; an ad already loaded keeps the setting it was requested with.
Request MyAdsManager::CreateAdRequest() const {
  Request::Builder builder;
  if (adsType == AdsType::TestAds) builder.AddKeyword(kTestKeyword);
  builder.SetNonPersonalized(!GameManager::Instance().PersonalisedAds());
  return builder.Build();
}

// ---- banner ----

void MyAdsManager::RequestAdmobBanner() {
  if (!isAdmobInitialized) return;
  // A retry after a failed load comes back here with the failed view still in bannerView, so the
  // old view is destroyed before a new one replaces it.
  if (bannerView) {
    bannerView->Destroy();
    bannerView.reset();
  }
  AdSize size = AdSize::AnchoredAdaptiveForCurrentOrientation(AdSize::kFullWidth);
  bannerView = Banner::Create(AdmobBannerId, size, AdmobBannerPosition);
  // This needs the view from Create, as it dereferences bannerView, and has to come before LoadAd
  // so that no load result arrives unheard.
  RegisterBannerHandlers();
  bannerView->LoadAd(CreateAdRequest());
}

void MyAdsManager::RegisterBannerHandlers() {
  Banner& b = *bannerView;
  b.OnBannerAdLoaded.Add(this, [this] {
    isAdmobBannerLoaded = true;
    Debug("Banner view loaded an ad with response : " + (bannerView ? bannerView->GetResponseInfo().ToString() : ""));
  });
  b.OnBannerAdLoadFailed.Add(this, [this](const AdError& error) {
    DebugError("Banner view failed to load an ad with error : " + error.ToString());
    // Cleared before the fallback below, because ShowApplovinBanner does nothing while
    // isAdmobBannerLoaded is set.
    isAdmobBannerLoaded = false;
    // Counting from 0, the first failure gives 1 and a new request after 0.6 s. The second gives
    // 2: Admob_Applovin becomes Applovin, and ShowBanner then takes the MAX route. Later failures
    // match neither sequence and change nothing. A successful load doesn't reset the count.
    ++bannerRetryCount;
    if (bannerRetryCount == 1) {
      Invoke("RequestAdmobBanner", 0.6f);
    } else if (bannerRetryCount > 1) {
      // The banner fallback: the second failure hands the banner to the other network for good.
      bool fallBack = false;
      if (bannerAdSequence == AdSequence::Admob_Orvad) {
        bannerAdSequence = AdSequence::Orvad;
        fallBack = true;
      } else if (bannerAdSequence == AdSequence::Admob_Applovin) {
        bannerAdSequence = AdSequence::Applovin;
        fallBack = true;
      }
      if (fallBack) ShowBanner();
    }
  });
  b.events.OnAdPaid.Add(this, [this](const AdValue& v) { Debug(PaidLine("Banner view", v)); });
  b.events.OnAdImpressionRecorded.Add(this, [this] { Debug("Banner view recorded an impression."); });
  b.events.OnAdClicked.Add(this, [this] { Debug("Banner view was clicked."); });
  b.events.OnAdFullScreenContentOpened.Add(this, [this] { Debug("Banner view full screen content opened."); });
  b.events.OnAdFullScreenContentClosed.Add(this, [this] { Debug("Banner view full screen content closed."); });
}

void MyAdsManager::ShowAdmobBanner() {
  if (bannerView && isAdmobBannerLoaded) bannerView->Show();
}

void MyAdsManager::HideAdmobBanner() {
  if (bannerView && isAdmobBannerLoaded) bannerView->Hide();
}

void MyAdsManager::DestroyBannerAd() {
  if (!bannerView) return;
  bannerView->Destroy();
  bannerView.reset();
}

// ---- interstitial ----

void MyAdsManager::RequestAdmobInterstitialAd() {
  if (!isAdmobInitialized) return;
  // Availability is withdrawn before the old ad is destroyed, so until the new one has loaded
  // Show_Admob_Interstitial can't show a dead ad.
  isAdmobInterstitialAvailable = false;
  if (interstitialAd) {
    interstitialAd->Destroy();
    interstitialAd.reset();
  }
  // The callback keeps a weak copy of the token: OnDestroy resets alive_, and a result that comes
  // in later returns before it touches the manager.
  std::weak_ptr<int> alive = alive_;
  Interstitial::Load(AdmobInterstitialID, CreateAdRequest(),
                     [this, alive](std::shared_ptr<Interstitial> ad, std::optional<AdError> error) {
                       if (alive.expired()) return;
                       if (error || !ad) {
                         Log::Error("interstitial ad failed to load an ad with error : " + ErrorText(error));
                         return;
                       }
                       Log::Info("Interstitial ad loaded with response : " + ad->GetResponseInfo().ToString());
                       interstitialAd = ad;
                       // AdMob handlers belong to one ad object, so each loaded ad gets its own.
                       // They go on before the ad is marked available, since an ad shown without
                       // them would leave the audio held.
                       RegisterInterstitialHandlers();
                       isAdmobInterstitialAvailable = true;
                     });
}

void MyAdsManager::RegisterInterstitialHandlers() {
  Interstitial& ad = *interstitialAd;
  ad.events.OnAdPaid.Add(this, [this](const AdValue& v) { Debug(PaidLine("Interstitial ad", v)); });
  ad.events.OnAdImpressionRecorded.Add(this, [this] { Debug("Interstitial ad recorded an impression."); });
  ad.events.OnAdClicked.Add(this, [this] { Debug("Interstitial ad was clicked."); });
  ad.events.OnAdFullScreenContentOpened.Add(this, [this] { Debug("Interstitial ad full screen content opened."); });
  // A closed interstitial is used up, so it is withdrawn and the next one is requested after 1 s.
  // InterstitialClosed waits 0.4 s, which puts the close notice ahead of that request.
  ad.events.OnAdFullScreenContentClosed.Add(this, [this] {
    Debug("Interstitial ad full screen content closed.");
    isAdmobInterstitialAvailable = false;
    Invoke("RequestAdmobInterstitialAd", 1);
    StartCoroutine(InterstitialClosed());
    ReleaseAudioHold();
  });
  // Ends the hold taken by Show_Admob_Interstitial for an ad that didn't open. Unlike a close, it
  // sends no notice and orders no new ad; a later show call finds the flag false and requests one.
  ad.OnAdFullScreenContentFailed.Add(this, [this](const AdError& error) {
    DebugError("Interstitial ad failed to open full screen content with error : " + error.ToString());
    isAdmobInterstitialAvailable = false;
    ReleaseAudioHold();
  });
}

// With no ad ready the call turns into a request, and the ad isn't put up when it arrives: the
// caller has to ask again. The flag stays set while the ad is on screen, until the close or
// failure handler clears it.
void MyAdsManager::Show_Admob_Interstitial() {
  if (!interstitialAd || !isAdmobInterstitialAvailable) {
    RequestAdmobInterstitialAd();
    return;
  }
  TakeAudioHold();
  interstitialAd->Show();
}

// ---- rewarded video ----

void MyAdsManager::RequestAdmobRewardedAd() {
  if (!isAdmobInitialized) return;
  isAdmobRewardedAvailable = false;
  if (rewardedAd) {
    rewardedAd->Destroy();
    rewardedAd.reset();
  }
  std::weak_ptr<int> alive = alive_;
  Rewarded::Load(AdmobRVId, CreateAdRequest(),
                 [this, alive](std::shared_ptr<Rewarded> ad, std::optional<AdError> error) {
                   if (alive.expired()) return;
                   if (error || !ad) {
                     Log::Error("Rewarded ad failed to load an ad with error : " + ErrorText(error));
                     return;
                   }
                   Debug("Rewarded ad loaded with response : " + ad->GetResponseInfo().ToString());
                   rewardedAd = ad;
                   RegisterRewardedHandlers();
                   isAdmobRewardedAvailable = true;
                 });
}

// The reward doesn't come through these events but through the callback given to Show. Closing
// starts just the close notice, so a video left before its reward pays nothing.
void MyAdsManager::RegisterRewardedHandlers() {
  Rewarded& ad = *rewardedAd;
  ad.events.OnAdPaid.Add(this, [this](const AdValue& v) { Debug(PaidLine("Rewarded ad", v)); });
  ad.events.OnAdImpressionRecorded.Add(this, [this] { Debug("Rewarded ad recorded an impression."); });
  ad.events.OnAdClicked.Add(this, [this] { Debug("Rewarded ad was clicked."); });
  ad.events.OnAdFullScreenContentOpened.Add(this, [this] { Debug("Rewarded ad full screen content opened."); });
  ad.events.OnAdFullScreenContentClosed.Add(this, [this] {
    Debug("Rewarded ad full screen content closed.");
    isAdmobRewardedAvailable = false;
    Invoke("RequestAdmobRewardedAd", 1);
    StartCoroutine(RewardedClosedEvent());
    ReleaseAudioHold();
  });
  ad.OnAdFullScreenContentFailed.Add(this, [this](const AdError& error) {
    DebugError("Rewarded ad failed to open full screen content with error : " + error.ToString());
    isAdmobRewardedAvailable = false;
    ReleaseAudioHold();
  });
}

void MyAdsManager::Show_Admob_Rewarded() {
  if (!rewardedAd || !isAdmobRewardedAvailable) {
    RequestAdmobRewardedAd();
    return;
  }
  TakeAudioHold();
  // The handle dies with the manager, so the callback never outlives it.
  rewardedAd->Show([this](const Reward& reward) {
    Debug("Rewarded ad granted a reward: " + AmountText(reward.amount));
    OnRewardEarned();
  });
}

// Withdraws the ad without waiting for its close event; GiveReward then pays out 0.4 s later.
void MyAdsManager::OnRewardEarned() {
  isAdmobRewardedAvailable = false;
  StartCoroutine(GiveReward());
}

// ---- app-open ad ----

bool MyAdsManager::IsAdAvailable() const {
  // loadTime is the moment the ad expires, not the moment it was loaded: an ad loaded at 10:00
  // gets 14:00 and counts as available until just before then. The null test comes first because
  // the next one dereferences the handle.
  return appOpenAd && appOpenAd->CanShowAd() && LocalClock::Get().Now() < loadTime;
}

void MyAdsManager::LoadAdmobAppOpenAd() {
  // A usable ad is kept, and this call doesn't show it. One that has expired or can't be shown
  // falls through, to be destroyed and replaced.
  if (IsAdAvailable()) return;
  if (appOpenAd) {
    appOpenAd->Destroy();
    appOpenAd.reset();
  }
  std::weak_ptr<int> alive = alive_;
  AppOpen::Load(AdmobAppOpenId, CreateAdRequest(),
                [this, alive](std::shared_ptr<AppOpen> ad, std::optional<AdError> error) {
                  if (alive.expired()) return;
                  if (error || !ad) {
                    DebugError("app open ad failed to load an ad with error : " + ErrorText(error));
                    // Only the first failure of the process is retried.
                    if (appOpenRetryCount <= 0) Invoke("LoadAdmobAppOpenAd", 0.4f);
                    ++appOpenRetryCount;
                    return;
                  }
                  Debug("App open ad loaded with response : " + ad->GetResponseInfo().ToString());
                  // Both loadTime and appOpenAd have to be set before ShowAppOpenAd, since the
                  // show it queues tests them through IsAdAvailable.
                  loadTime = LocalClock::Get().Now() + std::chrono::hours(4);
                  appOpenAd = ad;
                  RegisterAppOpenHandlers();
                  ShowAppOpenAd();
                });
}

void MyAdsManager::ShowAppOpenAd() {
  Network::RunOnMainLoop(WhileAlive([this] { ShowAdmobAppOpenAd(); }));
}

void MyAdsManager::RegisterAppOpenHandlers() {
  AppOpen& ad = *appOpenAd;
  ad.events.OnAdPaid.Add(this, [this](const AdValue& v) { Debug(PaidLine("App open ad", v)); });
  ad.events.OnAdImpressionRecorded.Add(this, [this] { Debug("App open ad recorded an impression."); });
  ad.events.OnAdClicked.Add(this, [this] { Debug("App open ad was clicked."); });
  ad.events.OnAdFullScreenContentOpened.Add(this, [this] {
    Debug("App open ad full screen content opened.");
    isShowingAppOpenAd = true;
  });
  ad.events.OnAdFullScreenContentClosed.Add(this, [this] {
    Debug("App open ad full screen content closed.");
    isShowingAppOpenAd = false;
  });
  ad.OnAdFullScreenContentFailed.Add(this, [this](const AdError& error) {
    DebugError("App open ad failed to open full screen content with error : " + error.ToString());
  });
}

// Tests again although a load has just succeeded: the call was queued on the main loop, and by the
// time it runs the ad may have been replaced or be on screen already.
void MyAdsManager::ShowAdmobAppOpenAd() {
  if (IsAdAvailable() && !isShowingAppOpenAd) appOpenAd->Show();
}

}  // namespace sd
