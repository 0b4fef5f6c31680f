// App start: the consent screen, the splash, the shared loading bar, the scene event's place, and scene
// names the build lacks.
#include "shell/SceneFlow.h"

#include <gtest/gtest.h>

#include "analytics/GAManager.h"
#include "platform/engine/Screen.h"
#include "platform/sdk/analytics/AnalyticsSdk.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Image.h"
#include "shell/Concent.h"
#include "shell/ShellNames.h"
#include "shell/ShellTestHome.h"
#include "shell/Splash.h"
#include "support/EngineFixture.h"

namespace sd {
namespace {

class SceneFlowTest : public test::EngineFixture {
 protected:
  SceneFlowTest() {
    engine->scenes().SetBuildList({"Test", "Other", "Third", "Splash", "MyMainMenu"});
    AnalyticsSdk::Reset();
  }
  ~SceneFlowTest() override { AnalyticsSdk::Reset(); }
  testing::ShellTestHome home;
  std::string SceneName() const { return engine->scenes().ActiveSceneName(); }
};

TEST(LoadingBarStepTest, AddsFrameTimeOverTheFillTimeClamped) {
  EXPECT_FLOAT_EQ(LoadingBarStep(0, 0.5f, 2), 0.25f);
  EXPECT_FLOAT_EQ(LoadingBarStep(0.9f, 0.5f, 2), 1.0f);
  EXPECT_FLOAT_EQ(LoadingBarStep(0, 1.0f / 60, 4), 1.0f / 240);  // the × 0.25 screens
  EXPECT_FLOAT_EQ(LoadingBarStep(0.3f, 1.0f / 60, 0), 1.0f);     // no time: at once
  EXPECT_FLOAT_EQ(LoadingBarStep(0.3f, 0.0f, 0), 1.0f);
  EXPECT_FLOAT_EQ(LoadingBarStep(0.3f, 1.0f / 60, -2), 1.0f);
}

TEST_F(SceneFlowTest, LoadingBarShowsThePanelWaitsThenFillsAndOpensTheTarget) {
  GameObject* panel = Add("Loading", nullptr, false);
  auto* bar = Add("Bar", panel)->AddComponent<Image>();
  bar->fillAmount = 0.7f;
  auto* host = AddWith<Splash>("Host");  // any component can own the routine
  host->SetEnabled(false);
  host->StartCoroutine(
      LoadingBar({.panel = panel, .fillBar = bar, .firstWait = 0.1, .fillSeconds = 2, .target = "Other"}));
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(bar->fillAmount, 0.0f);
  Step(5);
  EXPECT_EQ(bar->fillAmount, 0.0f);  // still waiting out the 0.1 s
  RunFor(1.0);
  EXPECT_NEAR(bar->fillAmount, 0.5, 1.0 / 60);
  EXPECT_EQ(SceneName(), "Test");
  ASSERT_TRUE(RunUntil([&] { return SceneName() == "Other"; }, 2));
  EXPECT_NEAR(Now(), 0.1 + 2.0, 3.0 / 60);
}

TEST_F(SceneFlowTest, LoadingBarWorkRunsOnePieceAFrameInOrderBeforeTheTargetOpens) {
  // Two pieces of one step, then one of the next; the log says which piece ran on which frame. The steps stay
  // registered for the process (later tests' bars call them), so their state outlives this test.
  struct State {
    std::vector<std::pair<char, int>> done;
    int frame = 0, first = 2, second = 1;
  };
  auto st = std::make_shared<State>();
  AddLoadingBarWork(
      [st] { return st->first > 0 ? (st->done.emplace_back('a', st->frame), --st->first, true) : false; });
  AddLoadingBarWork(
      [st] { return st->second > 0 ? (st->done.emplace_back('b', st->frame), --st->second, true) : false; });
  auto* host = AddWith<Splash>("Host");
  host->SetEnabled(false);
  host->StartCoroutine(LoadingBar({.fillSeconds = 1, .target = "Other"}));
  ASSERT_TRUE(RunUntil([&] { return ++st->frame, SceneName() == "Other"; }, 3));
  ASSERT_EQ(st->done.size(), 3u);
  EXPECT_EQ(st->done[0].first, 'a');
  EXPECT_EQ(st->done[1].first, 'a');
  EXPECT_EQ(st->done[2].first, 'b');
  EXPECT_LT(st->done[0].second, st->done[1].second);
  EXPECT_LT(st->done[1].second, st->done[2].second);
}

TEST_F(SceneFlowTest, ZeroFillTimeFillsInOneStepAndOpensOnTheNextFrame) {
  auto* bar = Add("Bar")->AddComponent<Image>();
  auto* host = AddWith<Splash>("Host");
  host->SetEnabled(false);
  host->StartCoroutine(LoadingBar({.fillBar = bar, .fillSeconds = 0, .target = "Third"}));
  EXPECT_EQ(bar->fillAmount, 1.0f);
  EXPECT_EQ(SceneName(), "Test");
  Step();
  EXPECT_EQ(SceneName(), "Third");
}

TEST_F(SceneFlowTest, SceneNameTheBuildLacksIsLoggedOnceAndTheLoadingPanelGoesAgain) {
  GameObject* panel = Add("Loading", nullptr, false);
  auto* host = AddWith<Splash>("Host");
  host->SetEnabled(false);
  host->StartCoroutine(LoadingBar({.panel = panel, .fillSeconds = 0.05f, .target = "NoSuchScene"}));
  EXPECT_TRUE(panel->activeSelf());
  Step(10);
  EXPECT_EQ(SceneName(), "Test");
  EXPECT_FALSE(panel->activeSelf()) << "the screen stays usable";
  int lines = 0;
  for (const LogLine& line : Log::Captured()) lines += line.text.find("NoSuchScene") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(SceneFlowTest, LoadingPanelStaysUpWhileATakenLoadOpens) {
  // The panel of a load that goes through is not taken away first (no flash of the old screen).
  GameObject* panel = Add("Loading", nullptr, false);
  bool seenOff = false;
  SetSceneContent("Other", [&](Scene&) { seenOff = !panel->activeSelf(); });
  auto* host = AddWith<Splash>("Host");
  host->SetEnabled(false);
  host->StartCoroutine(LoadingBar({.panel = panel, .fillSeconds = 0, .target = "Other"}));
  Step(2);
  EXPECT_EQ(SceneName(), "Other");
  EXPECT_FALSE(seenOff);
}

TEST_F(SceneFlowTest, SplashSendsItsEventKeepsTheScreenAwakeAndOpensTheMenuAfterItsTime) {
  AddWith<GAManager>("GA");
  LoadAndStep("Splash");  // so the event names the splash scene and its build index
  GameObject* obj = Add("Splash", nullptr, false);
  auto* splash = obj->AddComponent<Splash>();
  splash->fillBar = Add("Bar", obj)->AddComponent<Image>();
  splash->TimeToLoad = 1.5f;
  splash->SceneName = Scenes::MyMainMenu;
  obj->SetActive(true);
  const double start = Now();
  Step();
  EXPECT_EQ(AnalyticsSdk::RecordedEvents(), std::vector<std::string>{"Scene:Splash3"});
  EXPECT_TRUE(Screen::keepAwake());
  ASSERT_TRUE(RunUntil([&] { return SceneName() == "MyMainMenu"; }, 3));
  EXPECT_NEAR(Now() - start, 1.5, 3.0 / 60);
  EXPECT_TRUE(backend.keepAwake);  // holds for the rest of the process
}

class ConcentTest : public SceneFlowTest {
 protected:
  Concent* consent = nullptr;
  GameObject* dialog = nullptr;
  // The consent screen of one launch: prefs as the file holds them, a fresh first scene.
  void Launch() {
    home.services().prefs->Reload();
    LoadAndStep("Test");
    GameObject* obj = Add("Concent", nullptr, false);
    dialog = Add("Dialog", obj, false);
    consent = obj->AddComponent<Concent>();
    consent->dialog = dialog;
    obj->SetActive(true);
    Step();  // Start (a launch that skips the dialog has opened the splash by the end of this frame)
  }
  Prefs& prefs() { return *home.services().prefs; }
};

TEST_F(ConcentTest, FirstLaunchShowsTheDialogAndNoAsksAgainNextTime) {
  Launch();
  EXPECT_TRUE(dialog->activeSelf());
  EXPECT_EQ(prefs().GetInt(PrefKeys::kIsFirstTime, -1), 0);
  consent->No();
  EXPECT_FALSE(dialog->activeSelf());
  Step();
  EXPECT_EQ(SceneName(), "Splash");
  EXPECT_FALSE(prefs().HasKey(PrefKeys::kMyAvatar));

  Launch();
  EXPECT_TRUE(dialog->activeSelf());
  EXPECT_EQ(SceneName(), "Test");
}

TEST_F(ConcentTest, YesStoresTheFourKeysAndLaterLaunchesSkipTheDialog) {
  Launch();
  consent->Yes();
  EXPECT_FALSE(dialog->activeSelf());
  Step();
  EXPECT_EQ(SceneName(), "Splash");

  // What reached the file, as the next launch reads it.
  Prefs reread(prefs().File());
  EXPECT_EQ(reread.GetInt(PrefKeys::kIsFirstTime, -1), 1);
  EXPECT_EQ(reread.GetInt(PrefKeys::kMyAvatar, -1), 0);
  EXPECT_EQ(reread.GetInt(PrefKeys::kTotalCoins, -1), 0);
  EXPECT_EQ(reread.GetString(PrefKeys::kMyName), "Player");

  // Straight to the splash on the first frame; the consent scene (and its dialog) are gone.
  Launch();
  EXPECT_EQ(SceneName(), "Splash");
}

TEST_F(ConcentTest, PrivacyLinkOpensThePageThroughTheLinkOpener) {
  Launch();
  consent->privacyPolicyUrl = "https://example.org/privacy";
  consent->PrivacyPolicy();
  auto& opened = static_cast<RecordingLinkOpener&>(LinkOpener::Get()).opened;
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});
  EXPECT_EQ(SceneName(), "Test");
}

}  // namespace
}  // namespace sd
