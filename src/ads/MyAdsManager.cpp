// The manager's core: registration, start-up, the facade with its dispatch over AdSequence, the audio
// hold, and the delivery of rewards and close notices.
#include "ads/MyAdsManager.h"

#include "platform/data/Registry.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FindInScenes.h"
#include "platform/engine/Scene.h"
#include "platform/services/Log.h"
#include "shell/GameManager.h"

namespace sd {

// Keeps one ad manager alive across scenes and turns a request to show an ad into calls on the
// AdMob or MAX adapter. Start settles the ad ids and then initialises both SDKs, whose completions
// queue the first loads. A show call passes the canShowAds guard, looks up its sequence in a route
// table and runs the procedure found there. The adapters' event handlers come back to the
// coroutines here, which pay rewards and send close notices after a short wait. The instance
// pointer and the alive_ token decide which manager may act and whether late callbacks still run.
MyAdsManager* MyAdsManager::instance = nullptr;

// ---- single instance ----

MyAdsManager* MyAdsManager::Instance() {
  // May be called before the manager's Awake, in which case the scenes are searched and the one
  // found is adopted. The result is null when there is none, and the search is made again on the
  // next call.
  if (instance) return instance;
  if (MyAdsManager* m = FindComponentInScenes<MyAdsManager>()) {
    instance = m;
    m->gameObject()->DontDestroyOnLoad();
  }
  return instance;
}

// The first manager to wake takes the place. If Instance() has already adopted this one, neither
// branch applies; a second copy destroys its whole game object, not just the component.
void MyAdsManager::Awake() {
  if (!instance) {
    instance = this;
    gameObject()->DontDestroyOnLoad();
  } else if (instance != this) {
    GameObject::Destroy(gameObject());
  }
}

void MyAdsManager::Start() {
  if (instance != this) return;  // a later copy: on its way out
  // The saved RemoveAds must hold its value before any ad loads.
  LoadGuard();
  // The test ids overwrite the fields themselves, so the adapters read the same fields in both
  // modes. This has to be done before the SDKs are initialised, because their completions start
  // loads with these ids.
  if (adsType == AdsType::TestAds) {
    AdmobBannerId = kTestBannerId;
    AdmobInterstitialID = kTestInterstitialId;
    AdmobRVId = kTestRewardedId;
    AdmobNativeId = kTestNativeId;
    AdmobAppOpenId = kTestAppOpenId;
    BannerAdUnitId = "ENTER_BANNER_AD_UNIT_ID_HERE";
    InterstitialAdUnitId = "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE";
    RewardedAdUnitId = "ENTER_REWARD_AD_UNIT_ID_HERE";
  }
  sdk::admob::Network::SetPauseAppWhileFullScreenAd(true);
  AdmobSdkInitialization();
  InitializeMaxSdk();
}

// The pointer is cleared just by its owner, so a discarded copy doesn't unseat the real manager.
// MAX's event objects outlive the manager and would otherwise keep calling it. Resetting alive_
// expires the weak copies held by pending callbacks.
void MyAdsManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  sdk::maxads::Network::RemoveAllHandlers(this);
  alive_.reset();
}

// Repeats the clean-up for a manager freed without OnDestroy; after OnDestroy it changes nothing.
// alive_ needs no reset here, as it goes with the object.
MyAdsManager::~MyAdsManager() {
  if (instance == this) instance = nullptr;
  sdk::maxads::Network::RemoveAllHandlers(this);
}

// Wraps fn so that it does nothing once alive_ has been reset. The weak copy is taken now and
// tested when the wrapper runs. Test and call are two steps, so the wrapper should run on the
// thread that destroys the manager, as it does when passed to RunOnMainLoop.
std::function<void()> MyAdsManager::WhileAlive(std::function<void()> fn) {
  std::weak_ptr<int> alive = alive_;
  return [alive, fn = std::move(fn)] {
    if (!alive.expired()) fn();
  };
}

// The flag silences the output, not the work: callers have built the text by the time it is
// tested. Lines that must appear regardless go to Log directly.
void MyAdsManager::Debug(const std::string& line) const {
  if (isDebugLog) Log::Info(line);
}

void MyAdsManager::DebugError(const std::string& line) const {
  if (isDebugLog) Log::Error(line);
}

// ---- audio hold ----

void MyAdsManager::TakeAudioHold() {
  AudioListener::SetPause(true);
  AudioListener::SetVolume(0);
}

// The hold is an on/off state, not a count: one release ends it however often it was taken. A
// rewarded MAX video releases it on the reward and again on dismissal, and the repeat changes
// nothing.
void MyAdsManager::ReleaseAudioHold() {
  AudioListener::SetPause(false);
  AudioListener::SetVolume(1);
}

// ---- the dispatch table ----

namespace {

// Banners are routed by network and not by method pointer, because ShowBanner has first-time
// set-up to do before it can show one.
enum class BannerNetwork { None, Admob, Max };

// A null pointer means that the sequence shows nothing for that kind; callers test it before the
// call.
struct Route {
  BannerNetwork banner;
  void (MyAdsManager::*interstitial)();
  void (MyAdsManager::*rewarded)();
};

}  // namespace

// One row per AdSequence value. Orvad has no adapter, so a row naming it keeps only what the other network
// named there does (a banner under Admob_Orvad), and the composite rows without a procedure show nothing.
struct MyAdsManagerRoutes {
  // The result is never null. Rows are found by the enum's number, so their order must match
  // AdSequence: Admob_Applovin is 6 and takes the seventh row. The table holds 12 rows, 0 to 11,
  // so 12 or -1 gives the None row. A new sequence needs its row at the matching position.
  static const Route* Of(AdSequence s) {
    using M = MyAdsManager;
    static const Route kRoutes[] = {
        /* None */ {BannerNetwork::None, nullptr, nullptr},
        /* Admob */ {BannerNetwork::Admob, &M::Show_Admob_Interstitial, &M::Show_Admob_Rewarded},
        /* Applovin */ {BannerNetwork::Max, &M::Show_Applovin_Interstitial, &M::Show_Applovin_Rewarded},
        /* Orvad */ {BannerNetwork::None, nullptr, nullptr},
        /* Admob_Orvad */ {BannerNetwork::Admob, nullptr, nullptr},
        /* Orvad_Admob */ {BannerNetwork::None, nullptr, nullptr},
        /* Admob_Applovin */
        {BannerNetwork::Admob, &M::Show_Admob_Applovin_Interstitial, &M::Show_Admob_Applovin_Rewarded},
        /* Applovin_Admob */
        {BannerNetwork::None, &M::Show_Applovin_Admob_Interstitial, &M::Show_Applovin_Admob_Rewarded},
        /* Applovin_Orvad */ {BannerNetwork::None, nullptr, nullptr},
        /* Admob_Applovin_Orvad */ {BannerNetwork::None, nullptr, nullptr},
        /* Admob_Orvad_Applovin */ {BannerNetwork::None, nullptr, nullptr},
        /* Applovin_Admob_Orvad */ {BannerNetwork::None, nullptr, nullptr},
    };
    auto i = static_cast<int32_t>(s);
    // A number outside the table (bad scene data) switches the kind off rather than reading past it.
    if (i < 0 || i >= static_cast<int32_t>(std::size(kRoutes))) return &kRoutes[0];
    return &kRoutes[i];
  }
};

// ---- facade ----

void MyAdsManager::ShowBanner() {
  if (bannerAdSequence == AdSequence::None || !GameManager::Instance().canShowAds) return;
  switch (MyAdsManagerRoutes::Of(bannerAdSequence)->banner) {
    case BannerNetwork::Admob:
      // The first call requests the banner and later ones show the loaded view again, for instance
      // after HideBanner. Retries after a failed load don't pass through here; they call
      // RequestAdmobBanner directly.
      if (isAdmobFirstTime) {
        isAdmobFirstTime = false;
        RequestAdmobBanner();
      } else if (isAdmobBannerLoaded && bannerView) {
        bannerView->Show();
      }
      break;
    case BannerNetwork::Max:
      if (!sdk::maxads::Network::IsInitialized()) break;  // the mark stays set for a later call
      if (isApplovinFirstTime) {
        isApplovinFirstTime = false;
        InitializeApplovinBanner();
      }
      ShowApplovinBanner();
      break;
    case BannerNetwork::None:
      break;
  }
}

// Tries both networks whatever the sequence says, since the fallback may have changed it after a
// banner went up. Call this before canShowAds is cleared; afterwards it returns at the guard.
void MyAdsManager::HideBanner() {
  if (bannerAdSequence == AdSequence::None || !GameManager::Instance().canShowAds) return;
  if (bannerView && isAdmobBannerLoaded) bannerView->Hide();
  HideApplovinBanner();
}

// The answer covers the networks together and doesn't look at interstitialAdSequence, so true
// doesn't mean that the network chosen by the sequence is the one with an ad.
bool MyAdsManager::IsInterstitialAvailable() {
  return isAdmobInterstitialAvailable || sdk::maxads::Network::IsInterstitialReady(InterstitialAdUnitId) ||
         isOrvadInterstitialAvailable;
}

bool MyAdsManager::IsRewardedAvailable() {
  return isAdmobRewardedAvailable || sdk::maxads::Network::IsRewardedAdReady(RewardedAdUnitId) ||
         isOrvadRewardedAvailable;
}

void MyAdsManager::ShowInterstitialAds() {
  if (interstitialAdSequence == AdSequence::None || !GameManager::Instance().canShowAds) return;
  if (auto fn = MyAdsManagerRoutes::Of(interstitialAdSequence)->interstitial) (this->*fn)();
}

void MyAdsManager::ShowRewardedVideos() {
  if (rewardedAdSequence == AdSequence::None || !GameManager::Instance().canShowAds) return;
  if (auto fn = MyAdsManagerRoutes::Of(rewardedAdSequence)->rewarded) (this->*fn)();
}

void MyAdsManager::ShowRewardedVideos(std::function<void()> actionToCall) {
  // Stored before the guard: the next reward of any later video calls it.
  rewardedAction = std::move(actionToCall);
  ShowRewardedVideos();
}

// ---- the two-network procedures ----

void MyAdsManager::Show_Admob_Applovin_Interstitial() {
  if (IsAdmobInterstitialLoaded()) {
    Show_Admob_Interstitial();
    return;
  }
  // There is no return after MAX, in contrast to the branch above: AdMob comes first in this
  // sequence and had nothing ready, so an ad is requested for next time whether or not MAX could
  // step in.
  if (sdk::maxads::Network::IsInterstitialReady(InterstitialAdUnitId)) Show_Applovin_Interstitial();
  RequestAdmobInterstitialAd();
}

// Here AdMob is the reserve, so it is asked for an ad just when neither network has one. MAX needs
// no request, as its own handlers keep it loading.
void MyAdsManager::Show_Applovin_Admob_Interstitial() {
  if (sdk::maxads::Network::IsInterstitialReady(InterstitialAdUnitId)) {
    Show_Applovin_Interstitial();
    return;
  }
  if (IsAdmobInterstitialLoaded()) {
    Show_Admob_Interstitial();
    return;
  }
  RequestAdmobInterstitialAd();
}

void MyAdsManager::Show_Admob_Applovin_Rewarded() {
  if (IsAdmobRewardedLoaded()) {
    Show_Admob_Rewarded();
    return;
  }
  // As with the interstitial, MAX stepping in doesn't cancel the AdMob request that follows.
  if (sdk::maxads::Network::IsRewardedAdReady(RewardedAdUnitId)) Show_Applovin_Rewarded();
  RequestAdmobRewardedAd();
}

void MyAdsManager::Show_Applovin_Admob_Rewarded() {
  if (sdk::maxads::Network::IsRewardedAdReady(RewardedAdUnitId)) {
    Show_Applovin_Rewarded();
    return;
  }
  if (IsAdmobRewardedLoaded()) {
    Show_Admob_Rewarded();
    return;
  }
  RequestAdmobRewardedAd();
}

// ---- delivery ----

Routine MyAdsManager::GiveReward() {
  // rewardedAction is read after the wait, so an action stored during these 0.4 s is the one that
  // gets this reward.
  co_await WaitRealSeconds{0.4};
  // Taken out before the call, so an action that starts another video with a new action keeps it.
  std::function<void()> action = std::move(rewardedAction);
  // A moved-from std::function may still hold something, so it is emptied explicitly; otherwise
  // the next reward could run the same action again.
  rewardedAction = nullptr;
  // One reward goes to one receiver: the stored action if there is one, otherwise the event's
  // listeners. A caller who passes an action therefore doesn't trigger the event.
  if (action)
    action();
  else
    onRewardedVideoAdCompletedEvent.Invoke();
  ReleaseAudioHold();
}

Routine MyAdsManager::InterstitialClosed() {
  co_await WaitRealSeconds{0.4};
  onInterstitialAdClosedEvent.Invoke();
}

// Sent for a dismissed video whether or not it paid, so listeners must not take it as proof of a
// reward.
Routine MyAdsManager::RewardedClosedEvent() {
  co_await WaitRealSeconds{0.4};
  onRewardedVideoAdClosedEvent.Invoke();
}

// ---- registration ----

SD_REGISTER_ENUM(AdsType, {"TestAds", AdsType::TestAds}, {"LiveAds", AdsType::LiveAds});
// A new sequence has to be added in three places that the compiler doesn't compare: the enum, the
// kRoutes row and this list of names.
SD_REGISTER_ENUM(AdSequence, {"None", AdSequence::None}, {"Admob", AdSequence::Admob},
                 {"Applovin", AdSequence::Applovin}, {"Orvad", AdSequence::Orvad},
                 {"Admob_Orvad", AdSequence::Admob_Orvad}, {"Orvad_Admob", AdSequence::Orvad_Admob},
                 {"Admob_Applovin", AdSequence::Admob_Applovin}, {"Applovin_Admob", AdSequence::Applovin_Admob},
                 {"Applovin_Orvad", AdSequence::Applovin_Orvad},
                 {"Admob_Applovin_Orvad", AdSequence::Admob_Applovin_Orvad},
                 {"Admob_Orvad_Applovin", AdSequence::Admob_Orvad_Applovin},
                 {"Applovin_Admob_Orvad", AdSequence::Applovin_Admob_Orvad});

// Ties the names used as text to members. The methods that the adapters start through Invoke are
// among the Ops, so their names here and there have to agree. ShowRewardedVideos has two
// overloads, and the cast picks the one without an argument.
SD_REGISTER(MyAdsManager) {
  using M = MyAdsManager;
  // settings
  t.Field("adsType", &M::adsType)
      .Field("bannerAdSequence", &M::bannerAdSequence)
      .Field("interstitialAdSequence", &M::interstitialAdSequence)
      .Field("rewardedAdSequence", &M::rewardedAdSequence)
      .Field("AdmobBannerPosition", &M::AdmobBannerPosition)
      .Field("AdmobBannerId", &M::AdmobBannerId)
      .Field("AdmobInterstitialID", &M::AdmobInterstitialID)
      .Field("AdmobRVId", &M::AdmobRVId)
      .Field("AdmobAppOpenId", &M::AdmobAppOpenId)
      .Field("AdmobNativeId", &M::AdmobNativeId)
      .Field("applovinBannerPosition", &M::applovinBannerPosition)
      .Field("MaxSdkKey", &M::MaxSdkKey)
      .Field("BannerAdUnitId", &M::BannerAdUnitId)
      .Field("InterstitialAdUnitId", &M::InterstitialAdUnitId)
      .Field("RewardedAdUnitId", &M::RewardedAdUnitId)
      .Field("isDebugLog", &M::isDebugLog);
  // state, readable by the runner
  t.Field("isAdmobFirstTime", &M::isAdmobFirstTime)
      .Field("isApplovinFirstTime", &M::isApplovinFirstTime)
      .Field("isAdmobInitialized", &M::isAdmobInitialized)
      .Field("isAdmobBannerLoaded", &M::isAdmobBannerLoaded)
      .Field("isAdmobInterstitialAvailable", &M::isAdmobInterstitialAvailable)
      .Field("isAdmobRewardedAvailable", &M::isAdmobRewardedAvailable)
      .Field("isApplovinBannerLoaded", &M::isApplovinBannerLoaded)
      .Field("isBannerShowing", &M::isBannerShowing)
      .Field("isOrvadInterstitialAvailable", &M::isOrvadInterstitialAvailable)
      .Field("isOrvadRewardedAvailable", &M::isOrvadRewardedAvailable)
      .Field("isNativeLoaded", &M::isNativeLoaded)
      .Field("bannerRetryCount", &M::bannerRetryCount)
      .Field("isShowingAppOpenAd", &M::isShowingAppOpenAd)
      .Field("appOpenRetryCount", &M::appOpenRetryCount)
      .Field("interstitialRetryAttempt", &M::interstitialRetryAttempt)
      .Field("rewardedRetryAttempt", &M::rewardedRetryAttempt);
  // facade
  t.Op("ShowBanner", &M::ShowBanner)
      .Op("HideBanner", &M::HideBanner)
      .Op("IsInterstitialAvailable", &M::IsInterstitialAvailable)
      .Op("ShowInterstitialAds", &M::ShowInterstitialAds)
      .Op("IsRewardedAvailable", &M::IsRewardedAvailable)
      .Op("ShowRewardedVideos", static_cast<void (M::*)()>(&M::ShowRewardedVideos))
      .Op("IsNativeAvailable", &M::IsNativeAvailable);
  // AdMob adapter
  t.Op("RequestAdmobBanner", &M::RequestAdmobBanner)
      .Op("ShowAdmobBanner", &M::ShowAdmobBanner)
      .Op("HideAdmobBanner", &M::HideAdmobBanner)
      .Op("DestroyBannerAd", &M::DestroyBannerAd)
      .Op("RequestAdmobInterstitialAd", &M::RequestAdmobInterstitialAd)
      .Op("Show_Admob_Interstitial", &M::Show_Admob_Interstitial)
      .Op("RequestAdmobRewardedAd", &M::RequestAdmobRewardedAd)
      .Op("Show_Admob_Rewarded", &M::Show_Admob_Rewarded)
      .Op("LoadAdmobAppOpenAd", &M::LoadAdmobAppOpenAd)
      .Op("ShowAdmobAppOpenAd", &M::ShowAdmobAppOpenAd);
  // MAX adapter
  t.Op("InitializeMaxSdk", &M::InitializeMaxSdk)
      .Op("InitializeApplovinBanner", &M::InitializeApplovinBanner)
      .Op("ShowApplovinBanner", &M::ShowApplovinBanner)
      .Op("HideApplovinBanner", &M::HideApplovinBanner)
      .Op("InitializeApplovinInterstitial", &M::InitializeApplovinInterstitial)
      .Op("LoadApplovinInterstitial", &M::LoadApplovinInterstitial)
      .Op("Show_Applovin_Interstitial", &M::Show_Applovin_Interstitial)
      .Op("InitializeApplovinRewarded", &M::InitializeApplovinRewarded)
      .Op("LoadApplovinRewarded", &M::LoadApplovinRewarded)
      .Op("Show_Applovin_Rewarded", &M::Show_Applovin_Rewarded);
  // native ad
  t.Op("RequestAdmobNativeAd", &M::RequestAdmobNativeAd);
}

}  // namespace sd
