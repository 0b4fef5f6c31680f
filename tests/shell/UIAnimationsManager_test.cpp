// The appear effect: its timeline, eases by name, spins, fades, real-time mode and loops.
#include "shell/UIAnimationsManager.h"

#include <gtest/gtest.h>

#include "platform/engine/Tween.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

namespace sd {
namespace {

// The tests drive the appear effect frame by frame: activating the panel puts the elements in
// their start state at once, then reveals them one after another while each grows, spins or fades.
// Make() builds the panel inactive, so a test can set the effect's fields before SetActive(true)
// starts it with them. The clock is then advanced with Step() or RunFor(), and the state is read
// from the elements themselves.
class AppearTest : public test::EngineFixture {
 protected:
  GameObject* panel = nullptr;
  UIAnimationsManager* fx = nullptr;
  std::vector<GameObject*> items;
  GameObject* extra = nullptr;

  // An inactive panel with `n` revealed elements (each with an image) and one element of the second list.
  void Make(int n) {
    panel = Add("Panel", nullptr, false);
    fx = panel->AddComponent<UIAnimationsManager>();
    for (int i = 0; i < n; ++i) {
      auto* item = Add("Item" + std::to_string(i), panel);
      item->AddComponent<Image>()->color = Color{0.2f, 0.4f, 0.6f, 1};
      items.push_back(item);
    }
    extra = Add("Close", panel);
    fx->scaleAbleItems = items;
    fx->nonScaleAbleItems = {extra};
  }
  // Game time (since `start`) of the first frame each predicate holds.
  std::vector<double> FirstTimes(const std::vector<std::function<bool()>>& preds, double seconds, double start) {
    // -1 marks a condition that has not held yet; once a time is stored, later frames leave it
    // alone.
    std::vector<double> at(preds.size(), -1);
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      Step();
      for (size_t i = 0; i < preds.size(); ++i)
        if (at[i] < 0 && preds[i]()) at[i] = Now() - start;
    }
    return at;
  }
};

TEST_F(AppearTest, ThreeElementsWithDefaultsAppearOnTheirTimeline) {
  Make(3);
  panel->SetActive(true);
  const double start = Now();
  // At once: all three at scale 0, the first shown, the others hidden; the second list hidden.
  for (auto* it : items) EXPECT_EQ(it->localScale, Vec3::Zero());
  EXPECT_TRUE(items[0]->activeSelf());
  EXPECT_FALSE(items[1]->activeSelf());
  EXPECT_FALSE(items[2]->activeSelf());
  EXPECT_FALSE(extra->activeSelf());

  // Each call returns a predicate holding its own copy of the pointer, which FirstTimes can
  // evaluate on every frame.
  auto shown = [](GameObject* o) { return [o] { return o->activeSelf(); }; };
  auto grown = [](GameObject* o) { return [o] { return o->localScale == Vec3::One(); }; };
  auto at = FirstTimes({shown(items[1]), shown(items[2]), shown(extra), grown(items[0]), grown(items[1]),
                        grown(items[2])},
                       3, start);
  const double frame = 1.0 / 60;
  // Reveals are 0.3 s apart and growth takes 1 s from each reveal, so the third element is full
  // size at 0.6 + 1.0 = 1.6 s. The second list appears at 3 × 0.3 = 0.9 s, while the elements are
  // still growing.
  EXPECT_NEAR(at[0], 0.3, frame);
  EXPECT_NEAR(at[1], 0.6, frame);
  EXPECT_NEAR(at[2], 0.9, frame);
  EXPECT_NEAR(at[3], 1.0, frame);
  EXPECT_NEAR(at[4], 1.3, 2 * frame);
  EXPECT_NEAR(at[5], 1.6, 2 * frame);
}

TEST_F(AppearTest, ScaleTweenTakesTheEaseByNameAndFromToScales) {
  Make(1);
  fx->scaleType = ScaleType::easeOutBack;
  fx->fromTo = true;
  fx->scaleFrom = {0.5f, 0.5f, 0.5f};
  fx->scaleTo = {2, 2, 2};
  panel->SetActive(true);
  EXPECT_EQ(items[0]->localScale, (Vec3{0.5f, 0.5f, 0.5f}));
  // The overshoot is over by the final frame, so the largest scale has to be tracked along the
  // way.
  float peak = 0;
  for (int f = 0; f < 90; ++f) {
    Step();
    peak = std::max(peak, items[0]->localScale.x);
  }
  EXPECT_GT(peak, 2.0f);  // easeOutBack overshoots its end...
  EXPECT_EQ(items[0]->localScale, (Vec3{2, 2, 2}));  // ...and lands on it
}

TEST_F(AppearTest, SpinsAboutTheChosenAxisToTwiceSevenTwentyDegreesPerRotation) {
  struct Case {
    AnimationType type;
    Vec3 end;
  };
  for (auto c : std::vector<Case>{{AnimationType::secondAnimType, {1440, 0, 0}},
                                  {AnimationType::thirdAnimType, {0, 1440, 0}},
                                  {AnimationType::forthAnimType, {0, 0, 1440}},
                                  {AnimationType::firstAnimType, {0, 0, 0}}}) {
    // Make() appends to this list, so without the clear the next panel would also be given the
    // destroyed element of the previous case.
    items.clear();
    Make(1);
    fx->animationType = c.type;
    panel->SetActive(true);
    RunFor(1.2);
    EXPECT_EQ(items[0]->localEulerAngles, c.end) << static_cast<int>(c.type);
    GameObject::Destroy(panel);
    Step();
  }
}

// The 120 steps of 1/30 s last 4 s in all, twice the appearTime of 2. The first step adds 1/120 of
// alpha and turns the tint white; after 2 s, 60 steps give 0.5, and one step before 4 s the alpha
// is still below 1.
TEST_F(AppearTest, FadeWithAppearTimeTwoTakesOneHundredTwentyStepsOfAThirtieth) {
  Make(1);
  fx->alphaChange = true;
  fx->appearTime = 2;
  panel->SetActive(true);
  auto* image = items[0]->GetComponent<Image>();
  EXPECT_EQ(image->color.a, 0.0f);
  EXPECT_FLOAT_EQ(image->color.r, 0.2f);  // colour kept until the first step
  RunFor(1.0 / 30 + 1e-9);
  EXPECT_NEAR(image->color.a, 1.0 / 120, 1e-4);
  EXPECT_EQ(image->color.r, 1.0f);
  RunFor(2.0 - 1.0 / 30);
  EXPECT_NEAR(image->color.a, 0.5, 0.01);
  RunFor(2.0 - 1.0 / 30);
  EXPECT_LT(image->color.a, 1.0f);
  RunFor(0.1);
  EXPECT_NEAR(image->color.a, 1.0, 1e-4);
}

// The step count scales with appearTime, so zero leaves the image fully transparent, not fully
// shown.
TEST_F(AppearTest, AppearTimeZeroMakesNoFadeStep) {
  Make(1);
  fx->alphaChange = true;
  fx->appearTime = 0;
  panel->SetActive(true);
  RunFor(1);
  EXPECT_EQ(items[0]->GetComponent<Image>()->color.a, 0.0f);
}

TEST_F(AppearTest, IgnoreTimeRevealsInRealTimeWhileTheGameIsPaused) {
  Make(2);
  fx->ignoreTime = true;
  Time::SetTimeScale(0);
  panel->SetActive(true);
  RunFor(0.3 + 1e-9);
  EXPECT_TRUE(items[1]->activeSelf());
  RunFor(1.0);
  EXPECT_EQ(items[0]->localScale, Vec3::One());
  // The time scale is set through a static call, not on this test's objects, so it is put back
  // before the test ends.
  Time::SetTimeScale(1);
}

TEST_F(AppearTest, LoopRestartsEveryLoopDelayWithTheElementsHiddenAnew) {
  Make(2);
  fx->inLoop = true;
  fx->loopDelay = 5;
  panel->SetActive(true);
  RunFor(4.9);
  EXPECT_TRUE(items[1]->activeSelf());
  EXPECT_TRUE(extra->activeSelf());
  // The restart lands within a frame or two of the fifth second: the second element hidden at scale 0 again.
  bool restarted = false;
  // Twelve frames are 0.2 s, enough to carry the clock from 4.9 s past the restart at 5 s.
  for (int f = 0; f < 12 && !restarted; ++f) {
    Step();
    restarted = !items[1]->activeSelf();
  }
  EXPECT_TRUE(restarted);
  EXPECT_EQ(items[1]->localScale, Vec3::Zero());
  EXPECT_NEAR(Now(), 5.0, 0.1);
  EXPECT_FALSE(extra->activeSelf());
  // One second covers the second list's wait of 2 × 0.3 = 0.6 s. The second element has then grown
  // for only about 0.7 s, so the scale is checked as above zero, not as full.
  RunFor(1.0);
  EXPECT_TRUE(extra->activeSelf());
  EXPECT_GT(items[1]->localScale.x, 0.0f);
}

TEST_F(AppearTest, RefreshRestartsAtTheNextFrameAndBecomingActiveAgainToo) {
  Make(2);
  panel->SetActive(true);
  RunFor(2);
  fx->reFresh = true;
  Step();
  EXPECT_FALSE(fx->reFresh);
  EXPECT_FALSE(items[1]->activeSelf());
  EXPECT_FALSE(extra->activeSelf());
  RunFor(2);
  // No frame runs between activation and the checks, so the hidden start state must be applied
  // within SetActive(true) itself.
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(items[1]->localScale, Vec3::Zero());
  EXPECT_FALSE(items[1]->activeSelf());
}

TEST_F(AppearTest, UnsetEntryIsSkippedWithoutAWait) {
  Make(2);
  // If the null entry cost a wait, the last element would appear at 0.6 s, not at the 0.3 s
  // checked here.
  fx->scaleAbleItems = {items[0], nullptr, items[1]};
  panel->SetActive(true);
  RunFor(0.3 + 1e-9);
  EXPECT_TRUE(items[1]->activeSelf());
}

}  // namespace
}  // namespace sd
