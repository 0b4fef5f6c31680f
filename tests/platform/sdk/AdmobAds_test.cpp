// The AdMob-like layer over the fake network: the threads its callbacks run on, handle lifetimes, and the
// call record.
#include "platform/sdk/AdmobAds.h"

#include <gtest/gtest.h>

#include <thread>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/FakeAdNetwork.h"

namespace sd::sdk {
namespace {

// Stands the AdMob-like classes on a fake network, so that each test decides when an ad fills,
// fails, rewards or closes. A test makes a request through the public classes, drives the fake,
// then reads what its callbacks wrote into captured locals. Results the fake produces are checked
// straight after the call that produced them, while failures raised by the layer itself need a
// Step() first. The installed network is state shared by the whole process, so the fixture resets
// it before installing the fake and again when the test ends.
class AdmobLayerTest : public test::EngineFixture {
 protected:
  AdmobLayerTest() {
    ResetAdSdks();
    InstallAdNetwork(AdSdkId::Admob, fake);
  }
  ~AdmobLayerTest() override { ResetAdSdks(); }

  static admob::Request TestRequest() { return admob::Request::Builder().AddKeyword("k1").AddKeyword("k2").Build(); }

  // Built by its member initialiser, which runs before the constructor body, so InstallAdNetwork
  // gets a live object. Ownership is shared: the test can still drive this network after another
  // one has been installed.
  std::shared_ptr<FakeAdNetwork> fake = std::make_shared<FakeAdNetwork>();
};

TEST_F(AdmobLayerTest, InitialisationCompletesOnAnotherThreadAndTheExecutorBringsItBack) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id callbackThread, executorThread;
  bool ranOnLoop = false;
  admob::Network::Initialize([&](const admob::InitializationStatus&) {
    callbackThread = std::this_thread::get_id();
    admob::Network::RunOnMainLoop([&] {
      executorThread = std::this_thread::get_id();
      ranOnLoop = true;
    });
  });
  EXPECT_FALSE(admob::Network::IsInitialized());
  // The callback writes to locals of this test from another thread, and the checks read them
  // without a lock. That works because CompleteInit returns after the callback has run.
  ASSERT_TRUE(fake->CompleteInit());
  EXPECT_TRUE(admob::Network::IsInitialized());
  // A default id stands for no thread, so this fails if the callback did not run. The next check
  // alone would pass on the untouched value.
  EXPECT_NE(callbackThread, std::thread::id{});
  EXPECT_NE(callbackThread, mainThread);
  EXPECT_FALSE(ranOnLoop);  // at the next frame, not inside the callback
  Step();
  EXPECT_TRUE(ranOnLoop);
  EXPECT_EQ(executorThread, mainThread);
}

TEST_F(AdmobLayerTest, LoadPassesTheRequestAndDeliversTheAdOrTheError) {
  std::shared_ptr<admob::Interstitial> got;
  std::optional<admob::AdError> error;
  int calls = 0;
  // Both loads below share this callback, and each result overwrites both variables. The counter
  // therefore shows that each load answered once, 2 in all.
  auto cb = [&](std::shared_ptr<admob::Interstitial> ad, std::optional<admob::AdError> e) {
    ++calls;
    got = ad;
    error = e;
  };
  admob::Interstitial::Load("unit-1", TestRequest(), cb);
  ASSERT_EQ(fake->PendingCount(AdFormat::Interstitial), 1);
  EXPECT_EQ(fake->Pending(AdFormat::Interstitial)->adUnitId, "unit-1");
  EXPECT_EQ(fake->Pending(AdFormat::Interstitial)->keywords, (std::vector<std::string>{"k1", "k2"}));
  EXPECT_EQ(calls, 0);
  fake->Fill(AdFormat::Interstitial);
  ASSERT_TRUE(got);
  EXPECT_FALSE(error);
  EXPECT_TRUE(got->CanShowAd());
  EXPECT_FALSE(got->GetResponseInfo().ToString().empty());

  admob::Interstitial::Load("unit-1", TestRequest(), cb);
  fake->Fail(AdFormat::Interstitial, AdErrorKind::NoFill, "No fill");
  // The failed load hands over a null ad, which replaces the one kept from the first load.
  EXPECT_FALSE(got);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->ToString(), "Code: 3, Message: No fill");
  EXPECT_EQ(calls, 2);
}

TEST_F(AdmobLayerTest, DestroyedAdGetsNoMoreEventsAndCannotShow) {
  std::shared_ptr<admob::Rewarded> ad;
  admob::Rewarded::Load("rv", TestRequest(), [&](auto a, auto) { ad = a; });
  fake->Fill(AdFormat::Rewarded);
  ASSERT_TRUE(ad);
  int opened = 0, closed = 0, failed = 0, rewards = 0;
  ad->events.OnAdFullScreenContentOpened.Add(this, [&] { ++opened; });
  ad->events.OnAdFullScreenContentClosed.Add(this, [&] { ++closed; });
  ad->OnAdFullScreenContentFailed.Add(this, [&](const admob::AdError&) { ++failed; });
  ad->Show([&](const admob::Reward& r) { rewards += static_cast<int>(r.amount); });
  EXPECT_EQ(opened, 1);
  // An ad is spent as soon as it is shown, even while it is still on screen.
  EXPECT_FALSE(ad->CanShowAd());
  fake->Reward(AdFormat::Rewarded, 5);
  EXPECT_EQ(rewards, 5);
  ad->Destroy();
  EXPECT_FALSE(fake->IsShowing(AdFormat::Rewarded));
  // On a live handle this would raise the closed event; the count stays 0 because Destroy has
  // already cut the handle off.
  fake->Close(AdFormat::Rewarded);
  EXPECT_EQ(closed, 0);
  ad->Show(nullptr);  // a destroyed ad reports the failure at the next frame
  EXPECT_EQ(failed, 0);
  Step();
  EXPECT_EQ(failed, 0);  // destroyed handles get nothing at all
}

TEST_F(AdmobLayerTest, AdShownTwiceFailsTheSecondTime) {
  std::shared_ptr<admob::Interstitial> ad;
  admob::Interstitial::Load("i", TestRequest(), [&](auto a, auto) { ad = a; });
  fake->Fill(AdFormat::Interstitial);
  int failed = 0;
  ad->OnAdFullScreenContentFailed.Add(this, [&](const admob::AdError&) { ++failed; });
  ad->Show();
  // Ends the first show, so the second is refused because the ad is spent and not because it is
  // still up.
  fake->Close(AdFormat::Interstitial);
  ad->Show();
  EXPECT_EQ(failed, 0);
  Step();
  EXPECT_EQ(failed, 1);
  // The count stays at 1: the refused show did not reach the network.
  EXPECT_EQ(fake->ShowCount(AdFormat::Interstitial), 1);
}

// Each inner block lets go of the test's handle while its request is still waiting. The fills then
// find a request whose asker is gone, and neither handler may run.
TEST_F(AdmobLayerTest, DroppedLoaderOrBannerHearsNothing) {
  int loaded = 0;
  {
    auto loader = admob::NativeLoader::Builder("n").ForNativeAd().Build();
    loader->OnNativeAdLoaded.Add(this, [&](std::shared_ptr<admob::NativeAd>) { ++loaded; });
    loader->LoadAd(TestRequest());
  }
  {
    auto banner =
        admob::Banner::Create("b", admob::AdSize::AnchoredAdaptiveForCurrentOrientation(admob::AdSize::kFullWidth),
                              admob::AdPosition::Bottom);
    banner->OnBannerAdLoaded.Add(this, [&] { ++loaded; });
    banner->LoadAd(TestRequest());
  }
  fake->Fill(AdFormat::Native);
  fake->Fill(AdFormat::Banner);
  EXPECT_EQ(loaded, 0);
}

TEST_F(AdmobLayerTest, BannerShowsItselfOnceLoadedUnlessHidden) {
  auto size = admob::AdSize::AnchoredAdaptiveForCurrentOrientation(admob::AdSize::kFullWidth);
  EXPECT_EQ(size.width, 1080);
  EXPECT_GT(size.height, 50);
  auto shown = admob::Banner::Create("b", size, admob::AdPosition::BottomRight);
  auto hidden = admob::Banner::Create("b", size, admob::AdPosition::Top);
  shown->LoadAd(TestRequest());
  // Read before the second banner loads, so the one pending request is surely that of `shown`.
  EXPECT_EQ(fake->Pending(AdFormat::Banner)->anchor.horizontal, HorizontalAnchor::Right);
  hidden->LoadAd(TestRequest());
  // Hidden while the load is still in flight: the fill must respect this and not bring the banner
  // up. The later Show() needs no second load.
  hidden->Hide();
  fake->Fill(AdFormat::Banner);
  fake->Fill(AdFormat::Banner);
  EXPECT_TRUE(fake->IsBannerVisible(shown->id()));
  EXPECT_FALSE(fake->IsBannerVisible(hidden->id()));
  hidden->Show();
  EXPECT_TRUE(fake->IsBannerVisible(hidden->id()));
  shown->Destroy();
  EXPECT_TRUE(fake->IsDestroyed(shown->id()));
}

TEST_F(AdmobLayerTest, NativeLoaderBuiltForNoFormatFailsAsABadRequest) {
  // Without ForNativeAd() the loader has no format to ask for. The layer refuses the request
  // itself, so the network counts 0 loads and the error comes a frame later.
  auto loader = admob::NativeLoader::Builder("n").Build();
  std::optional<admob::AdError> error;
  loader->OnAdFailedToLoad.Add(this, [&](const admob::AdError& e) { error = e; });
  loader->LoadAd(TestRequest());
  EXPECT_EQ(fake->LoadCount(AdFormat::Native), 0);
  Step();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, 1);
}

TEST_F(AdmobLayerTest, CallRecordListsCallsAndEventsInOrder) {
  admob::Network::SetPauseAppWhileFullScreenAd(true);
  admob::Interstitial::Load("unit", TestRequest(), [](auto, auto) {});
  fake->Fill(AdFormat::Interstitial);
  Json record = AdCallRecord();
  // Three entries: the setting, the load and the fill's event. The setting needs no ad, yet it is
  // recorded too.
  ASSERT_EQ(record.size(), 3u);
  EXPECT_EQ(record[0]["call"], "SetPauseAppWhileFullScreenAd");
  EXPECT_EQ(record[1]["call"], "Interstitial.Load");
  EXPECT_EQ(record[1]["adUnitId"], "unit");
  EXPECT_EQ(record[1]["keywords"], Json::array({"k1", "k2"}));
  EXPECT_EQ(record[2]["event"], "Interstitial.Loaded");
  for (auto& e : record) EXPECT_EQ(e["sdk"], "admob");
}

TEST_F(AdmobLayerTest, InstallingANetworkDropsWhatTheOldOneStillHadInFlight) {
  int calls = 0;
  admob::Interstitial::Load("unit", TestRequest(), [&](auto, auto) { ++calls; });
  auto other = std::make_shared<FakeAdNetwork>();
  InstallAdNetwork(AdSdkId::Admob, other);
  // The request was made to `fake`, so this fill answers it after the swap. The callback must stay
  // silent although both objects are alive.
  fake->Fill(AdFormat::Interstitial);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace sd::sdk
