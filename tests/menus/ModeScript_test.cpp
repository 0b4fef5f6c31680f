// The versus intro: the player's avatar from the "MyAvatar" preference (first picture when absent or out of
// range) and her profile name, the versus animation's slide, shuffle and end, the rival handed on in memory
// (nothing saved), and Next / Home to scenes the build has; plus the small helper of the menu scenes (PanelSwitch).
#include "menus/ModeScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "analytics/GAManager.h"
#include "menus/MenusTestScene.h"
#include "menus/PanelSwitch.h"
#include "platform/engine/Tween.h"
#include "platform/sdk/analytics/AnalyticsSdk.h"
#include "platform/services/Prefs.h"
#include "platform/services/Random.h"
#include "shell/SaveData.h"
#include "shell/ShellNames.h"

namespace sd {
namespace {

// Fixture for the intro screen. Build makes the objects and Step lets the script start, so a test
// can set data or placeholder texts in between. The pointers below belong to the latest Build;
// screens from earlier rounds of a loop stay in the scene.
class ModeScriptTest : public test::MenusTest {
 protected:
  ModeScriptTest() {
    // Holds the start scene as well as the targets, because the Next and Home test returns to
    // "Test" between its cases.
    engine->scenes().SetBuildList({"Test", SceneNames::kCasualMode, SceneNames::kMyMainMenu, SceneNames::kModeSelection});
  }

  ModeScript* Build() {
    GameObject* canvas = Add("Canvas");
    vsPanel = Add("VsPanel", canvas);
    // Starts hidden because the tests take its activation as the signal that the versus animation
    // has ended.
    gamePlay = Add("GamePlay", canvas, false);
    loading = Add("Loading", canvas, false);
    intro = Add("ModeScript")->AddComponent<ModeScript>();
    intro->vSPanel = vsPanel;
    intro->gamePlay = gamePlay;
    intro->vSMyAv = NewImage("MyAvatar", vsPanel);
    intro->vSOppoAv = NewImage("OppoAvatar", vsPanel);
    // The two portraits start at mirrored points, away from the slide's targets, so reaching
    // kMyAvatarTo and kOppoAvatarTo proves that the animation moved them.
    intro->vSMyAv->gameObject()->SetAnchoredPosition({-820, 525});
    intro->vSOppoAv->gameObject()->SetAnchoredPosition({820, -525});
    intro->vSMyName = NewText("MyName", vsPanel);
    intro->vSOppoName = NewText("OppoName", vsPanel);
    intro->myAvatar = NewImage("MyAvatar", gamePlay);
    intro->oppoAvatar = NewImage("OppoAvatar", gamePlay);
    intro->myName = NewText("MyName", gamePlay);
    intro->oppoName = NewText("OppoName", gamePlay);
    intro->loading = loading;
    intro->fillBar = NewImage("Fill", loading);
    // This one second is the 1.0 in the 0.1 + 1.0 that the Next and Home test measures.
    intro->loadingTime = 1;
    // Twelve pictures make 0 to 11 the valid indexes, so 11 and 12 in the preference test sit on
    // either side of the upper limit.
    for (int i = 0; i < 12; ++i) intro->avatars.push_back({"avatar/" + std::to_string(i)});
    return intro;
  }

  ModeScript* intro = nullptr;
  GameObject *vsPanel = nullptr, *gamePlay = nullptr, *loading = nullptr;
};

TEST_F(ModeScriptTest, ShowsTheAvatarOfTheMyAvatarPreferenceOrTheFirstOne) {
  struct Case {
    bool present;
    int value;
    const char* shown;
  };
  const Case cases[] = {{false, 0, "avatar/0"}, {true, 5, "avatar/5"}, {true, 11, "avatar/11"},
                        {true, 12, "avatar/0"}, {true, -3, "avatar/0"}, {true, 1 << 30, "avatar/0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The preference outlives a round of this loop, so the absent case has to delete the key;
    // skipping the write would let an older value through.
    if (c.present) Prefs::Get().SetInt(PrefKeys::kMyAvatar, c.value);
    else Prefs::Get().DeleteKey(PrefKeys::kMyAvatar);
    Build();
    Step();
    EXPECT_EQ(intro->vSMyAv->sprite.id, c.shown);
    EXPECT_EQ(intro->myAvatar->sprite.id, c.shown);
  }
}

TEST_F(ModeScriptTest, CallsThePlayerByHerProfileNameOnBothPanels) {
  struct Case {
    const char* profile;
    const char* shown;
  };
  // A blank profile name shows as every other screen shows it.
  const Case cases[] = {{"Mia", "Mia"}, {"", "Player"}, {"   ", "Player"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    SaveData::Instance().PlayerName = c.profile;
    Build();
    // Placeholders go in before the first frame, so the test passes only if the script overwrites
    // both texts, for a blank profile name too.
    intro->vSMyName->text = "You";
    intro->myName->text = "You";
    Step();
    EXPECT_EQ(intro->vSMyName->text, c.shown);
    EXPECT_EQ(intro->myName->text, c.shown);
  }
}

TEST_F(ModeScriptTest, VersusAnimationSlidesShufflesAndEndsOnTheGamePlayPanel) {
  Build();
  Step();
  const Json fileBefore = SavedFile();  // the sound holder's load guard made it
  const double t0 = Now();
  intro->VSAnim();
  // A 0.1 s lead and a 0.8 s slide, plus one frame so that the last movement has been applied:
  // about 0.917 s in all.
  RunFor(0.1 + 0.8 + 1.0 / 60);
  EXPECT_EQ(intro->vSMyAv->gameObject()->anchoredPosition(), ModeScript::kMyAvatarTo);
  EXPECT_EQ(intro->vSOppoAv->gameObject()->anchoredPosition(), ModeScript::kOppoAvatarTo);
  EXPECT_TRUE(vsPanel->activeSelf());

  // The shuffle shows a new opponent every 0.2 s, then the result holds 2 s.
  std::set<std::string> shownNames;
  ASSERT_TRUE(RunUntil([&] {
    shownNames.insert(intro->vSOppoName->text);
    return gamePlay->activeSelf();
  }, 10));
  const double elapsed = Now() - t0;
  // The shuffle makes 5 to 29 changes. The shortest run is 0.1 + 1.5 + 1.0 + 2.0 = 4.6 s and the
  // longest 0.1 + 1.5 + 5.8 + 2.0 = 9.4 s, with a frame or two of tolerance. The 10 s limit above
  // has to stay beyond the longest run.
  EXPECT_GE(elapsed, 0.1 + 1.5 + 5 * 0.2 + 2.0 - 1.0 / 60);
  EXPECT_LE(elapsed, 0.1 + 1.5 + 29 * 0.2 + 2.0 + 2.0 / 60);
  EXPECT_FALSE(vsPanel->activeSelf());
  EXPECT_EQ(intro->oppoName->text, intro->oppoNames[static_cast<size_t>(intro->oppoNameNum)]);
  EXPECT_EQ(intro->oppoAvatar->sprite.id, "avatar/" + std::to_string(intro->oppoAvatarNum));
  EXPECT_EQ(intro->oppoName->text, intro->vSOppoName->text);
  // The rival drawn is the one the contest after Next shows; it is not saved, and no sound plays.
  EXPECT_EQ(SaveData::Instance().OpponentName, intro->oppoName->text);
  // The index is handed on with the name, so that the contest's picture and name belong to the
  // same rival.
  EXPECT_EQ(SaveData::Instance().OpponentIndex, intro->oppoAvatarNum);
  EXPECT_TRUE(backend.audio().records().empty());
  // Comparing the whole file with its state before the animation catches a save of any field, not
  // just the rival's.
  EXPECT_EQ(SavedFile(), fileBefore);
  EXPECT_FALSE(Prefs::Get().HasKey(PrefKeys::kMyAvatar));
}

TEST_F(ModeScriptTest, TheNameShownAtTheEndIsAlwaysOneOfTheFirstSeven) {
  std::set<std::string> endings;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    // A fixed seed per round makes a failing draw repeatable. Each Build brings a new hidden
    // gamePlay panel, so the wait below is for this round's animation.
    Random::Get().Seed(seed);
    Build();
    Step();
    intro->VSAnim();
    ASSERT_TRUE(RunUntil([&] { return gamePlay->activeSelf(); }, 10));
    endings.insert(intro->oppoName->text);
  }
  // The name list of the last screen built serves as the reference for all rounds. The search
  // covers its first seven entries, and getting the end of that range back means the name was not
  // found there.
  const auto& list = intro->oppoNames;
  for (const std::string& n : endings)
    EXPECT_NE(std::find(list.begin(), list.begin() + 7, n), list.begin() + 7) << n;
  EXPECT_EQ(endings.count("Maria"), 0u);
  // Guards against a draw that is stuck on one name, which would pass the checks above.
  EXPECT_GE(endings.size(), 4u);
}

TEST_F(ModeScriptTest, NextAndHomeOpenTheirScenesThroughTheLoadingBar) {
  struct Case {
    bool next;  // Next, else Home
    const char* target;
  };
  const Case cases[] = {{true, SceneNames::kCasualMode}, {false, SceneNames::kMyMainMenu}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    Build();
    Step();
    const double t0 = Now();
    if (c.next) intro->Next();
    else intro->Home();
    EXPECT_TRUE(loading->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return SceneName() == c.target; }, 3));
    // Measured from the call: 0.1 s before the bar runs, then the loadingTime of 1 s set in Build,
    // within three frames.
    EXPECT_NEAR(Now() - t0, 0.1 + 1.0, 3.0 / 60);
    EXPECT_TRUE(backend.audio().records().empty());
    // Returns to the start scene so that the second case builds its screen there and does not
    // begin in the first case's target.
    LoadAndStep("Test");
  }
}

// ---- the scenes' small helpers ----

class MenuHelpersTest : public test::MenusTest {};

TEST_F(MenuHelpersTest, PanelSwitchShowsAndHidesItsPanelOrItsOwnObject) {
  GameObject* panel = Add("Panel", nullptr, false);
  auto* sw = AddWith<PanelSwitch>("Close");
  sw->panel = panel;
  sw->Show();
  EXPECT_TRUE(panel->activeSelf());
  sw->Hide();
  EXPECT_FALSE(panel->activeSelf());
  // Show and Hide have each played one click. With clicks off the count must stay at 2, and with
  // no panel set Hide turns off the switch's own object.
  EXPECT_EQ(Plays("BtnSfx"), 2);
  sw->panel = nullptr;
  sw->clicks = false;
  sw->Hide();
  EXPECT_FALSE(sw->gameObject()->activeSelf());
  EXPECT_EQ(Plays("BtnSfx"), 2);
}

}  // namespace
}  // namespace sd
