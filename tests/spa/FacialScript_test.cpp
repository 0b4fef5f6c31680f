// The spa controller: the first step at start, the hand-over from one tool to the next on every finished
// step, the repeatable last step with its Next button, and the ways out through the loading bar.
#include "spa/FacialScript.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Tween.h"
#include "spa/SpaTestScene.h"

namespace sd {
namespace {

class FacialScriptTest : public test::SpaTest {
 protected:
  // Runs after the base fixture has opened "Test" and replaces its build list, so both scenes the
  // spa can leave for are ones the engine can open.
  FacialScriptTest() { engine->scenes().SetBuildList({"Test", "ModeSelection", "CasualMode"}); }

  std::string SceneName() const { return engine->scenes().ActiveSceneName(); }

  // Runs `leave`, then frames until another scene is open; returns its name and the seconds it took.
  std::pair<std::string, double> Leave(const std::function<void()>& leave) {
    // One frame first, so the controller has started before it is asked to leave, and the clock is
    // read after that frame.
    Step();
    const double t0 = Now();
    leave();
    EXPECT_TRUE(loading->activeSelf()) << "the loading panel shows at once";
    EXPECT_EQ(fill->fillAmount, 0);
    // Ten seconds is only a cap. If the scene never changes, the returned name is still "Test" and
    // the caller's scene check fails.
    RunUntil([&] { return SceneName() != "Test"; }, 10);
    return {SceneName(), Now() - t0};
  }
};

TEST_F(FacialScriptTest, StartsAtTheFirstStepWithTheMaskShownAndThePuffGlidingIn) {
  spa->actionType = ActionType::WashBlue;  // whatever the data says, the spa starts at the first step
  Step();
  EXPECT_TRUE(GameManager::Instance().Initialized) << "the load guard ran";
  EXPECT_EQ(spa->actionType, ActionType::applyGreenMask);
  EXPECT_TRUE(Layer("GreenMask")->activeSelf());
  // Brackets the puff's entrance: still hidden after 0.45 s, shown by 0.55 s. Its x is then above
  // 900, so it has barely left the 1000 the fixture parks it at, and one more second brings it
  // home.
  RunFor(0.45);
  EXPECT_FALSE(Tool("Puff")->activeSelf());
  RunFor(0.1);
  EXPECT_TRUE(Tool("Puff")->activeSelf());
  EXPECT_GT(Tool("Puff")->anchoredPosition().x, 900);
  RunFor(1.0);
  EXPECT_EQ(Tool("Puff")->anchoredPosition(), FacialScript::kToolHome);
  for (const char* other : {"Shower", "Towel", "Brush", "ShowerTwo", "TowelTwo"}) EXPECT_FALSE(Tool(other)->activeSelf());
}

TEST_F(FacialScriptTest, EachFinishedStepSendsItsToolOffAndBringsInTheNext) {
  struct Hand {
    ActionType after;
    const char* used;
    const char* next;
    const char* layerShown;  // nullptr: the towel steps show none
  };
  // The rows form a chain on one running controller, so their order matters: each row's `next` is
  // the following row's `used`. Six steps give five hand-overs.
  const Hand kHands[] = {
      {ActionType::WashGreen, "Puff", "Shower", "WaterLayer"},
      {ActionType::DryGreen, "Shower", "Towel", nullptr},
      {ActionType::applyBlueMask, "Towel", "Brush", "BlueMask"},
      {ActionType::WashBlue, "Brush", "ShowerTwo", "WaterLayer"},
      {ActionType::TowelDry, "ShowerTwo", "TowelTwo", nullptr},
  };
  Step();
  // Lets the puff finish its entrance, so the first row sends it off from its home position.
  RunFor(1.6);
  for (const Hand& h : kHands) {
    SCOPED_TRACE(h.used);
    // WaterLayer serves two rows and is still on from the first. Hiding it here makes the later
    // check prove that this call showed it.
    if (h.layerShown) Layer(h.layerShown)->SetActive(false);
    // Taken before each call because the recorded plays pile up over the rows; only the difference
    // belongs to this step.
    const int chimes = Plays("taskkSfx");
    spa->TaskDone();
    EXPECT_EQ(spa->actionType, h.after);
    EXPECT_EQ(Plays("taskkSfx"), chimes + 1);
    EXPECT_TRUE(particle->isPlaying());
    if (h.layerShown) {
      EXPECT_TRUE(Layer(h.layerShown)->activeSelf()) << "shown at once";
    }
    EXPECT_FALSE(next->activeSelf());

    RunFor(0.5);  // half way off, linearly
    EXPECT_TRUE(Tool(h.used)->activeSelf());
    EXPECT_NEAR(Tool(h.used)->anchoredPosition().x, -500, 20);
    EXPECT_FALSE(Tool(h.next)->activeSelf());
    RunFor(0.55);  // the switch: the used tool hides, the next one shows
    EXPECT_FALSE(Tool(h.used)->activeSelf());
    EXPECT_TRUE(Tool(h.next)->activeSelf());
    RunFor(1.0);
    EXPECT_EQ(Tool(h.next)->anchoredPosition(), FacialScript::kToolHome);
    EXPECT_EQ(Tool(h.used)->anchoredPosition(), FacialScript::kToolHome) << "hidden, it went back too";
  }
  // The appear sound goes with the Next button, which none of the five hand-overs shows.
  EXPECT_EQ(Plays("AppearSfx"), 0);
}

TEST_F(FacialScriptTest, TheLastStepShowsNextAndRepeatsOnEveryCall) {
  Step();
  // Set after the first frame, since starting puts the step back to the first one.
  spa->actionType = ActionType::TowelDry;
  // No hand-over brought the last towel in, so it is shown and placed at home by hand.
  Tool("TowelTwo")->SetActive(true);
  Tool("TowelTwo")->SetAnchoredPosition(FacialScript::kToolHome);
  spa->TaskDone();
  EXPECT_TRUE(next->activeSelf());
  EXPECT_EQ(Plays("AppearSfx"), 1);
  EXPECT_EQ(Plays("taskkSfx"), 1);
  EXPECT_EQ(spa->actionType, ActionType::TowelDry);
  RunFor(0.5);
  EXPECT_NEAR(Tool("TowelTwo")->anchoredPosition().x, -500, 20);
  RunFor(0.55);
  EXPECT_FALSE(Tool("TowelTwo")->activeSelf());
  // Needed for the second call below: with the first burst over, a playing effect can only come
  // from a new one.
  EXPECT_FALSE(particle->isPlaying()) << "the first burst is over";

  spa->TaskDone();
  EXPECT_TRUE(particle->isPlaying());
  EXPECT_EQ(Plays("taskkSfx"), 2);
  EXPECT_EQ(Plays("AppearSfx"), 2);
  EXPECT_TRUE(next->activeSelf());
  EXPECT_EQ(spa->actionType, ActionType::TowelDry);
  EXPECT_TRUE(Tweens::Get().IsTweening(Tool("TowelTwo"))) << "sent off again";
}

TEST_F(FacialScriptTest, NextOpensTheChosenModeAfterTheFourSecondBar) {
  GameManager::Instance().modeName = "CasualMode";
  auto [scene, seconds] = Leave([&] { spa->Next(); });
  EXPECT_EQ(scene, "CasualMode");
  // The 0.05 s tolerance is three frames of 1/60 s either way.
  EXPECT_NEAR(seconds, 4.1, 0.05);
  EXPECT_EQ(Plays("BtnSfx"), 1);
}

TEST_F(FacialScriptTest, NextWithoutAChosenModeGoesToModeSelection) {
  GameManager::Instance().modeName.clear();
  auto [scene, seconds] = Leave([&] { spa->Next(); });
  EXPECT_EQ(scene, "ModeSelection");
  // Both log checks together show that the empty name was caught before loading, rather than tried
  // as a scene and refused.
  EXPECT_TRUE(Logged("no outfit mode chosen"));
  EXPECT_FALSE(Logged("not in the build list"));
}

TEST_F(FacialScriptTest, BackGoesToModeSelection) {
  // A mode is chosen on purpose: with an empty name, Next would reach the same scene, and the test
  // could not show that Back ignores the choice.
  GameManager::Instance().modeName = "CasualMode";
  auto [scene, seconds] = Leave([&] { spa->Back(); });
  EXPECT_EQ(scene, "ModeSelection");
  EXPECT_NEAR(seconds, 4.1, 0.05);
  EXPECT_EQ(Plays("BtnSfx"), 1);
}

TEST_F(FacialScriptTest, TheFirstControllerStaysRegisteredUntilItGoes) {
  EXPECT_EQ(FacialScript::Instance(), spa);
  auto* second = Add("Second")->AddComponent<FacialScript>();
  EXPECT_EQ(FacialScript::Instance(), spa);
  GameObject::Destroy(second->gameObject());
  Step();
  // The second controller's removal must not clear a registration that belongs to the first; only
  // the first one's own removal does, as checked below.
  EXPECT_EQ(FacialScript::Instance(), spa);
  GameObject::Destroy(spa->gameObject());
  Step();
  EXPECT_EQ(FacialScript::Instance(), nullptr);
}

TEST_F(FacialScriptTest, AControllerWithNothingSetRunsEveryStepQuietly) {
  GameObject::Destroy(spa->gameObject());
  Step();
  auto* bare = Add("Bare")->AddComponent<FacialScript>();
  Step();
  // Calls one to five walk from the first step to TowelDry, and calls six and seven repeat it.
  // That gives seven chimes but only two appear sounds. The sounds still play because the audio
  // holder is a separate object from the removed controller.
  for (int i = 0; i < 7; ++i) bare->TaskDone();
  // Gives the delayed parts of the steps time to run with every field unset.
  RunFor(2.2);
  EXPECT_EQ(bare->actionType, ActionType::TowelDry);
  EXPECT_EQ(Plays("taskkSfx"), 7);
  EXPECT_EQ(Plays("AppearSfx"), 2);
  // A value outside the known steps must be logged and left as it is, not moved on to some other
  // step.
  bare->actionType = static_cast<ActionType>(9);
  bare->TaskDone();
  EXPECT_EQ(static_cast<int>(bare->actionType), 9);
  EXPECT_TRUE(Logged("unknown step 9"));
}

}  // namespace
}  // namespace sd
