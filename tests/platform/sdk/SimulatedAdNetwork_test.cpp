// The desktop simulation under the real SDK layers: fill and latency, unconfigured ad units, the scripted
// outcomes, the runner's defaults, and the test ads drawn on the overlay and closed by a tap.
#include "platform/sdk/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "platform/sdk/AdmobAds.h"
#include "platform/sdk/MaxAds.h"
#include "support/EngineFixture.h"

namespace sd::sdk {
namespace {

// Runs the real AdMob-like and MAX-like layers over one simulated network each, with time moved on
// by stepping frames. Loads answer after a set latency, and shown ads are drawn on the overlay,
// where taps reach them. Tests therefore load, run past the latency, show, run or tap, and compare
// counters and recorded draw calls. The fixture's short timings are what the waits in the tests
// are measured against, so changing one means changing the other.
class SimulationTest : public test::EngineFixture {
 protected:
  SimulationTest() {
    ResetAdSdks();
    InstallAdNetwork(AdSdkId::Admob, admob);
    InstallAdNetwork(AdSdkId::Max, max);
    view = AddWith<SimulatedAds>("SimulatedAds");
    // Both networks get the same timings: a load answers after half a second and a rewarded ad
    // counts down from 2 s. Initialisation has no delay, yet the MAX tests still run a few frames
    // before relying on it.
    AdNetworkSimulation s;
    s.initSeconds = 0;
    s.loadSeconds = 0.5f;
    s.rewardedSeconds = 2;
    admob->Configure(s);
    max->Configure(s);
  }
  ~SimulationTest() override { ResetAdSdks(); }

  // Loads an AdMob full-screen ad of type T for `unit`; returns it once filled (or nullptr).
  template <class T>
  std::shared_ptr<T> LoadAd(const std::string& unit, std::optional<admob::AdError>* error = nullptr) {
    std::shared_ptr<T> got;
    T::Load(unit, admob::Request(), [&](std::shared_ptr<T> ad, std::optional<admob::AdError> e) {
      got = ad;
      if (error) *error = e;
    });
    // Slightly more than the 0.5 s latency, so the answer is in by the time the function returns.
    // A refused load leaves `got` null and fills in `error` if the caller passed one.
    RunFor(0.55);
    return got;
  }
  // A logical screen point (top-left origin, y down) inside the full-screen ad's close button.
  static Vec2 CloseButtonPoint() { return {kScreenWidth - 95.0f, 95.0f}; }
  // Drawn in the overlay pass: the test ads never go into the game's own frame.
  static bool Drew(const test::RecordingRenderer& r, const std::string& what) {
    auto d = r.DrawnInOverlay();
    // Pictures and texts share this list, and an entry must match in full: "Reward in 1 s" is not
    // found while the ad says another number.
    return std::find(d.begin(), d.end(), what) != d.end();
  }

  std::shared_ptr<SimulatedAdNetwork> admob = std::make_shared<SimulatedAdNetwork>(AdSdkId::Admob);
  std::shared_ptr<SimulatedAdNetwork> max = std::make_shared<SimulatedAdNetwork>(AdSdkId::Max);
  SimulatedAds* view = nullptr;
};

TEST_F(SimulationTest, LoadsFillAfterTheLatency) {
  bool done = false;
  admob::Interstitial::Load("ca-unit", admob::Request(), [&](auto ad, auto) { done = ad != nullptr; });
  // 0.45 s is short of the 0.5 s latency; the next 0.1 s brings the total to 0.55 s, past it.
  RunFor(0.45);
  EXPECT_FALSE(done);
  RunFor(0.1);
  EXPECT_TRUE(done);
}

// Which loads fill: placeholders never do unless a script asks; settings and scripts decide the rest.
struct FillCase {
  const char* name;
  const char* unit;
  // Goes into the network's fillRewarded setting, which counts when there is no script and the
  // unit is a real one.
  bool settingFill;
  // Default leaves the decision to the unit and the setting; Fill and NoFill override both.
  ScriptedFill scripted;
  bool fills;
};
// GoogleTest finds this function by its name and argument type and uses it to print the case.
// Without it a failure would show the struct as raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class SimulationFillTest : public SimulationTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(SimulationFillTest, Outcome) {
  const FillCase& c = GetParam();
  // Starts from the current settings so that the fixture's latency stays, which LoadAd's wait
  // depends on.
  AdNetworkSimulation s = admob->settings();
  s.fillRewarded = c.settingFill;
  admob->Configure(s);
  admob->SetScriptedFill(AdFormat::Rewarded, c.scripted);
  std::optional<admob::AdError> error;
  auto ad = LoadAd<admob::Rewarded>(c.unit, &error);
  EXPECT_EQ(ad != nullptr, c.fills);
  // Together with the line before: a load gives either an ad or an error, not both and not
  // neither.
  EXPECT_EQ(error.has_value(), !c.fills);
}

// The rows fix the order of precedence: a script beats everything, then a placeholder or empty
// unit refuses, then the setting decides. ScriptedFillWins has both a placeholder and a setting of
// false against it and still fills. The last argument names each test after its case, so names
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    , SimulationFillTest,
    ::testing::Values(FillCase{"ConfiguredFills", "ca-unit", true, ScriptedFill::Default, true},
                      FillCase{"SettingNoFill", "ca-unit", false, ScriptedFill::Default, false},
                      FillCase{"PlaceholderNeverFills", "ENTER_REWARD_AD_UNIT_ID_HERE", true, ScriptedFill::Default,
                               false},
                      FillCase{"EmptyIdNeverFills", "", true, ScriptedFill::Default, false},
                      FillCase{"ScriptedFillWins", "ENTER_REWARD_AD_UNIT_ID_HERE", false, ScriptedFill::Fill, true},
                      FillCase{"ScriptedNoFillWins", "ca-unit", true, ScriptedFill::NoFill, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulationTest, EveryLoadCarriesTheNonPersonalisedFlagToTheNetwork) {
  // AdMob takes it per request, MAX as a setting for every later load.
  admob::Interstitial::Load("ca-unit", admob::Request::Builder().SetNonPersonalized(true).Build(), nullptr);
  // A request built without the flag carries false. Both loads pass a null callback because the
  // test looks at the requests and not at their answers.
  admob::Rewarded::Load("ca-unit", admob::Request(), nullptr);
  maxads::Network::InitializeSdk();
  // Lets MAX finish initialising; a load made earlier would be refused before it reached the
  // network.
  RunFor(0.05);
  maxads::Network::SetNonPersonalized(true);
  maxads::Network::LoadInterstitial("max-unit");
  // Changed while the first MAX load is still waiting. The list must still say true for that one,
  // so the flag is taken when the load is made.
  maxads::Network::SetNonPersonalized(false);
  maxads::Network::LoadRewardedAd("max-unit");
  // Reads the requests in the order they were made. They are listed as soon as asked, so there is
  // no need to wait for the latency.
  auto flags = [](const SimulatedAdNetwork& n) {
    std::vector<bool> f;
    for (auto& l : n.loadsAsked()) f.push_back(l.nonPersonalized);
    return f;
  };
  EXPECT_EQ(flags(*admob), (std::vector<bool>{true, false}));
  EXPECT_EQ(flags(*max), (std::vector<bool>{true, false}));
}

TEST_F(SimulationTest, MaxPlaceholderUnitsFailAsInvalid) {
  maxads::Network::InitializeSdk();
  RunFor(0.05);
  // Rules out the other cause of a failed load, an SDK not yet initialised, before the error code
  // is judged.
  ASSERT_TRUE(maxads::Network::IsInitialized());
  std::vector<maxads::ErrorCode> codes;
  maxads::Network::Interstitial().OnAdLoadFailedEvent.Add(
      this, [&](auto&, const maxads::ErrorInfo& e) { codes.push_back(e.code); });
  maxads::Network::LoadInterstitial("ENTER_INTERSTITIAL_AD_UNIT_ID_HERE");
  // The failure of a bad unit is given the same wait as a fill, just past the 0.5 s latency.
  RunFor(0.55);
  EXPECT_EQ(codes, std::vector<maxads::ErrorCode>{maxads::ErrorCode::InvalidAdUnit});
}

TEST_F(SimulationTest, RewardedCountdownPaysWhenItRunsOutThenTheCloseButtonCloses) {
  auto ad = LoadAd<admob::Rewarded>("ca-rv");
  ASSERT_TRUE(ad);
  int rewards = 0, closed = 0;
  ad->events.OnAdFullScreenContentClosed.Add(this, [&] { ++closed; });
  ad->Show([&](const admob::Reward&) { ++rewards; });
  // The recorder has something to search once drawing is on, so this must come before the frames
  // whose pictures are checked.
  backend.drawEnabled = true;
  // Half of the 2 s countdown: one second is left, which is the number the label must show, and
  // nothing is paid yet.
  RunFor(1.0);
  EXPECT_TRUE(Drew(backend.recorder, "ads/rewarded_test"));
  EXPECT_TRUE(Drew(backend.recorder, "Reward in 1 s"));
  EXPECT_EQ(rewards, 0);
  // 2.05 s in total, just past the end of the countdown.
  RunFor(1.05);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(Drew(backend.recorder, "Reward earned"));
  EXPECT_EQ(closed, 0);  // waits for the player
  backend.Tap(CloseButtonPoint());
  // A tap is taken up by the next frame, so the close event is looked for after this step.
  Step();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(rewards, 1);
  // One more frame, because the frame that handled the tap may already hold the ad's picture.
  Step();
  EXPECT_FALSE(Drew(backend.recorder, "ads/rewarded_test"));
}

TEST_F(SimulationTest, RewardedClosedBeforeTheCountdownEndsPaysNothing) {
  auto ad = LoadAd<admob::Rewarded>("ca-rv");
  int rewards = 0, closed = 0;
  ad->events.OnAdFullScreenContentClosed.Add(this, [&] { ++closed; });
  ad->Show([&](const admob::Reward&) { ++rewards; });
  RunFor(0.5);
  backend.Tap(CloseButtonPoint());
  Step();
  EXPECT_EQ(closed, 1);
  // Far beyond the 2 s countdown: if closing had left it running, the reward would be paid in this
  // time.
  RunFor(3);
  EXPECT_EQ(rewards, 0);
}

TEST_F(SimulationTest, InterstitialCoversTheScreenTakesTapsAndClosesByItsButton) {
  auto ad = LoadAd<admob::Interstitial>("ca-i");
  int opened = 0, clicked = 0, closed = 0;
  ad->events.OnAdFullScreenContentOpened.Add(this, [&] { ++opened; });
  ad->events.OnAdClicked.Add(this, [&] { ++clicked; });
  ad->events.OnAdFullScreenContentClosed.Add(this, [&] { ++closed; });
  ad->Show();
  EXPECT_EQ(opened, 0);  // on the main loop, later
  backend.drawEnabled = true;
  Step();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(Drew(backend.recorder, "ads/interstitial_test"));
  EXPECT_TRUE(Drew(backend.recorder, "X"));
  // The middle of the screen, well away from the close button, so it counts as a click and leaves
  // the ad open.
  backend.Tap({540, 960});
  Step();
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(closed, 0);
  RunFor(10);
  EXPECT_EQ(closed, 0);  // no auto close in the window
  backend.Tap(CloseButtonPoint());
  Step();
  EXPECT_EQ(closed, 1);
}

TEST_F(SimulationTest, BannerStripIsDrawnAtItsAnchorWithItsBackground) {
  auto banner = admob::Banner::Create(
      "ca-b", admob::AdSize::AnchoredAdaptiveForCurrentOrientation(admob::AdSize::kFullWidth), admob::AdPosition::Top);
  banner->LoadAd(admob::Request());
  backend.drawEnabled = true;
  RunFor(0.55);
  auto it = std::find_if(backend.recorder.calls.begin(), backend.recorder.calls.end(),
                         [](auto& c) { return c.what == "ads/banner_test"; });
  ASSERT_NE(it, backend.recorder.calls.end());
  // Recorded rectangles have their origin at the screen centre with y up, so the strip's upper
  // edge, y + h, must equal half the height: 960 on a screen 1920 high.
  EXPECT_FLOAT_EQ(it->localRect.y + it->localRect.h, kScreenHeight / 2.0f);  // flush with the top
  EXPECT_FLOAT_EQ(it->localRect.w, float(kScreenWidth));
  banner->Hide();
  Step();
  EXPECT_FALSE(Drew(backend.recorder, "ads/banner_test"));

  maxads::Network::InitializeSdk();
  RunFor(0.05);
  maxads::Network::CreateBanner("max-b", maxads::BannerPosition::BottomCenter);
  maxads::Network::SetBannerBackgroundColor("max-b", Color{0, 0, 0, 0.5f});
  // Colour and wish to show are both given before the load has finished, and both must hold once
  // it fills.
  maxads::Network::ShowBanner("max-b");
  RunFor(0.55);
  // The background is a plain quad with no picture name to search for, so it is recognised by its
  // kind and its alpha of 0.5.
  auto solid = std::find_if(backend.recorder.calls.begin(), backend.recorder.calls.end(), [](auto& c) {
    return c.kind == test::RecordingRenderer::Call::Kind::Solid && c.color.a == 0.5f;
  });
  ASSERT_NE(solid, backend.recorder.calls.end());
  EXPECT_FLOAT_EQ(solid->localRect.y, -kScreenHeight / 2.0f);  // at the bottom, full width
  EXPECT_FLOAT_EQ(solid->localRect.w, float(kScreenWidth));
}

TEST_F(SimulationTest, RunnerDefaultsInitialiseAtOnceAndCloseAfterOneSecondPayingFirst) {
  admob->ForceRunnerDefaults();
  AdNetworkSimulation slow;
  slow.initSeconds = 5;
  slow.rewardedSeconds = 30;
  // With these values one Step could not finish initialising and the reward would be 30 s away, so
  // the checks below fail if the forced defaults give way.
  admob->Configure(slow);  // ignored now
  bool ready = false;
  admob::Network::Initialize([&](const admob::InitializationStatus&) { ready = true; });
  Step();
  EXPECT_TRUE(ready);
  auto ad = LoadAd<admob::Rewarded>("ca-rv");
  ASSERT_TRUE(ad);
  std::vector<std::string> order;
  ad->events.OnAdFullScreenContentClosed.Add(this, [&] { order.push_back("closed"); });
  ad->Show([&](const admob::Reward&) { order.push_back("reward"); });
  // Just short of the one second after which the ad closes by itself; the next 0.1 s crosses it,
  // and the reward must come before the close.
  RunFor(0.95);
  EXPECT_TRUE(order.empty());
  RunFor(0.1);
  EXPECT_EQ(order, (std::vector<std::string>{"reward", "closed"}));
}

TEST_F(SimulationTest, ScriptedCloseEarlyAndFailShowAffectOnlyTheNextShow) {
  admob->ForceRunnerDefaults();
  admob->CloseNextRewardedEarly();
  int rewards = 0, closed = 0, failed = 0;
  // Handlers belong to one ad object, so each new ad has to be watched afresh, while the counters
  // run on across all three.
  auto watch = [&](admob::Rewarded& ad) {
    ad.events.OnAdFullScreenContentClosed.Add(this, [&] { ++closed; });
    ad.OnAdFullScreenContentFailed.Add(this, [&](const admob::AdError&) { ++failed; });
  };
  auto first = LoadAd<admob::Rewarded>("ca-rv");
  watch(*first);
  first->Show([&](const admob::Reward&) { ++rewards; });
  // Longer than the one second a normal show takes, so a reward that was merely late would be
  // noticed.
  RunFor(1.5);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(rewards, 0);

  // Set before the load: the script waits for the next rewarded show, not for the next ad to fill.
  admob->FailNextShow(AdFormat::Rewarded);
  auto second = LoadAd<admob::Rewarded>("ca-rv");
  watch(*second);
  second->Show([&](const admob::Reward&) { ++rewards; });
  Step();
  EXPECT_EQ(failed, 1);

  auto third = LoadAd<admob::Rewarded>("ca-rv");
  watch(*third);
  third->Show([&](const admob::Reward&) { ++rewards; });
  // The third ad runs its normal second, which shows that both scripts were used up.
  RunFor(1.1);
  EXPECT_EQ(rewards, 1);
  // The first and third ads closed; the second failed to show and so had nothing to close.
  EXPECT_EQ(closed, 2);
}

TEST_F(SimulationTest, NativeAdCarriesTheTestAssets) {
  // Held for the whole wait, since a loader that has been let go gets no events.
  auto loader = admob::NativeLoader::Builder("ca-n").ForNativeAd().Build();
  std::shared_ptr<admob::NativeAd> ad;
  loader->OnNativeAdLoaded.Add(this, [&](std::shared_ptr<admob::NativeAd> a) { ad = a; });
  loader->LoadAd(admob::Request());
  RunFor(0.55);
  ASSERT_TRUE(ad);
  EXPECT_EQ(ad->GetIconTexture(), "ads/native_icon");
  EXPECT_EQ(ad->GetAdChoicesLogoTexture(), "ads/adchoices");
  EXPECT_EQ(ad->GetImageTextures(), std::vector<std::string>{"ads/native_image"});
  // The texts are merely required to exist, so their wording may change, while the texture ids
  // above are fixed.
  EXPECT_FALSE(ad->GetHeadlineText().empty());
  EXPECT_FALSE(ad->GetCallToActionText().empty());
}

}  // namespace
}  // namespace sd::sdk
