// The native ad panel: when it shows, what it copies from the manager's ad, and what it registers.
#include "ads/NativeAdHandler.h"

#include <gtest/gtest.h>

#include <ostream>

#include <nlohmann/json.hpp>

#include "ads/MyAdsManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/SaveData.h"
#include "support/EngineFixture.h"
#include "support/FakeAds.h"

namespace sd {
namespace {

using sdk::AdFormat;

// Drives the native ad panel against faked ad networks in an engine scene. A test usually calls
// ReadyManager so that a native request is waiting, answers it through `ads.admob->Fill`, wires an
// inactive handler with AddPanel, and then sets it off by activating `holder` or calling
// ShowNativeAd. Results are read from the active state of `panel`, from the handler's fields and
// from the SDK call record. The process-wide records are reset before and after each test, and the
// parameterised fixture further down reuses the same helpers.
class NativePanelTest : public test::EngineFixture {
 protected:
  NativePanelTest() {
    ResetProcessRecords();
    // Set after the reset, so that the reset cannot undo it.
    GameManager::Instance().Initialized = true;
  }
  ~NativePanelTest() override { ResetProcessRecords(); }

  // A manager with AdMob ready and its native request asked.
  MyAdsManager* ReadyManager() {
    // The manager gets one frame before the pending SDK inits are completed and another to react
    // to them. A Fill made after this has a native request to answer.
    MyAdsManager* m = test::AddAdsManager(*scene());
    Step();
    ads.CompleteInits();
    Step();
    return m;
  }

  // A panel with its seven elements and a handler on an object that starts inactive.
  NativeAdHandler* AddPanel(bool onButton) {
    GameObject* canvas = Add("Canvas");
    panel = Add("NativePanel", canvas);
    auto image = [&](const char* name) { return Add(name, panel)->AddComponent<Image>(); };
    auto text = [&](const char* name) { return Add(name, panel)->AddComponent<Text>(); };
    // The holder stays inactive while the references are assigned, so the first SetActive(true) in
    // a test finds them in place. It is a sibling of the panel, not its child, so hiding the panel
    // does not switch the handler off.
    holder = Add("NativeAd", canvas, false);
    auto* h = holder->AddComponent<NativeAdHandler>();
    h->adNativePanel = panel;
    h->adIcon = image("Icon");
    h->adChoices = image("AdChoices");
    h->adHeadline = text("Headline");
    h->adBodyText = text("Body");
    h->adCallToAction = text("CallToAction");
    h->adAdvertiser = text("Advertiser");
    h->adBodyImage = image("BodyImage");
    h->onButton = onButton;
    return h;
  }

  // The parts registered with the ad, in order, from the SDK call record.
  static std::vector<std::string> Registered() {
    std::vector<std::string> parts;
    for (auto& e : sdk::AdCallRecord())
      if (e.value("call", "") == "NativeAd.Register") parts.push_back(e["part"].get<std::string>());
    return parts;
  }

  test::FakeAds ads;
  GameObject* panel = nullptr;
  GameObject* holder = nullptr;
};

TEST_F(NativePanelTest, BecomingActiveWithAnAdFillsRegistersAndShowsThePanel) {
  ReadyManager();
  sdk::NativeAssets a = sdk::FakeAdNetwork::SampleNative();
  a.headline = "Glow";
  a.body = "Body text";
  a.callToAction = "Get it";
  a.advertiser = "Maker";
  ASSERT_TRUE(ads.admob->Fill(AdFormat::Native, a));
  NativeAdHandler* h = AddPanel(false);
  // Cleared after the fill and just before the activation, so Registered() lists what the
  // activation itself registers.
  sdk::ClearAdCallRecord();
  holder->SetActive(true);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(h->adIcon->sprite.id, "ads/native_icon");
  EXPECT_EQ(h->adChoices->sprite.id, "ads/adchoices");
  EXPECT_EQ(h->adBodyImage->sprite.id, "ads/native_image");
  EXPECT_EQ(h->adHeadline->text, "Glow");
  EXPECT_EQ(h->adBodyText->text, "Body text");
  EXPECT_EQ(h->adCallToAction->text, "Get it");
  EXPECT_EQ(h->adAdvertiser->text, "Maker");
  EXPECT_EQ(h->cta, "Get it");
  // The comparison is order-sensitive: the advertiser comes before the call to action. The body
  // image is copied to the panel but is not among the registered parts.
  EXPECT_EQ(Registered(),
            (std::vector<std::string>{"icon", "adChoicesLogo", "headline", "body", "advertiser", "callToAction"}));
}

// Who brings the panel up: onButton keeps it hidden until ShowNativeAd; without an ad it stays hidden.
struct ActivationCase {
  const char* name;
  bool onButton;
  bool adLoaded;
  bool shownOnActivation;
  bool shownByShowNativeAd;
};
// GoogleTest finds this overload by argument type and prints the case's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const ActivationCase& c, std::ostream* os) { *os << c.name; }

class NativePanelActivationTest : public NativePanelTest, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(NativePanelActivationTest, PanelState) {
  const ActivationCase& c = GetParam();
  ReadyManager();
  // Filled before the handler is activated, so in the cases with an ad it is already loaded at
  // activation.
  if (c.adLoaded) ads.admob->Fill(AdFormat::Native, sdk::FakeAdNetwork::SampleNative());
  NativeAdHandler* h = AddPanel(c.onButton);
  holder->SetActive(true);
  EXPECT_EQ(panel->activeSelf(), c.shownOnActivation);
  // With OnButtonWithAd the panel goes hidden, shown, hidden over the three steps; with
  // AtOnceWithAd it is already up and this call must leave it up.
  h->ShowNativeAd();
  EXPECT_EQ(panel->activeSelf(), c.shownByShowNativeAd);
  h->HideNativeAd();
  EXPECT_FALSE(panel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(, NativePanelActivationTest,
                         ::testing::Values(ActivationCase{"OnButtonWithAd", true, true, false, true},
                                           ActivationCase{"OnButtonWithoutAd", true, false, false, false},
                                           ActivationCase{"AtOnceWithAd", false, true, true, true},
                                           ActivationCase{"AtOnceWithoutAd", false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NativePanelTest, PanelActivatedBeforeTheAdLoadsWaitsForTheNextActivation) {
  ReadyManager();
  AddPanel(false);
  holder->SetActive(true);
  EXPECT_FALSE(panel->activeSelf());
  ads.admob->Fill(AdFormat::Native, sdk::FakeAdNetwork::SampleNative());
  // Gives the scene a frame with the ad loaded, so a handler that polled for it would show the
  // panel here.
  Step();
  EXPECT_FALSE(panel->activeSelf());  // not refreshed by the load
  holder->SetActive(false);
  holder->SetActive(true);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(NativePanelTest, AnAdWithoutImagesKeepsTheEarlierBodyImage) {
  ReadyManager();
  NativeAdHandler* h = AddPanel(true);
  // No ad is loaded at this point, and onButton leaves the showing to the ShowNativeAd calls
  // below.
  holder->SetActive(true);
  sdk::NativeAssets first = sdk::FakeAdNetwork::SampleNative(true);
  first.images = {"ads/native_image", "ads/second_image"};
  ads.admob->Fill(AdFormat::Native, first);
  h->ShowNativeAd();
  EXPECT_EQ(h->bodyImage.id, "ads/native_image");  // the first of the images
  ASSERT_TRUE(ads.admob->CloseNative());           // a fresh request at once
  sdk::NativeAssets second = sdk::FakeAdNetwork::SampleNative(false);
  second.headline = "Second";
  ads.admob->Fill(AdFormat::Native, second);
  h->ShowNativeAd();
  // The new headline proves that the second ad was copied, so the unchanged body image below comes
  // from skipping the missing picture and not from a refresh that never ran.
  EXPECT_EQ(h->adHeadline->text, "Second");
  EXPECT_EQ(h->bodyImage.id, "ads/native_image");
  EXPECT_EQ(h->adBodyImage->sprite.id, "ads/native_image");
}

TEST_F(NativePanelTest, ClosedAdLeavesAShownPanelAsItWas) {
  ReadyManager();
  NativeAdHandler* h = AddPanel(false);
  ads.admob->Fill(AdFormat::Native, sdk::FakeAdNetwork::SampleNative());
  holder->SetActive(true);
  ASSERT_TRUE(ads.admob->CloseNative());
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(h->adHeadline->text, sdk::FakeAdNetwork::SampleNative().headline);
  // Asking again checks for an ad anew and hides the panel when there is none; it does not just
  // return with the old ad still up.
  h->ShowNativeAd();  // no ad loaded now
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(NativePanelTest, RemoveAdsKeepsEveryPanelHidden) {
  // Set before the manager exists, so that it already holds when the manager would ask for its
  // first native ad. The load count of 0 shows that no request went out.
  SaveData::Instance().RemoveAds = true;
  ReadyManager();
  EXPECT_EQ(ads.admob->LoadCount(AdFormat::Native), 0);
  NativeAdHandler* h = AddPanel(false);
  holder->SetActive(true);
  h->ShowNativeAd();
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(NativePanelTest, WithoutAManagerOrAPanelNothingBreaks) {
  // ReadyManager is deliberately not called, so the activation runs with no ads manager in the
  // scene.
  NativeAdHandler* h = AddPanel(false);
  holder->SetActive(true);
  EXPECT_FALSE(panel->activeSelf());
  // Show and hide must both cope with a null panel, and the handler stays the registered instance
  // throughout.
  h->adNativePanel = nullptr;
  h->ShowNativeAd();
  h->HideNativeAd();
  EXPECT_EQ(NativeAdHandler::Instance(), h);
}

}  // namespace
}  // namespace sd
