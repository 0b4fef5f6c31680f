// The MAX-like layer over the fake network: initialisation, one ad per ad unit, readiness, and events with
// the ad unit id on the main loop.
#include "platform/sdk/MaxAds.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/FakeAdNetwork.h"

namespace sd::sdk {
namespace {

using maxads::Network;

// Exercises the MAX-like static interface, where ads are named by ad unit id and there are no
// handles to hold. Tests add handlers to the shared event groups, call Network, and let the fake
// network answer. Init() has to come before any load that should reach the network; one test
// leaves it out to see the load refused. Because events and units live in static state, the
// fixture resets the SDKs on both sides of each test.
class MaxLayerTest : public test::EngineFixture {
 protected:
  MaxLayerTest() {
    ResetAdSdks();
    InstallAdNetwork(AdSdkId::Max, fake);
  }
  ~MaxLayerTest() override { ResetAdSdks(); }
  void Init() {
    Network::SetSdkKey("secret-key");
    Network::InitializeSdk();
    fake->CompleteInit();
  }
  std::shared_ptr<FakeAdNetwork> fake = std::make_shared<FakeAdNetwork>();
};

TEST_F(MaxLayerTest, InitialisesOnceAndKeepsTheKeyOutOfTheRecord) {
  int inits = 0;
  // Added before Init(), since the event is raised while initialisation completes and a later
  // handler would miss it.
  Network::OnSdkInitializedEvent().Add(this, [&](const maxads::SdkConfiguration&) { ++inits; });
  Init();
  // Asked again once initialised: the network must not be started a second time, nor the event
  // raised again.
  Network::InitializeSdk();
  EXPECT_EQ(fake->initializeCalls(), 1);
  EXPECT_EQ(inits, 1);
  EXPECT_TRUE(Network::IsInitialized());
  // The whole record is turned into text, so the key would be found under whatever field it had
  // slipped into.
  EXPECT_EQ(AdCallRecord().dump().find("secret-key"), std::string::npos);
}

TEST_F(MaxLayerTest, OneAdPerUnitAndReadyOnlyBetweenLoadAndShow) {
  Init();
  std::vector<std::string> loadedUnits;
  Network::Interstitial().OnAdLoadedEvent.Add(
      this, [&](const std::string& u, const maxads::AdInfo&) { loadedUnits.push_back(u); });
  Network::LoadInterstitial("u1");
  Network::LoadInterstitial("u1");  // already loading
  EXPECT_EQ(fake->LoadCount(AdFormat::Interstitial), 1);
  EXPECT_FALSE(Network::IsInterstitialReady("u1"));
  fake->Fill(AdFormat::Interstitial);
  EXPECT_EQ(loadedUnits, std::vector<std::string>{"u1"});
  EXPECT_TRUE(Network::IsInterstitialReady("u1"));
  // Readiness belongs to one unit: a filled "u1" says nothing about "u2".
  EXPECT_FALSE(Network::IsInterstitialReady("u2"));
  Network::LoadInterstitial("u1");  // holds a ready ad
  EXPECT_EQ(fake->LoadCount(AdFormat::Interstitial), 1);
  Network::ShowInterstitial("u1");
  // Showing uses the ad up at once; it need not be closed first.
  EXPECT_FALSE(Network::IsInterstitialReady("u1"));
  Network::LoadInterstitial("u1");  // the shown ad is spent: a new one may load
  EXPECT_EQ(fake->LoadCount(AdFormat::Interstitial), 2);
}

TEST_F(MaxLayerTest, RewardedEventsCarryTheUnitAndArriveInOrder) {
  Init();
  std::vector<std::string> seen;
  // A reference to the shared event group, so handlers added through it are the ones the layer
  // calls.
  auto& e = Network::Rewarded();
  e.OnAdDisplayedEvent.Add(this,
                           [&](const std::string& u, const maxads::AdInfo&) { seen.push_back("displayed " + u); });
  e.OnAdReceivedRewardEvent.Add(this, [&](const std::string& u, const maxads::Reward& r, const maxads::AdInfo&) {
    seen.push_back("reward " + u + " " + std::to_string(r.amount));
  });
  e.OnAdHiddenEvent.Add(this, [&](const std::string& u, const maxads::AdInfo&) { seen.push_back("hidden " + u); });
  Network::LoadRewardedAd("rv");
  fake->Fill(AdFormat::Rewarded);
  Network::ShowRewardedAd("rv");
  // The amount must arrive unchanged with the unit id, which gives "reward rv 3" between the
  // displayed and hidden entries.
  fake->Reward(AdFormat::Rewarded, 3);
  fake->Close(AdFormat::Rewarded);
  EXPECT_EQ(seen, (std::vector<std::string>{"displayed rv", "reward rv 3", "hidden rv"}));
}

TEST_F(MaxLayerTest, ShowingAnAdThatIsNotReadyFailsAtTheNextFrame) {
  Init();
  std::vector<maxads::ErrorCode> codes;
  Network::Interstitial().OnAdDisplayFailedEvent.Add(
      this, [&](const std::string&, const maxads::ErrorInfo& e, const maxads::AdInfo&) { codes.push_back(e.code); });
  Network::ShowInterstitial("nothing");
  // Nothing is reported inside the call itself, so a caller is not re-entered from its own
  // ShowInterstitial.
  EXPECT_TRUE(codes.empty());
  Step();
  EXPECT_EQ(codes, std::vector<maxads::ErrorCode>{maxads::ErrorCode::NotReady});
  EXPECT_STREQ(maxads::ErrorCodeName(codes[0]), "NotReady");
  // The layer refuses the show by itself; the network is not asked.
  EXPECT_EQ(fake->ShowCount(AdFormat::Interstitial), 0);
}

TEST_F(MaxLayerTest, LoadBeforeInitialisationFailsRatherThanHanging) {
  std::vector<maxads::ErrorCode> codes;
  Network::Rewarded().OnAdLoadFailedEvent.Add(
      this, [&](const std::string&, const maxads::ErrorInfo& e) { codes.push_back(e.code); });
  // Init() is left out on purpose. The load must still end in one failure event after a frame,
  // without reaching the network, so that code waiting for an answer gets one.
  Network::LoadRewardedAd("rv");
  Step();
  EXPECT_EQ(codes.size(), 1u);
  EXPECT_EQ(fake->LoadCount(AdFormat::Rewarded), 0);
}

TEST_F(MaxLayerTest, BannerAppearsWhenLoadedIfAskedBeforeAndTakesItsBackground) {
  Init();
  int loaded = 0;
  Network::Banner().OnAdLoadedEvent.Add(this, [&](const std::string&, const maxads::AdInfo&) { ++loaded; });
  // Creating the banner also starts its load, which is why a request is pending without a separate
  // load call.
  Network::CreateBanner("b", maxads::BannerPosition::CenterLeft);
  const AdLoadRequest* load = fake->Pending(AdFormat::Banner);
  ASSERT_TRUE(load);
  EXPECT_EQ(load->anchor.vertical, VerticalAnchor::Middle);
  EXPECT_EQ(load->anchor.horizontal, HorizontalAnchor::Left);
  // Copied out now because the checks after the fill need the id and should not go through a
  // pointer to a pending request.
  uint64_t id = load->adId;
  Network::SetBannerBackgroundColor("b", Color{0, 0, 0, 0.5f});
  // 0.5 has an exact float value, so comparing for equality is sound here.
  EXPECT_EQ(fake->BannerBackground(id)->at("a").get<float>(), 0.5f);
  Network::ShowBanner("b");
  // The wish to show is remembered, but there is nothing to see until the fill. HideBanner later
  // takes the loaded banner down again.
  EXPECT_FALSE(fake->IsBannerVisible(id));
  fake->Fill(AdFormat::Banner);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(fake->IsBannerVisible(id));
  Network::HideBanner("b");
  EXPECT_FALSE(fake->IsBannerVisible(id));
}

TEST_F(MaxLayerTest, RemovedHandlersHearNothing) {
  Init();
  int heard = 0;
  Network::Interstitial().OnAdLoadedEvent.Add(this, [&](auto&, auto&) { ++heard; });
  Network::Interstitial().OnAdLoadedEvent.Add(this, [&](auto&, auto&) { ++heard; });
  // Two handlers share one owner, and both must go: if just one were removed, the count would end
  // at 1.
  Network::RemoveAllHandlers(this);
  Network::LoadInterstitial("u");
  fake->Fill(AdFormat::Interstitial);
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace sd::sdk
