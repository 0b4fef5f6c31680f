// The spa tool: the layer table (opacity steps, limits, hiding, the two halves of a step), the last towel's
// own rule, vibration, and how the tool behaves under the finger (drawing order, hints, pulse, animation,
// home).
#include "spa/Drag.h"

#include <gtest/gtest.h>

#include "platform/engine/Tween.h"
#include "spa/SpaTestScene.h"

namespace sd {
namespace {

class DragTest : public test::SpaTest {
 protected:
  // A tool shown at its resting place and started.
  Drag* Ready(const std::string& name) {
    Tool(name)->SetAnchoredPosition(FacialScript::kToolHome);
    return ShowTool(name);
  }
};

// One row per tool and layer: what an entry does to the layer, and which half of the step passing the limit
// completes.
struct LayerCase {
  const char* tool;
  const char* layer;
  float start;
  float step;        // +0.1 built up, -0.1 wiped
  bool setsOne;      // the half that passing the limit sets
  bool hidesLayer;   // wiped below 0: hidden
};

const LayerCase kLayerCases[] = {
    {"Puff", "GreenMask", 0, +0.1f, true, false},      {"Puff", "DustLayer", 1, -0.1f, false, true},
    {"Shower", "WaterLayer", 0, +0.1f, true, false},   {"Shower", "GreenMask", 1, -0.1f, false, true},
    {"Towel", "WaterLayer", 1, -0.1f, true, true},     {"Towel", "Spots", 1, -0.1f, false, true},
    {"Brush", "BlueMask", 0, +0.1f, true, false},      {"Brush", "PinkLayer", 1, -0.1f, false, true},
    {"ShowerTwo", "WaterLayer", 0, +0.1f, true, false}, {"ShowerTwo", "BlueMask", 1, -0.1f, false, true},
};

TEST_F(DragTest, EachEntryStepsTheLayerAndTheTenthPassesTheLimit) {
  for (const LayerCase& c : kLayerCases) {
    SCOPED_TRACE(std::string(c.tool) + " into " + c.layer);
    Drag* d = Ready(c.tool);
    Layer(c.layer)->SetActive(true);
    layers[c.layer]->color = {0.2f, 0.5f, 0.7f, c.start};
    float expected = c.start;
    for (int i = 1; i <= 10; ++i) {
      Enter(d, c.layer);
      expected += c.step;  // single precision, as the game counts
      EXPECT_EQ(Alpha(c.layer), expected) << "entry " << i;
      const bool passed = i == 10;
      EXPECT_EQ(c.setsOne ? d->triggerOne : d->triggerTwo, passed) << "entry " << i;
      EXPECT_FALSE(c.setsOne ? d->triggerTwo : d->triggerOne);
      EXPECT_EQ(Layer(c.layer)->activeSelf(), !(passed && c.hidesLayer)) << "entry " << i;
    }
    // Written back with full red, green and blue.
    const Color col = layers[c.layer]->color;
    EXPECT_EQ((Color{col.r, col.g, col.b, 0}), (Color{1, 1, 1, 0}));
    // Not clamped: an eleventh entry keeps counting.
    if (Layer(c.layer)->activeSelf()) {
      Enter(d, c.layer);
      EXPECT_EQ(Alpha(c.layer), expected + c.step);
    }
    d->triggerOne = d->triggerTwo = false;
    Tool(c.tool)->SetActive(false);
  }
  EXPECT_EQ(spa->actionType, ActionType::applyGreenMask) << "no tool finished both halves";
}

TEST_F(DragTest, StepProgressIsTheMeanOfTheHalvesTheToolHas) {
  struct Case {
    const char* tool;
    std::vector<std::pair<const char*, int>> entries;  // layer, how many entries
    float progress;
  };
  const Case cases[] = {
      {"Puff", {}, 0},
      {"Puff", {{"GreenMask", 5}}, 0.25f},
      {"Puff", {{"GreenMask", 5}, {"DustLayer", 3}}, 0.4f},
      {"Puff", {{"GreenMask", 14}}, 0.5f},      // a half past its limit counts as done, never more
      {"Shower", {{"Spots", 4}}, 0},            // a layer it does not treat
      {"TowelTwo", {{"WaterLayer", 5}}, 0.5f},  // one half only: the water it dries
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    Drag* d = Ready(c.tool);
    for (const char* layer : {"WaterLayer", "GreenMask"}) Layer(layer)->SetActive(true);
    for (const auto& [layer, n] : c.entries) {
      if (std::string(c.tool) == "TowelTwo") layers[layer]->color.a = 1;
      Enter(d, layer, n);
    }
    EXPECT_NEAR(d->StepProgress(), c.progress, 1e-5);
    // Back to a fresh face for the next case.
    for (const LayerSpec& l : kLayers) {
      layers[l.name]->color.a = l.alpha;
      Layer(l.name)->SetActive(l.active);
    }
    d->triggerOne = d->triggerTwo = false;
    Tool(c.tool)->SetActive(false);
  }
}

TEST_F(DragTest, LayersAToolDoesNotTreatAreLeftAlone) {
  Drag* puff = Ready("Puff");
  Layer("WaterLayer")->SetActive(true);
  Layer("BlueMask")->SetActive(true);
  for (const char* layer : {"Spots", "PinkLayer", "WaterLayer", "BlueMask"}) Enter(puff, layer, 12);
  EXPECT_EQ(Alpha("Spots"), 1);
  EXPECT_EQ(Alpha("PinkLayer"), 1);
  EXPECT_EQ(Alpha("WaterLayer"), 0);
  EXPECT_EQ(Alpha("BlueMask"), 0);
  // The towel wipes nothing that it does not name either, and its name is matched exactly.
  Drag* towel = Ready("Towel");
  Enter(towel, "DustLayer", 3);
  EXPECT_EQ(Alpha("DustLayer"), 1);
  Tool("Towel")->name = "towel";
  Enter(towel, "Spots", 3);
  EXPECT_EQ(Alpha("Spots"), 1);
}

TEST_F(DragTest, TheStepFinishesOnTheEntryThatCompletesTheSecondHalfWhicheverComesLast) {
  struct Order {
    const char* first;
    const char* last;
  };
  for (Order o : {Order{"GreenMask", "DustLayer"}, Order{"DustLayer", "GreenMask"}}) {
    SCOPED_TRACE(std::string(o.first) + " first");
    spa->actionType = ActionType::applyGreenMask;
    layers["GreenMask"]->color = {1, 1, 1, 0};
    layers["DustLayer"]->color = {1, 1, 1, 1};
    Layer("GreenMask")->SetActive(true);
    Layer("DustLayer")->SetActive(true);
    Drag* puff = Ready("Puff");
    Enter(puff, o.first, 10);
    Enter(puff, o.last, 9);
    EXPECT_EQ(spa->actionType, ActionType::applyGreenMask) << "one half alone does not finish the step";
    const int before = Plays("taskkSfx");
    Enter(puff, o.last);
    EXPECT_EQ(spa->actionType, ActionType::WashGreen);
    EXPECT_EQ(Plays("taskkSfx"), before + 1);
    EXPECT_FALSE(puff->triggerOne);
    EXPECT_FALSE(puff->triggerTwo);
    RunFor(1.1);  // the puff is sent off and hidden
  }
}

TEST_F(DragTest, TheLastTowelFinishesOnEveryEntryBelowZeroAndLeavesTheWaterShown) {
  Drag* towel = Ready("TowelTwo");
  spa->actionType = ActionType::TowelDry;
  Layer("WaterLayer")->SetActive(true);
  layers["WaterLayer"]->color = {1, 1, 1, 1};
  Enter(towel, "WaterLayer", 9);
  EXPECT_EQ(Plays("taskkSfx"), 0);
  EXPECT_FALSE(next->activeSelf());
  Enter(towel, "WaterLayer");
  EXPECT_LT(Alpha("WaterLayer"), 0);
  EXPECT_EQ(Plays("taskkSfx"), 1);
  EXPECT_TRUE(towel->triggerTwo);
  EXPECT_FALSE(towel->triggerOne);
  EXPECT_TRUE(next->activeSelf());
  EXPECT_TRUE(Layer("WaterLayer")->activeSelf()) << "the last towel does not hide the water";
  // Each further entry (still below 0) repeats the last step.
  Enter(towel, "WaterLayer", 2);
  EXPECT_EQ(Plays("taskkSfx"), 3);
  EXPECT_EQ(Plays("AppearSfx"), 3);
  EXPECT_EQ(spa->actionType, ActionType::TowelDry);
}

TEST_F(DragTest, WithoutAControllerEntriesStillVibrateButChangeNothing) {
  Drag* puff = Ready("Puff");
  Layer("GreenMask")->SetActive(true);
  GameObject::Destroy(spa->gameObject());
  Step();
  ASSERT_EQ(FacialScript::Instance(), nullptr);
  Enter(puff, "GreenMask", 11);
  Enter(puff, "DustLayer", 11);
  EXPECT_EQ(Alpha("GreenMask"), 0);
  EXPECT_EQ(Alpha("DustLayer"), 1);
  EXPECT_FALSE(puff->triggerOne || puff->triggerTwo);
  EXPECT_EQ(haptics().vibrations, 22);
}

TEST_F(DragTest, VibratesOncePerEntryOnlyWhileTheSpaVibrationSettingIsOn) {
  struct Case {
    bool isVibration;
    bool Vibration;  // the main menu's switch: not what the spa reads
    int expected;
  };
  for (Case c : {Case{true, true, 3}, Case{true, false, 3}, Case{false, true, 0}, Case{false, false, 0}}) {
    SCOPED_TRACE(::testing::Message() << "isVibration " << c.isVibration << ", Vibration " << c.Vibration);
    SaveData::Instance().isVibration = c.isVibration;
    SaveData::Instance().Vibration = c.Vibration;
    haptics().vibrations = 0;
    Drag* puff = Ready("Puff");
    Enter(puff, "Spots", 3);
    EXPECT_EQ(haptics().vibrations, c.expected);
  }
  // A phone without a vibrator: nothing to call.
  DesktopHaptics none;
  Haptics::SetInstance(&none);
  SaveData::Instance().isVibration = true;
  haptics().vibrations = 0;
  Enter(tools["Puff"], "Spots", 2);
  Haptics::SetInstance(&haptics());
  EXPECT_EQ(haptics().vibrations, 0);
}

TEST_F(DragTest, HeldToolIsDrawnAboveTheFaceWithItsHeldHintsAndRestsBelowAgain) {
  Drag* d = Ready("Brush");
  GameObject* t = Tool("Brush");
  auto* pulse = t->GetComponent<ScalePingPong>();
  auto* anim = t->Find("Picture")->GetComponent<Animation>();
  EXPECT_TRUE(d->restPos);
  EXPECT_EQ(d->pingPong, pulse);
  EXPECT_EQ(d->m_Animator, anim);
  EXPECT_EQ(d->boxCollider, t->GetComponent<Collider2D>());
  EXPECT_EQ(d->boxColliders.size(), 6u + 6u) << "every area of the screen, hidden ones included";
  EXPECT_FALSE(anim->enabled());
  EXPECT_TRUE(d->MouseUpIndicator->activeSelf());

  const Vec2 home = Xy(t->position());
  backend.Press(Screen(home + Vec2(30, -20)));  // off centre: the grip is kept
  Step();
  std::vector<Image*> pictures;
  t->GetComponentsInChildren<Image>(pictures, true);
  ASSERT_EQ(pictures.size(), 3u);
  for (Image* p : pictures) EXPECT_EQ(p->sortingOrder, 20);
  EXPECT_FALSE(pulse->enabled());
  EXPECT_TRUE(d->MouseDownIndicator->activeSelf());
  EXPECT_FALSE(d->MouseUpIndicator->activeSelf());
  EXPECT_TRUE(anim->enabled());
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_TRUE(d->triggerParticles->isPlaying());
  EXPECT_EQ(Plays("Brush"), 1) << "the tool's own press sound";
  EXPECT_TRUE(d->isPosAssigned);
  EXPECT_EQ(d->InitialPosition, home);

  backend.MoveTo(Screen(home + Vec2(130, 380)));
  Step();
  EXPECT_EQ(Xy(t->position()), home + Vec2(100, 400)) << "follows the finger, keeping the grip";
  backend.MoveTo(Screen({-200, 50}));
  Step();
  EXPECT_EQ(Xy(t->position()), Vec2(-230, 70));

  audio->WaterSfx->Play();  // as the shower's press event does
  backend.Release(Screen({-200, 50}));
  Step();
  for (Image* p : pictures) EXPECT_EQ(p->sortingOrder, 10);
  EXPECT_EQ(Xy(t->position()), home) << "released anywhere, it goes home";
  EXPECT_TRUE(pulse->enabled());
  EXPECT_FALSE(d->MouseDownIndicator->activeSelf());
  EXPECT_TRUE(d->MouseUpIndicator->activeSelf());
  EXPECT_FALSE(anim->enabled());
  EXPECT_EQ(t->Find("Picture")->localEulerAngles.z, 0) << "rests in the clip's first pose";
  EXPECT_FALSE(d->triggerParticles->isPlaying());
  EXPECT_FALSE(audio->WaterSfx->isPlaying());
}

TEST_F(DragTest, HomeIsTakenAtTheFirstPressOnly) {
  Drag* d = Ready("Towel");
  GameObject* t = Tool("Towel");
  const Vec2 home = Xy(t->position());
  DragTool("Towel", {{0, 0}, {100, 100}});
  EXPECT_EQ(Xy(t->position()), home);
  // Moved elsewhere by something else, the tool still goes back to the first home.
  t->SetAnchoredPosition({-300, 150});
  DragTool("Towel", {{50, 0}});
  EXPECT_EQ(Xy(t->position()), home);
  EXPECT_EQ(d->InitialPosition, home);
}

TEST_F(DragTest, ToolCaughtWhileGlidingInStaysUnderTheFingerAndRestsAtItsRestingPlace) {
  Tool("Shower")->SetAnchoredPosition({300, 100});
  Tool("Shower")->SetActive(true);
  Tweens::Get().MoveAnchored(Tool("Shower"), FacialScript::kToolHome, 1);
  Step(20);  // a third of the way in
  GameObject* t = Tool("Shower");
  ASSERT_TRUE(Tweens::Get().IsTweening(t));
  const Vec2 grabbed = Xy(t->position()) + Vec2(30, -20);  // off its centre
  const Vec2 caughtAt = Xy(t->position());
  backend.Press(Screen(grabbed));
  Step();
  EXPECT_FALSE(Tweens::Get().IsTweening(t)) << "the glide no longer pulls it";
  EXPECT_EQ(Xy(t->position()), caughtAt) << "no jump under the finger";
  for (Vec2 move : {Vec2(0, 300), Vec2(-200, 450)}) {
    backend.MoveTo(Screen(grabbed + move));
    Step();
    EXPECT_EQ(Xy(t->position()), caughtAt + move) << "follows the finger at once, same grip";
  }
  backend.Release(Screen(grabbed));
  Step();
  EXPECT_EQ(t->anchoredPosition(), FacialScript::kToolHome) << "home is the resting place, not a point on the way";
}

TEST_F(DragTest, HidingAToolSendsItHomeAndSwitchesItsAreaAndHintsOff) {
  Drag* d = Ready("ShowerTwo");
  GameObject* t = Tool("ShowerTwo");
  const Vec2 home = Xy(t->position());
  DragTool("ShowerTwo", {{300, -500}});
  t->SetAnchoredPosition({-1000, 0});
  audio->WaterSfx->Play();
  t->SetActive(false);
  EXPECT_EQ(Xy(t->position()), home);
  EXPECT_FALSE(d->boxCollider->enabled());
  EXPECT_FALSE(d->MouseUpIndicator->activeSelf());
  EXPECT_FALSE(d->MouseDownIndicator->activeSelf());
  EXPECT_FALSE(d->MouseUpIndicator->GetComponent<Image>()->enabled());
  EXPECT_FALSE(audio->WaterSfx->isPlaying());
  // Shown again: area, pulse and hint pictures on, animation off.
  t->SetActive(true);
  EXPECT_TRUE(d->boxCollider->enabled());
  EXPECT_TRUE(d->pingPong->enabled());
  EXPECT_FALSE(d->m_Animator->enabled());
  EXPECT_TRUE(d->MouseUpIndicator->GetComponent<Image>()->enabled());
  EXPECT_TRUE(d->MouseDownIndicator->GetComponent<Image>()->enabled());
}

TEST_F(DragTest, ColliderManagerSwitchesEveryOtherAreaButItsOwn) {
  Drag* d = Ready("Puff");
  d->ColliderManager(false);
  for (Collider2D* c : d->boxColliders) EXPECT_EQ(c->enabled(), c == d->boxCollider);
  d->ColliderManager(true);
  for (Collider2D* c : d->boxColliders) EXPECT_TRUE(c->enabled());
}

// The real pointer and the real areas: every stroke in and out of the face is one entry per layer it
// crosses, so ten strokes of the puff finish the first step.
TEST_F(DragTest, TenStrokesOverTheFaceFinishTheFirstStep) {
  Step();  // the controller starts: the mask shows, the puff glides in
  RunFor(1.6);
  ASSERT_TRUE(Tool("Puff")->activeSelf());
  std::vector<Vec2> strokes;
  for (int i = 0; i < 9; ++i) {
    strokes.push_back({0, 0});
    strokes.push_back({0, -500});
  }
  DragTool("Puff", strokes);
  EXPECT_NEAR(Alpha("GreenMask"), 0.9f, 1e-5);
  EXPECT_NEAR(Alpha("DustLayer"), 0.1f, 1e-5);
  EXPECT_EQ(spa->actionType, ActionType::applyGreenMask);
  EXPECT_EQ(haptics().vibrations, 9 * 4) << "each stroke enters the mask, the dust, the spots and the redness";
  DragTool("Puff", {{0, 0}, {0, -500}});
  EXPECT_EQ(spa->actionType, ActionType::WashGreen);
  EXPECT_FALSE(Layer("DustLayer")->activeSelf());
}

}  // namespace
}  // namespace sd
