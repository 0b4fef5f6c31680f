// The ad manager against the scriptable fake networks: start-up, the facade's guards, the dispatch over
// AdSequence, the banner fallback, reward and close delivery, the audio hold, and both adapters' retries.
#include "ads/MyAdsManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ostream>

#include <nlohmann/json.hpp>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/services/LocalClock.h"
#include "platform/services/Log.h"
#include "shell/GameManager.h"
#include "shell/SaveData.h"
#include "support/EngineFixture.h"
#include "support/FakeAds.h"

namespace sd {
namespace {

using sdk::AdFormat;
// One sixtieth of a second, the unit for timing tolerances: half of it (about 0.0083 s) for event
// delivery, just over one of it for the back-off waits.
constexpr double kFrame = 1.0 / 60;

// Runs a MyAdsManager against two fake networks that answer when a test tells them to with
// CompleteInit, Fill, Fail, Reward or Close. Start leaves both initialisations pending, ReadyAdmob
// and ReadyMax complete them, and StartReady does both and waits out the delayed start-up loads.
// Between these steps a test moves time itself with Step and RunFor, so a check placed right after
// a network call, with no frame between, proves the manager reacted inside that call.
class AdsTest : public test::EngineFixture {
 protected:
  // Tests below set canShowAds, canShowFirstOpenAd and RemoveAds without putting them back, so
  // they rely on a reset between tests. Initialized is set after the reset so that the reset
  // cannot undo it.
  AdsTest() {
    ResetProcessRecords();
    GameManager::Instance().Initialized = true;  // no save file in these tests
  }
  ~AdsTest() override { ResetProcessRecords(); }

  // A started manager (both SDK initialisations asked, none completed).
  MyAdsManager* Start(const std::function<void(MyAdsManager&)>& configure = {}) {
    // Settings go in through configure because start-up already reads some of them: the ad type,
    // for one, decides whether the ids are replaced.
    MyAdsManager* m = test::AddAdsManager(*scene(), configure);
    Step();
    return m;
  }
  void ReadyAdmob() {
    // An ASSERT in a helper returns from the helper alone, so after a failure here the calling
    // test still runs on.
    ASSERT_TRUE(ads.admob->CompleteInit());
    // AdMob's completion is delivered on the main loop, so without this frame isAdmobInitialized
    // would still be false.
    Step();
  }
  // Needs no Step: MAX's completion reaches the manager inside CompleteInit.
  void ReadyMax() { ASSERT_TRUE(ads.max->CompleteInit()); }
  // Both networks ready and every start-up load asked (AdMob 1 s / 2 s, MAX 1 s / 2 s).
  MyAdsManager* StartReady(const std::function<void(MyAdsManager&)>& configure = {}) {
    MyAdsManager* m = Start(configure);
    ReadyAdmob();
    ReadyMax();
    // Counted from the initialisations, this passes the later 2 s mark by 0.05 s, about three
    // frames of 1/60 s.
    RunFor(2.05);
    return m;
  }
  // Held means paused and silent together, and free means neither. A half-applied state, such as
  // paused at full volume, fails both helpers.
  bool AudioHeld() { return backend.audio().paused() && backend.audio().masterVolume() == 0.0f; }
  bool AudioFree() { return !backend.audio().paused() && backend.audio().masterVolume() == 1.0f; }
  // Counts requests, including those already filled or failed, so a new load shows as the number
  // going up and not as an ad being ready.
  static int Count(const sdk::FakeAdNetwork& n, AdFormat f) { return n.LoadCount(f); }

  // GoogleTest builds a new fixture for each test, so load and show counts start afresh every
  // time.
  test::FakeAds ads;
};

// A counter subscribed to the three events.
struct Events {
  // Counters and not flags, so an event delivered twice shows as 2.
  int completed = 0, rewardedClosed = 0, interstitialClosed = 0;
  // The handlers capture this object's address, so it must not be copied or moved after Watch and
  // has to live until the events a test expects have arrived.
  void Watch(MyAdsManager& m) {
    m.onRewardedVideoAdCompletedEvent.Add(this, [this] { ++completed; });
    m.onRewardedVideoAdClosedEvent.Add(this, [this] { ++rewardedClosed; });
    m.onInterstitialAdClosedEvent.Add(this, [this] { ++interstitialClosed; });
  }
};

// ---------------------------------------------------------------- start-up

TEST_F(AdsTest, StartUpPutsTestIdsInPlaceAndStartsBothNetworks) {
  // adsType is left at its default, which here behaves as test ads: configured ad unit ids of both
  // networks are overwritten, while MaxSdkKey is kept.
  MyAdsManager* m = Start([](MyAdsManager& m) {
    m.AdmobBannerId = "live-banner";
    m.AdmobRVId = "live-rv";
    m.InterstitialAdUnitId = "live-max-inter";
    m.MaxSdkKey = "my-key";
  });
  EXPECT_EQ(m->AdmobBannerId, MyAdsManager::kTestBannerId);
  EXPECT_EQ(m->AdmobInterstitialID, MyAdsManager::kTestInterstitialId);
  EXPECT_EQ(m->AdmobRVId, MyAdsManager::kTestRewardedId);
  EXPECT_EQ(m->AdmobNativeId, MyAdsManager::kTestNativeId);
  EXPECT_EQ(m->AdmobAppOpenId, MyAdsManager::kTestAppOpenId);
  EXPECT_EQ(m->BannerAdUnitId, "ENTER_BANNER_AD_UNIT_ID_HERE");
  EXPECT_EQ(m->InterstitialAdUnitId, "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE");
  EXPECT_EQ(m->RewardedAdUnitId, "ENTER_REWARD_AD_UNIT_ID_HERE");
  EXPECT_EQ(m->MaxSdkKey, "my-key");
  EXPECT_EQ(ads.admob->initializeCalls(), 1);
  EXPECT_EQ(ads.max->initializeCalls(), 1);

  // The AdMob result comes off the main loop and lands only at the next frame.
  ASSERT_TRUE(ads.admob->CompleteInit());
  // No frame has run since CompleteInit, so the flag must still be down; setting it straight from
  // the network's callback would fail here.
  EXPECT_FALSE(m->isAdmobInitialized);
  Step();
  EXPECT_TRUE(m->isAdmobInitialized);
  EXPECT_EQ(Count(*ads.admob, AdFormat::Native), 1);   // at once
  EXPECT_EQ(Count(*ads.admob, AdFormat::AppOpen), 0);  // canShowFirstOpenAd is false
  // The two waits bracket the 1 s mark: nothing asked at 0.95 s, one interstitial load at 1.05 s.
  // The last wait reaches 2.05 s, just past the 2 s mark of the rewarded load.
  RunFor(0.95);
  EXPECT_EQ(Count(*ads.admob, AdFormat::Interstitial), 0);
  RunFor(0.1);
  EXPECT_EQ(Count(*ads.admob, AdFormat::Interstitial), 1);
  EXPECT_EQ(Count(*ads.admob, AdFormat::Rewarded), 0);
  RunFor(1.0);
  EXPECT_EQ(Count(*ads.admob, AdFormat::Rewarded), 1);
  EXPECT_EQ(Count(*ads.admob, AdFormat::Banner), 0);  // the first ShowBanner creates it
}

// One id from each network is checked, because test mode replaces the ids of both.
TEST_F(AdsTest, LiveModeKeepsTheConfiguredIds) {
  MyAdsManager* m = Start([](MyAdsManager& m) {
    m.adsType = AdsType::LiveAds;
    m.AdmobRVId = "live-rv";
    m.RewardedAdUnitId = "live-max-rv";
  });
  EXPECT_EQ(m->AdmobRVId, "live-rv");
  EXPECT_EQ(m->RewardedAdUnitId, "live-max-rv");
}

// AdMob is never completed here, so these loads depend on MAX's own initialisation. The waits
// bracket its 1 s and 2 s marks just as in the start-up test.
TEST_F(AdsTest, MaxStartsItsAdUnitsAfterOneAndTwoSeconds) {
  Start();
  ReadyMax();
  EXPECT_TRUE(Log::HasLine(LogLevel::Info, "MAX SDK Initialized"));
  RunFor(0.95);
  EXPECT_EQ(Count(*ads.max, AdFormat::Interstitial), 0);
  RunFor(0.1);
  EXPECT_EQ(Count(*ads.max, AdFormat::Interstitial), 1);
  EXPECT_EQ(Count(*ads.max, AdFormat::Rewarded), 0);
  RunFor(1.0);
  EXPECT_EQ(Count(*ads.max, AdFormat::Rewarded), 1);
  EXPECT_EQ(Count(*ads.max, AdFormat::Banner), 0);
}

TEST_F(AdsTest, AppOpenLoadsAfterInitialisationWhenAllowedAndShowsOnceLoaded) {
  // Set before the manager starts; with the flag false, as in the start-up test, no app-open load
  // is asked at all.
  GameManager::Instance().canShowFirstOpenAd = true;
  MyAdsManager* m = Start();
  ReadyAdmob();
  // The load must come between 0.35 s and 0.45 s after initialisation, earlier than the
  // interstitial's 1 s.
  RunFor(0.35);
  EXPECT_EQ(Count(*ads.admob, AdFormat::AppOpen), 0);
  RunFor(0.1);
  ASSERT_EQ(Count(*ads.admob, AdFormat::AppOpen), 1);
  ASSERT_TRUE(ads.admob->Fill(AdFormat::AppOpen));
  EXPECT_FALSE(ads.admob->IsShowing(AdFormat::AppOpen));  // posted to the main loop
  Step();
  EXPECT_TRUE(ads.admob->IsShowing(AdFormat::AppOpen));
  EXPECT_TRUE(m->isShowingAppOpenAd);
  EXPECT_TRUE(AudioFree());  // no audio hold for the app-open ad
  ads.admob->Close(AdFormat::AppOpen);
  // The flag falls inside Close, with no frame in between, unlike the fill above, which needed
  // one.
  EXPECT_FALSE(m->isShowingAppOpenAd);
  RunFor(2);
  EXPECT_EQ(Count(*ads.admob, AdFormat::AppOpen), 1);  // nothing reloads it
}

TEST_F(AdsTest, RemoveAdsLoadsNothingAtStartButBannersStillWork) {
  // Must be set before the manager starts, since what it holds back are the loads asked during
  // start-up.
  SaveData::Instance().RemoveAds = true;
  MyAdsManager* m = StartReady();
  // Both networks still initialise; what is skipped is the loading of the four formats checked
  // below.
  EXPECT_TRUE(m->isAdmobInitialized);
  EXPECT_TRUE(Log::HasLine("MAX SDK Initialized"));
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Native, AdFormat::AppOpen}) {
    EXPECT_EQ(Count(*ads.admob, f), 0) << sdk::AdFormatName(f);
    EXPECT_EQ(Count(*ads.max, f), 0) << sdk::AdFormatName(f);
  }
  EXPECT_FALSE(m->IsInterstitialAvailable());
  EXPECT_FALSE(m->IsRewardedAvailable());
  // ShowBanner does not look at RemoveAds, so the first call creates and loads the AdMob banner as
  // usual.
  m->ShowBanner();
  ASSERT_EQ(Count(*ads.admob, AdFormat::Banner), 1);
  ads.admob->Fill(AdFormat::Banner);
  // True straight after Fill with no Step, so a banner's load result is handled inside the
  // network's callback.
  EXPECT_TRUE(m->isAdmobBannerLoaded);
  EXPECT_TRUE(ads.admob->IsBannerVisible(m->bannerView->id()));
}

TEST_F(AdsTest, TestModeRequestsCarryTheKeywordAndLiveModeRequestsNone) {
  for (AdsType type : {AdsType::TestAds, AdsType::LiveAds}) {
    SCOPED_TRACE(type == AdsType::TestAds ? "test" : "live");
    test::FakeAds fresh;  // new networks for each mode
    // Needed for the app-open request, one of the five counted below.
    GameManager::Instance().canShowFirstOpenAd = true;
    MyAdsManager* m = Start([&](MyAdsManager& m) { m.adsType = type; });
    // ReadyAdmob would complete the fixture's own network, so the one in fresh is completed by
    // hand, with the frame that its delivery needs.
    ASSERT_TRUE(fresh.admob->CompleteInit());
    Step();
    RunFor(2.05);
    // No banner is loaded at start-up, so this call adds the fifth request.
    m->ShowBanner();
    ASSERT_EQ(fresh.admob->loads().size(), 5u);  // native, app-open, interstitial, rewarded, banner
    for (const auto& load : fresh.admob->loads()) {
      if (type == AdsType::TestAds)
        EXPECT_EQ(load.keywords, std::vector<std::string>{"orvad-admob-sample"}) << sdk::AdFormatName(load.format);
      else
        EXPECT_TRUE(load.keywords.empty()) << sdk::AdFormatName(load.format);
    }
    // The manager survives scene changes and a later copy destroys itself, so this one has to be
    // gone before the next pass calls Start.
    GameObject::Destroy(m->gameObject());
    Step();
  }
}

TEST_F(AdsTest, ALaterCopyDestroysItsOwnObject) {
  MyAdsManager* first = Start();
  EXPECT_EQ(MyAdsManager::Instance(), first);
  EXPECT_TRUE(first->gameObject()->persistent());
  MyAdsManager* second = test::AddAdsManager(*scene());
  GameObject* secondObj = second->gameObject();
  // The copy may be destroyed at once or still be waiting for it, and either passes. What fails is
  // a live copy that has marked itself persistent.
  EXPECT_TRUE(secondObj->IsDestroyed() || !secondObj->persistent());
  Step(2);
  EXPECT_EQ(MyAdsManager::Instance(), first);
  EXPECT_EQ(ads.admob->initializeCalls(), 1);  // the copy started nothing
  LoadAndStep("Other");
  EXPECT_EQ(MyAdsManager::Instance(), first);  // survives the scene change
}

// ---------------------------------------------------------------- facade guards

// Under None or with canShowAds false the Show and Hide operations touch no network.
struct GuardCase {
  // Becomes the last part of the test's name through the generator below, so it may hold letters,
  // digits and underscores alone.
  const char* name;
  AdSequence sequence;
  bool canShowAds;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failing case is printed as raw bytes.
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class AdsGuardTest : public AdsTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(AdsGuardTest, ShowAndHideDoNothing) {
  const GuardCase& c = GetParam();
  MyAdsManager* m = StartReady(
      [&](MyAdsManager& m) { m.bannerAdSequence = m.interstitialAdSequence = m.rewardedAdSequence = c.sequence; });
  // Both AdMob ads are made ready so that a Show that does nothing is the guard's work and not the
  // lack of an ad.
  ads.admob->Fill(AdFormat::Interstitial);
  ads.admob->Fill(AdFormat::Rewarded);
  GameManager::Instance().canShowAds = c.canShowAds;
  // With nothing to show, a Show call may start a load instead, so the number of loads has to stay
  // the same as well as the number of shows.
  size_t loadsBefore = ads.admob->loads().size();
  m->ShowBanner();
  m->HideBanner();
  m->ShowInterstitialAds();
  m->ShowRewardedVideos();
  EXPECT_EQ(ads.admob->loads().size(), loadsBefore);
  EXPECT_EQ(ads.admob->ShowCount(AdFormat::Interstitial), 0);
  EXPECT_EQ(ads.admob->ShowCount(AdFormat::Rewarded), 0);
  // The guard is tested before the banner's first-time mark is spent, so a ShowBanner made once
  // ads are allowed can still create the banner.
  EXPECT_TRUE(m->isAdmobFirstTime);
  EXPECT_TRUE(AudioFree());
  // The availability tests ignore both guards.
  EXPECT_TRUE(m->IsInterstitialAvailable());
  EXPECT_TRUE(m->IsRewardedAvailable());
}

// Each case has one reason to stop: None keeps canShowAds true, and CannotShowAds uses a sequence
// that works elsewhere. The empty first argument leaves the suite without a prefix.
INSTANTIATE_TEST_SUITE_P(, AdsGuardTest,
                         ::testing::Values(GuardCase{"None", AdSequence::None, true},
                                           GuardCase{"CannotShowAds", AdSequence::Admob_Applovin, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, NoneLeavesABannerAlreadyOnScreen) {
  MyAdsManager* m = StartReady([](MyAdsManager& m) { m.bannerAdSequence = AdSequence::Admob; });
  m->ShowBanner();
  ads.admob->Fill(AdFormat::Banner);
  ASSERT_TRUE(ads.admob->IsBannerVisible(m->bannerView->id()));
  m->bannerAdSequence = AdSequence::None;
  // The sequence is read at the time of the call, so under None the hide reaches no network and
  // the banner stays.
  m->HideBanner();
  EXPECT_TRUE(ads.admob->IsBannerVisible(m->bannerView->id()));
}

TEST_F(AdsTest, AnActionStoredWhileAdsAreOffTakesTheNextReward) {
  MyAdsManager* m = StartReady([](MyAdsManager& m) { m.rewardedAdSequence = AdSequence::Admob; });
  Events ev;
  ev.Watch(*m);
  int actions = 0;
  GameManager::Instance().canShowAds = false;
  // The action is stored before the guard returns, which is why it outlives a call that shows
  // nothing.
  m->ShowRewardedVideos([&] { ++actions; });
  EXPECT_EQ(ads.admob->ShowCount(AdFormat::Rewarded), 0);
  GameManager::Instance().canShowAds = true;
  ads.admob->Fill(AdFormat::Rewarded);
  // Called without an action, this leaves the stored one in place, so the reward below runs the
  // action from the refused call.
  m->ShowRewardedVideos();
  ads.admob->Reward();
  // Long enough for the 0.4 s between a reward and its delivery.
  RunFor(0.5);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(ev.completed, 0);  // the action stood in for the event
  // Cleared once it has run, otherwise the second reward would run it again and the event would
  // stay silent.
  EXPECT_FALSE(bool(m->rewardedAction));
  ads.admob->Close(AdFormat::Rewarded);
  RunFor(1.1);  // the reload after the close
  ads.admob->Fill(AdFormat::Rewarded);
  m->ShowRewardedVideos();
  ads.admob->Reward();
  RunFor(0.5);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(ev.completed, 1);  // the following reward fires the event
}

// ---------------------------------------------------------------- banners

TEST_F(AdsTest, FirstShowBannerBeforeAdmobIsReadySpendsTheMark) {
  MyAdsManager* m = Start([](MyAdsManager& m) { m.bannerAdSequence = AdSequence::Admob; });
  m->ShowBanner();  // AdMob not initialised: RequestAdmobBanner does nothing
  EXPECT_FALSE(m->isAdmobFirstTime);
  ReadyAdmob();
  // Once the mark is spent, ShowBanner just shows an existing banner. None was created, so these
  // calls ask for no load.
  for (int i = 0; i < 3; ++i) m->ShowBanner();
  EXPECT_EQ(Count(*ads.admob, AdFormat::Banner), 0);
  EXPECT_FALSE(bool(m->bannerView));
}

TEST_F(AdsTest, AdmobBannerIsCreatedOnceThenShownAndHidden) {
  MyAdsManager* m = StartReady([](MyAdsManager& m) { m.bannerAdSequence = AdSequence::Admob; });
  m->ShowBanner();
  ASSERT_EQ(Count(*ads.admob, AdFormat::Banner), 1);
  // Read before Fill, while the request is still pending, because the anchor is checked on the
  // request itself.
  EXPECT_EQ(ads.admob->Pending(AdFormat::Banner)->anchor.vertical, sdk::VerticalAnchor::Top);
  ads.admob->Fill(AdFormat::Banner);
  uint64_t id = m->bannerView->id();
  EXPECT_TRUE(ads.admob->IsBannerVisible(id));  // shows itself once loaded
  m->HideBanner();
  EXPECT_FALSE(ads.admob->IsBannerVisible(id));
  // The second ShowBanner reuses the same view: the id is visible again and the load count stays
  // at 1.
  m->ShowBanner();
  EXPECT_TRUE(ads.admob->IsBannerVisible(id));
  EXPECT_EQ(Count(*ads.admob, AdFormat::Banner), 1);
}

TEST_F(AdsTest, DestroyedBannerIsNotBroughtBackByShowBanner) {
  MyAdsManager* m = StartReady([](MyAdsManager& m) { m.bannerAdSequence = AdSequence::Admob; });
  m->ShowBanner();
  ads.admob->Fill(AdFormat::Banner);
  // Taken before DestroyBannerAd, so the checks after it do not depend on the view.
  uint64_t id = m->bannerView->id();
  m->DestroyBannerAd();
  m->ShowBanner();
  EXPECT_TRUE(ads.admob->IsDestroyed(id));
  EXPECT_FALSE(ads.admob->AnyBannerVisible());
  EXPECT_EQ(Count(*ads.admob, AdFormat::Banner), 1);
}

TEST_F(AdsTest, MaxBannerWaitsForInitialisationAndKeepsTheMark) {
  MyAdsManager* m = Start([](MyAdsManager& m) {
    m.bannerAdSequence = AdSequence::Applovin;
    m.applovinBannerPosition = sdk::maxads::BannerPosition::BottomCenter;
  });
  m->ShowBanner();
  // Unlike AdMob's, MAX's mark is kept when the call comes too early, so the next ShowBanner after
  // initialisation still creates the banner.
  EXPECT_TRUE(m->isApplovinFirstTime);
  EXPECT_FALSE(m->isBannerShowing);
  EXPECT_EQ(Count(*ads.max, AdFormat::Banner), 0);
  ReadyMax();
  m->ShowBanner();
  EXPECT_FALSE(m->isApplovinFirstTime);
  EXPECT_TRUE(m->isBannerShowing);
  ASSERT_EQ(Count(*ads.max, AdFormat::Banner), 1);
  // Points at a request that is still waiting, so everything wanted from it is read, and the id
  // copied, before Fill answers it.
  const sdk::AdLoadRequest* load = ads.max->Pending(AdFormat::Banner);
  EXPECT_EQ(load->anchor.vertical, sdk::VerticalAnchor::Bottom);
  EXPECT_EQ(ads.max->BannerBackground(load->adId)->at("a").get<float>(), 0.5f);
  // Hidden before it has loaded: nothing happens, and it still comes up when it loads.
  uint64_t id = load->adId;
  m->HideBanner();
  // isBannerShowing stays true because the hide did nothing. After the fill the same call hides
  // the banner and clears the flag.
  EXPECT_TRUE(m->isBannerShowing);
  ads.max->Fill(AdFormat::Banner);
  EXPECT_TRUE(m->isApplovinBannerLoaded);
  EXPECT_TRUE(ads.max->IsBannerVisible(id));
  m->HideBanner();
  EXPECT_FALSE(m->isBannerShowing);
  EXPECT_FALSE(ads.max->IsBannerVisible(id));
}

TEST_F(AdsTest, MaxBannerNeverShowsOverALoadedAdmobBanner) {
  MyAdsManager* m = StartReady([](MyAdsManager& m) { m.bannerAdSequence = AdSequence::Admob; });
  m->ShowBanner();
  ads.admob->Fill(AdFormat::Banner);
  // Calls the MAX side directly, past the sequence, so the refusal comes from ShowApplovinBanner
  // itself finding an AdMob banner loaded.
  m->ShowApplovinBanner();
  EXPECT_FALSE(m->isBannerShowing);
  EXPECT_EQ(Count(*ads.max, AdFormat::Banner), 0);
}

// The AdMob banner failing: the first failure retries after 0.6 s; the second hands the banner to the
// sequence's other network (MAX under Admob_Applovin, nothing under Admob_Orvad and Admob).
struct FallbackCase {
  const char* name;
  AdSequence sequence;
  // The value bannerAdSequence must hold after the second failure; the switch rewrites the setting
  // itself.
  AdSequence after;
  bool maxBanner;
};
void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class AdsFallbackTest : public AdsTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(AdsFallbackTest, SecondFailureSwitchesTheBanner) {
  const FallbackCase& c = GetParam();
  MyAdsManager* m = StartReady([&](MyAdsManager& m) {
    m.bannerAdSequence = c.sequence;
    m.isDebugLog = true;
  });
  m->ShowBanner();
  ASSERT_TRUE(ads.admob->Fail(AdFormat::Banner, sdk::AdErrorKind::NoFill, "No fill"));
  EXPECT_TRUE(Log::HasLine(LogLevel::Error, "Banner view failed to load an ad with error : Code: 3, Message: No fill"));
  // The count is what tells a first failure, which is retried, from a second, which switches
  // networks.
  EXPECT_EQ(m->bannerRetryCount, 1);
  // Brackets the 0.6 s retry: still one load at 0.55 s, the second by 0.65 s.
  RunFor(0.55);
  EXPECT_EQ(Count(*ads.admob, AdFormat::Banner), 1);
  RunFor(0.1);
  ASSERT_EQ(Count(*ads.admob, AdFormat::Banner), 2);  // the retry re-creates the banner
  m->HideBanner();                                    // the switch does not care what the game last asked for
  ASSERT_TRUE(ads.admob->Fail(AdFormat::Banner));
  EXPECT_EQ(m->bannerAdSequence, c.after);
  EXPECT_EQ(Count(*ads.max, AdFormat::Banner), c.maxBanner ? 1 : 0);
  // True before MAX has filled anything, so the flag means that the banner has been asked to show
  // and not that it is on screen.
  EXPECT_EQ(m->isBannerShowing, c.maxBanner);
  // Longer than the 0.6 s retry delay, so a third AdMob load would have turned up by now.
  RunFor(1);
  EXPECT_EQ(Count(*ads.admob, AdFormat::Banner), 2);  // no more AdMob retries
  if (c.maxBanner) {
    ads.max->Fill(AdFormat::Banner);
    EXPECT_TRUE(ads.max->AnyBannerVisible());
    m->ShowBanner();  // stays with MAX for the rest of the process
    EXPECT_EQ(Count(*ads.admob, AdFormat::Banner), 2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    , AdsFallbackTest,
    ::testing::Values(FallbackCase{"Admob_Applovin", AdSequence::Admob_Applovin, AdSequence::Applovin, true},
                      FallbackCase{"Admob_Orvad", AdSequence::Admob_Orvad, AdSequence::Orvad, false},
                      FallbackCase{"Admob", AdSequence::Admob, AdSequence::Admob, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The second failure rewrites the sequence to Applovin even though MAX cannot load yet. The
// ShowBanner after ReadyMax then finds MAX's first-time mark unspent and creates the banner.
TEST_F(AdsTest, FallbackBeforeMaxIsReadyShowsNothingUntilTheNextShowBanner) {
  MyAdsManager* m = Start();
  ReadyAdmob();
  m->ShowBanner();
  ads.admob->Fail(AdFormat::Banner);
  // Passes the 0.6 s retry, so that the second Fail has a new request to answer.
  RunFor(0.65);
  ads.admob->Fail(AdFormat::Banner);
  EXPECT_EQ(m->bannerAdSequence, AdSequence::Applovin);
  EXPECT_EQ(Count(*ads.max, AdFormat::Banner), 0);
  ReadyMax();
  m->ShowBanner();
  EXPECT_EQ(Count(*ads.max, AdFormat::Banner), 1);
  EXPECT_TRUE(m->isBannerShowing);
}

// ---------------------------------------------------------------- interstitials and rewarded videos

TEST_F(AdsTest, AdmobThenMaxShowsTheReadyMaxAdAndLoadsAdmobAgain) {
  MyAdsManager* m = StartReady();
  ads.max->Fill(AdFormat::Interstitial);  // AdMob's first load is still pending
  ASSERT_EQ(Count(*ads.admob, AdFormat::Interstitial), 1);
  EXPECT_TRUE(m->IsInterstitialAvailable());
  m->ShowInterstitialAds();
  EXPECT_TRUE(ads.max->IsShowing(AdFormat::Interstitial));
  EXPECT_TRUE(AudioHeld());
  // Passing over AdMob for MAX also asks AdMob for another ad, so the count goes from 1 to 2
  // although the first request is still unanswered.
  EXPECT_EQ(Count(*ads.admob, AdFormat::Interstitial), 2);
}

TEST_F(AdsTest, AdmobThenMaxPrefersALoadedAdmobAd) {
  MyAdsManager* m = StartReady();
  ads.admob->Fill(AdFormat::Rewarded);
  ads.max->Fill(AdFormat::Rewarded);
  m->ShowRewardedVideos();
  EXPECT_TRUE(ads.admob->IsShowing(AdFormat::Rewarded));
  EXPECT_FALSE(ads.max->IsShowing(AdFormat::Rewarded));
  // Still the start-up load alone: with an AdMob ad ready, the show starts no extra request.
  EXPECT_EQ(Count(*ads.admob, AdFormat::Rewarded), 1);
}

TEST_F(AdsTest, MaxThenAdmobFallsBackToAdmobThenToALoad) {
  MyAdsManager* m = StartReady([](MyAdsManager& m) { m.interstitialAdSequence = AdSequence::Applovin_Admob; });
  ads.admob->Fill(AdFormat::Interstitial);
  m->ShowInterstitialAds();
  EXPECT_TRUE(ads.admob->IsShowing(AdFormat::Interstitial));
  // No time passes after this close, so the second load counted below comes from the Show call and
  // not from the reload 1 s after a close.
  ads.admob->Close(AdFormat::Interstitial);
  m->ShowInterstitialAds();  // nothing loaded anywhere: a new AdMob load
  EXPECT_EQ(Count(*ads.admob, AdFormat::Interstitial), 2);
  ads.max->Fill(AdFormat::Interstitial);
  ads.admob->Fill(AdFormat::Interstitial);
  // With both networks loaded, the order in the sequence decides, and MAX is named first.
  m->ShowInterstitialAds();
  EXPECT_TRUE(ads.max->IsShowing(AdFormat::Interstitial));
  EXPECT_FALSE(ads.admob->IsShowing(AdFormat::Interstitial));
}

TEST_F(AdsTest, AdmobOnlyWithOnlyMaxReadyStartsALoadAndShowsNothing) {
  MyAdsManager* m = StartReady([](MyAdsManager& m) { m.rewardedAdSequence = AdSequence::Admob; });
  Events ev;
  ev.Watch(*m);
  // Uses up the start-up request, so the second load below can only come from ShowRewardedVideos.
  ads.admob->Fail(AdFormat::Rewarded);
  ads.max->Fill(AdFormat::Rewarded);
  // Availability asks both networks whatever the sequence says, so true here does not promise that
  // ShowRewardedVideos will show something.
  EXPECT_TRUE(m->IsRewardedAvailable());
  m->ShowRewardedVideos();
  EXPECT_EQ(Count(*ads.admob, AdFormat::Rewarded), 2);
  EXPECT_EQ(ads.max->ShowCount(AdFormat::Rewarded), 0);
  EXPECT_EQ(ads.admob->ShowCount(AdFormat::Rewarded), 0);
  RunFor(1);
  EXPECT_EQ(ev.completed + ev.rewardedClosed, 0);
  EXPECT_TRUE(AudioFree());
}

// Values naming Orvad (and the composites without a procedure) show nothing and break nothing.
TEST_F(AdsTest, SequencesWithoutAProcedureShowNothing) {
  // The last value lies outside the named ones, to check that an unexpected number in the setting
  // is ignored too.
  const AdSequence silent[] = {AdSequence::Orvad,
                               AdSequence::Admob_Orvad,
                               AdSequence::Orvad_Admob,
                               AdSequence::Applovin_Orvad,
                               AdSequence::Admob_Applovin_Orvad,
                               AdSequence::Admob_Orvad_Applovin,
                               AdSequence::Applovin_Admob_Orvad,
                               static_cast<AdSequence>(42)};
  MyAdsManager* m = StartReady();
  // Every full-screen ad is ready on both networks, so silence below must come from the sequence.
  ads.admob->Fill(AdFormat::Interstitial);
  ads.admob->Fill(AdFormat::Rewarded);
  ads.max->Fill(AdFormat::Interstitial);
  ads.max->Fill(AdFormat::Rewarded);
  size_t loads = ads.admob->loads().size();
  for (AdSequence s : silent) {
    m->interstitialAdSequence = m->rewardedAdSequence = s;
    m->ShowInterstitialAds();
    m->ShowRewardedVideos();
    // Left out for banners because this sequence does create an AdMob banner, as the fallback test
    // shows; it is silent for full-screen ads alone.
    if (s != AdSequence::Admob_Orvad) {
      m->bannerAdSequence = s;
      m->ShowBanner();
      m->HideBanner();
    }
  }
  EXPECT_EQ(ads.admob->loads().size(), loads);
  EXPECT_EQ(Count(*ads.max, AdFormat::Banner), 0);
  for (auto* n : {ads.admob.get(), ads.max.get()}) {
    EXPECT_EQ(n->ShowCount(AdFormat::Interstitial), 0);
    EXPECT_EQ(n->ShowCount(AdFormat::Rewarded), 0);
  }
  // None of the ShowBanner calls reached AdMob's banner code, which would have spent the mark.
  EXPECT_TRUE(m->isAdmobFirstTime);
}

TEST_F(AdsTest, AdmobRewardedClosedBeforeItsRewardFiresOnlyTheClosedEvent) {
  MyAdsManager* m = StartReady([](MyAdsManager& m) { m.rewardedAdSequence = AdSequence::Admob; });
  Events ev;
  ev.Watch(*m);
  ads.admob->Fill(AdFormat::Rewarded);
  m->ShowRewardedVideos();
  EXPECT_TRUE(AudioHeld());
  ads.admob->Close(AdFormat::Rewarded);
  // The sound comes back inside Close, 0.4 s before the closed event reaches its listeners.
  EXPECT_TRUE(AudioFree());
  // Covers the 0.4 s delivery and ends on the 1 s reload mark, so both must have happened by the
  // checks below.
  RunFor(1);
  EXPECT_EQ(ev.rewardedClosed, 1);
  EXPECT_EQ(ev.completed, 0);
  EXPECT_EQ(Count(*ads.admob, AdFormat::Rewarded), 2);  // reloaded 1 s after the close
}

TEST_F(AdsTest, InterstitialHoldsTheSoundUntilItCloses) {
  MyAdsManager* m = StartReady([](MyAdsManager& m) { m.interstitialAdSequence = AdSequence::Admob; });
  Events ev;
  ev.Watch(*m);
  ads.admob->Fill(AdFormat::Interstitial);
  EXPECT_TRUE(Log::AnyContains("Interstitial ad loaded with response : "));  // an always line
  m->ShowInterstitialAds();
  EXPECT_TRUE(AudioHeld());
  EXPECT_TRUE(m->isAdmobInterstitialAvailable);  // until it closes
  ads.admob->Close(AdFormat::Interstitial);
  EXPECT_TRUE(AudioFree());
  EXPECT_FALSE(m->isAdmobInterstitialAvailable);
  // Brackets the reload 1 s after the close: no new load at 0.95 s, one by 1.05 s.
  RunFor(0.95);
  EXPECT_EQ(Count(*ads.admob, AdFormat::Interstitial), 1);
  RunFor(0.1);
  EXPECT_EQ(Count(*ads.admob, AdFormat::Interstitial), 2);
  EXPECT_EQ(ev.interstitialClosed, 1);
}

// A show that fails releases the hold, clears the flag, fires no event and (AdMob) reloads nothing.
struct FailShowCase {
  const char* name;
  AdFormat format;
  bool onMax;
};
void PrintTo(const FailShowCase& c, std::ostream* os) { *os << c.name; }

class AdsFailShowTest : public AdsTest, public ::testing::WithParamInterface<FailShowCase> {};

TEST_P(AdsFailShowTest, ReleasesTheHoldAndFiresNoEvent) {
  const FailShowCase& c = GetParam();
  MyAdsManager* m = StartReady([&](MyAdsManager& m) {
    // The sequence names a single network, so a failed show cannot be hidden by the other one
    // stepping in.
    m.interstitialAdSequence = m.rewardedAdSequence = c.onMax ? AdSequence::Applovin : AdSequence::Admob;
    m.isDebugLog = true;
  });
  Events ev;
  ev.Watch(*m);
  sdk::FakeAdNetwork& net = c.onMax ? *ads.max : *ads.admob;
  net.Fill(c.format);
  // Set before the show it applies to. The ad is filled, so the manager takes its normal path and
  // learns of the failure from the network's callback.
  net.FailNextShow(c.format, "busy");
  int loads = net.LoadCount(c.format);
  if (c.format == AdFormat::Interstitial)
    m->ShowInterstitialAds();
  else
    m->ShowRewardedVideos();
  // Checked before a frame runs, so the hold must be released within the failing show call.
  EXPECT_TRUE(AudioFree());
  // Passes both the 0.4 s event delay and the 1 s MAX reload, so a late event or a reload that
  // does not belong would be seen.
  RunFor(1.1);
  EXPECT_EQ(ev.completed + ev.rewardedClosed + ev.interstitialClosed, 0);
  if (c.onMax) {
    EXPECT_EQ(net.LoadCount(c.format), loads + 1);  // MAX reloads after 1 s
  } else {
    EXPECT_EQ(net.LoadCount(c.format), loads);
    EXPECT_FALSE(c.format == AdFormat::Interstitial ? m->isAdmobInterstitialAvailable : m->isAdmobRewardedAvailable);
    const char* line = c.format == AdFormat::Interstitial
                           ? "Interstitial ad failed to open full screen content with error : Code: 0, Message: busy"
                           : "Rewarded ad failed to open full screen content with error : Code: 0, Message: busy";
    EXPECT_TRUE(Log::HasLine(LogLevel::Error, line));
  }
}

INSTANTIATE_TEST_SUITE_P(, AdsFailShowTest,
                         ::testing::Values(FailShowCase{"AdmobInterstitial", AdFormat::Interstitial, false},
                                           FailShowCase{"AdmobRewarded", AdFormat::Rewarded, false},
                                           FailShowCase{"MaxInterstitial", AdFormat::Interstitial, true},
                                           FailShowCase{"MaxRewarded", AdFormat::Rewarded, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, AdmobLoadFailureIsLoggedAndNotRetried) {
  MyAdsManager* m = StartReady([](MyAdsManager& m) { m.interstitialAdSequence = AdSequence::Admob; });
  ads.admob->Fail(AdFormat::Interstitial, sdk::AdErrorKind::Network, "offline");
  EXPECT_TRUE(
      Log::HasLine(LogLevel::Error, "interstitial ad failed to load an ad with error : Code: 2, Message: offline"));
  // Well past the 1 s reload that follows a close, to show that a failed interstitial load starts
  // no timer. MAX retries such a failure and the banner retries its first one.
  RunFor(5);
  EXPECT_EQ(Count(*ads.admob, AdFormat::Interstitial), 1);
  EXPECT_FALSE(m->IsInterstitialAvailable());
}

TEST_F(AdsTest, MaxRewardThenHideStartsBothDeliveriesAndReleasesTheHoldAtEach) {
  MyAdsManager* m = StartReady([](MyAdsManager& m) { m.rewardedAdSequence = AdSequence::Applovin; });
  Events ev;
  ev.Watch(*m);
  ads.max->Fill(AdFormat::Rewarded);
  m->ShowRewardedVideos();
  EXPECT_TRUE(AudioHeld());
  // The reward alone frees the sound, though the ad is still open.
  ads.max->Reward();
  EXPECT_TRUE(AudioFree());
  AudioListener::SetPause(true);  // as if something held it again
  ads.max->Close(AdFormat::Rewarded);
  // Shows that the hide releases the hold again by itself and does not skip it because the reward
  // already did.
  EXPECT_TRUE(AudioFree());
  // The reward and the hide each start their own 0.4 s wait. No time passes between them here, so
  // 0.5 s covers both.
  RunFor(0.5);
  EXPECT_EQ(ev.completed, 1);
  EXPECT_EQ(ev.rewardedClosed, 1);
}

// ---------------------------------------------------------------- delivery timing

// Every event fires on the main loop 0.4 s of real time after its cause, with game time stopped.
struct TimingCase {
  const char* name;
  AdFormat format;
  bool onMax;
  bool reward;  // the cause is the reward (else the close)
  // A pointer to the Events member this case should raise, so one test body can watch any of the
  // three counters through ev.*c.counter.
  int Events::*counter;
};
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class AdsTimingTest : public AdsTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(AdsTimingTest, EventFollowsItsCauseByPointFourRealSeconds) {
  const TimingCase& c = GetParam();
  MyAdsManager* m = StartReady([&](MyAdsManager& m) {
    m.interstitialAdSequence = m.rewardedAdSequence = c.onMax ? AdSequence::Applovin : AdSequence::Admob;
  });
  Events ev;
  ev.Watch(*m);
  sdk::FakeAdNetwork& net = c.onMax ? *ads.max : *ads.admob;
  net.Fill(c.format);
  if (c.format == AdFormat::Interstitial)
    m->ShowInterstitialAds();
  else
    m->ShowRewardedVideos();
  ASSERT_TRUE(net.IsShowing(c.format));
  // Stops game time, so a delivery that waited on it would never arrive and RunUntil would give up
  // after 2 s.
  Time::SetTimeScale(0);
  double cause = engine->clock().realtimeSinceStartup();
  ASSERT_TRUE(c.reward ? net.Reward(c.format) : net.Close(c.format));
  EXPECT_EQ(ev.*c.counter, 0);  // never at once
  ASSERT_TRUE(RunUntil([&] { return ev.*c.counter == 1; }, 2));
  // 0.4 s is exactly 24 frames of 1/60 s, so a tolerance of half a frame rejects a delivery one
  // frame early or late.
  EXPECT_NEAR(engine->clock().realtimeSinceStartup() - cause, 0.4, kFrame / 2);
  Time::SetTimeScale(1);
}

// Both networks are covered for each event, since each has its own callbacks leading to the same
// three events.
INSTANTIATE_TEST_SUITE_P(
    , AdsTimingTest,
    ::testing::Values(
        TimingCase{"AdmobReward", AdFormat::Rewarded, false, true, &Events::completed},
        TimingCase{"AdmobRewardedClose", AdFormat::Rewarded, false, false, &Events::rewardedClosed},
        TimingCase{"AdmobInterstitialClose", AdFormat::Interstitial, false, false, &Events::interstitialClosed},
        TimingCase{"MaxReward", AdFormat::Rewarded, true, true, &Events::completed},
        TimingCase{"MaxRewardedHidden", AdFormat::Rewarded, true, false, &Events::rewardedClosed},
        TimingCase{"MaxInterstitialHidden", AdFormat::Interstitial, true, false, &Events::interstitialClosed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, EventsStillArriveAfterTheCallersSceneHasGone) {
  MyAdsManager* m = StartReady([](MyAdsManager& m) { m.rewardedAdSequence = AdSequence::Admob; });
  Events ev;
  ev.Watch(*m);
  ads.admob->Fill(AdFormat::Rewarded);
  m->ShowRewardedVideos();
  ads.admob->Reward();
  // Changes the scene during the 0.4 s wait. The wait has to belong to the manager, whose object
  // is persistent, and not to anything in the scene that asked for the ad.
  LoadAndStep("Other");
  RunFor(0.5);
  EXPECT_EQ(ev.completed, 1);
}

// ---------------------------------------------------------------- MAX back-off

TEST_F(AdsTest, MaxLoadFailuresBackOffAndASuccessResetsTheSeries) {
  MyAdsManager* m = Start([](MyAdsManager& m) { m.interstitialAdSequence = AdSequence::Applovin; });
  ReadyMax();
  // Reaches the first interstitial load, asked 1 s after initialisation, so that there is a
  // request to fail.
  RunFor(1.05);
  ASSERT_EQ(ads.max->PendingCount(AdFormat::Interstitial), 1);
  // Fails the waiting request and returns the seconds until the next one appears. It uses EXPECT
  // because a fatal ASSERT cannot be used in a function that returns a value.
  auto failAndMeasure = [&]() -> double {
    EXPECT_TRUE(ads.max->Fail(AdFormat::Interstitial));
    double t0 = Now();
    // The limit has to stay above the longest wait in the series, 64 s.
    EXPECT_TRUE(RunUntil([&] { return ads.max->PendingCount(AdFormat::Interstitial) == 1; }, 100));
    return Now() - t0;
  };
  int n = 0;
  // The wait doubles with each failure in a row: 2 s after the first, 4 after the second, up to 64
  // after the sixth. The seventh stays at 64, which shows the cap.
  for (double expected : {2, 4, 8, 16, 32, 64, 64}) {
    SCOPED_TRACE(expected);
    // The new request is seen at a frame boundary, so the measured wait may be off by one frame.
    EXPECT_NEAR(failAndMeasure(), expected, kFrame * 1.01);
    // The attempt count goes on past the cap, reaching 7 while the wait stays at 64 s.
    EXPECT_EQ(m->interstitialRetryAttempt, ++n);
  }
  ads.max->Fill(AdFormat::Interstitial);
  EXPECT_EQ(m->interstitialRetryAttempt, 0);
  m->ShowInterstitialAds();
  ads.max->Close(AdFormat::Interstitial);  // hidden: reload after 1 s
  ASSERT_TRUE(RunUntil([&] { return ads.max->PendingCount(AdFormat::Interstitial) == 1; }, 2));
  // After a success the next failure waits 2 s again; without the reset it would be 64.
  EXPECT_NEAR(failAndMeasure(), 2, kFrame * 1.01);
}

TEST_F(AdsTest, RewardedBackOffIsCountedApartFromTheInterstitials) {
  MyAdsManager* m = Start();
  ReadyMax();
  RunFor(2.05);
  ads.max->Fail(AdFormat::Interstitial);
  ads.max->Fail(AdFormat::Rewarded);
  // Both first retries come after 2 s, so each format has a request waiting again. Failing just
  // the interstitial then gives 2 attempts against 1, and filling the rewarded ad clears its own
  // count alone.
  RunFor(2.05);
  ads.max->Fail(AdFormat::Interstitial);
  EXPECT_EQ(m->interstitialRetryAttempt, 2);
  EXPECT_EQ(m->rewardedRetryAttempt, 1);
  ads.max->Fill(AdFormat::Rewarded);
  EXPECT_EQ(m->rewardedRetryAttempt, 0);
  EXPECT_EQ(m->interstitialRetryAttempt, 2);
}

// ---------------------------------------------------------------- app-open expiry and retry

// The process clock fixed for one test.
struct FixedClock {
  LocalClock clock;
  // Registers the address of its own member, so the object must stay where it was built for as
  // long as it is installed.
  explicit FixedClock(LocalClock::TimePoint t) {
    clock.SetFixed(t);
    LocalClock::SetInstance(&clock);
  }
  // Takes the clock out before the member is destroyed, so the process is not left with a dangling
  // pointer.
  ~FixedClock() { LocalClock::SetInstance(nullptr); }
  // This time moves by hand alone; running frames does not advance it.
  void Set(LocalClock::TimePoint t) { clock.SetFixed(t); }
};

TEST_F(AdsTest, AppOpenAdExpiresAtExactlyFourHours) {
  using namespace std::chrono;
  const LocalClock::TimePoint ten = system_clock::from_time_t(1714557600);  // an hour on the hour
  FixedClock clock(ten);
  MyAdsManager* m = StartReady();
  // Asked directly, because with canShowFirstOpenAd false start-up requests no app-open ad.
  m->LoadAdmobAppOpenAd();
  ads.admob->Fill(AdFormat::AppOpen);
  // Despite its name, loadTime holds the moment of expiry, four hours after the fill, and it is
  // set without waiting for a frame.
  EXPECT_EQ(m->loadTime, ten + hours(4));
  // One second before the limit the ad still counts as available, and at the limit itself it does
  // not, so availability needs the current time to be strictly earlier than loadTime.
  clock.Set(ten + hours(4) - seconds(1));
  EXPECT_TRUE(m->IsAdAvailable());
  m->LoadAdmobAppOpenAd();  // still available: no new load
  EXPECT_EQ(Count(*ads.admob, AdFormat::AppOpen), 1);
  clock.Set(ten + hours(4));
  EXPECT_FALSE(m->IsAdAvailable());
  m->ShowAdmobAppOpenAd();
  EXPECT_FALSE(ads.admob->IsShowing(AdFormat::AppOpen));
  // An expired ad no longer blocks a new load, so the count goes from 1 to 2.
  m->LoadAdmobAppOpenAd();
  EXPECT_EQ(Count(*ads.admob, AdFormat::AppOpen), 2);
}

TEST_F(AdsTest, AppOpenRetriesOnlyItsFirstFailure) {
  MyAdsManager* m = StartReady([](MyAdsManager& m) { m.isDebugLog = true; });
  m->LoadAdmobAppOpenAd();
  ads.admob->Fail(AdFormat::AppOpen);
  EXPECT_TRUE(Log::HasLine(LogLevel::Error, "app open ad failed to load an ad with error : Code: 3, Message: No fill"));
  // The retry comes within 0.45 s, sooner than the banner's 0.6 s.
  RunFor(0.45);
  ASSERT_EQ(Count(*ads.admob, AdFormat::AppOpen), 2);
  ads.admob->Fail(AdFormat::AppOpen);
  RunFor(2);
  EXPECT_EQ(Count(*ads.admob, AdFormat::AppOpen), 2);
  // The second failure is counted too, though it starts no load, and that count is what stops the
  // retries.
  EXPECT_EQ(m->appOpenRetryCount, 2);
}

// ---------------------------------------------------------------- debug log

TEST_F(AdsTest, DebugLinesOnlyWhileDebugLogIsOn) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    test::FakeAds fresh;
    // Clears the captured log so that each pass is judged by its own lines.
    Log::ClearCapture();
    MyAdsManager* m = Start([&](MyAdsManager& m) {
      m.isDebugLog = debug;
      m.rewardedAdSequence = AdSequence::Admob;
    });
    // Completes the networks in fresh, since ReadyAdmob and ReadyMax work on the fixture's pair.
    // The Step delivers AdMob's result.
    fresh.CompleteInits();
    Step();
    RunFor(2.05);
    fresh.admob->Fill(AdFormat::Native);
    fresh.admob->Fill(AdFormat::Rewarded);
    m->ShowRewardedVideos();
    fresh.admob->Reward(AdFormat::Rewarded, 10);
    // Comparing with debug checks both directions: the line must be there with the setting on and
    // absent with it off.
    EXPECT_EQ(Log::HasLine("Native ad loaded"), debug);
    EXPECT_EQ(Log::AnyContains("Rewarded ad loaded with response : "), debug);
    EXPECT_EQ(Log::HasLine("Rewarded ad granted a reward: 10"), debug);
    EXPECT_EQ(Log::HasLine("Rewarded ad full screen content opened."), debug);
    EXPECT_TRUE(Log::HasLine("MAX SDK Initialized"));  // always
    // Clears the way for the next pass, as a second manager would destroy itself while this one
    // lives.
    GameObject::Destroy(m->gameObject());
    Step();
  }
}

// ---------------------------------------------------------------- native ad (manager side)

TEST_F(AdsTest, NativeAdIsRequestedAgainAtOnceWhenItCloses) {
  MyAdsManager* m = StartReady();
  ASSERT_EQ(Count(*ads.admob, AdFormat::Native), 1);
  EXPECT_FALSE(m->IsNativeAvailable());
  ads.admob->Fill(AdFormat::Native, sdk::FakeAdNetwork::SampleNative());
  EXPECT_TRUE(m->IsNativeAvailable());
  // Keeps the first ad for comparison, to show that the close and the new request do not replace
  // admobNativeAd; that is left to the next fill.
  auto first = m->admobNativeAd;
  ASSERT_TRUE(ads.admob->CloseNative());
  EXPECT_FALSE(m->IsNativeAvailable());
  // No time has passed since the close, so the new request is made inside the callback, unlike the
  // interstitial's, which waits 1 s.
  EXPECT_EQ(Count(*ads.admob, AdFormat::Native), 2);
  EXPECT_EQ(m->admobNativeAd, first);  // panels keep what they show
}

TEST_F(AdsTest, FailedNativeLoadIsNotRetried) {
  MyAdsManager* m = StartReady();
  ads.admob->Fail(AdFormat::Native);
  // Neither the native ad's reload at once nor a delayed retry may follow a failed load, so the
  // count must still be 1 after a long wait.
  RunFor(5);
  EXPECT_EQ(Count(*ads.admob, AdFormat::Native), 1);
  EXPECT_FALSE(m->IsNativeAvailable());
}

}  // namespace
}  // namespace sd
