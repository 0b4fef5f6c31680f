// Tweens: eases, loop types, overshoot, time scale, delay, cancel, every property.

#include "platform/engine/Tween.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

namespace sd::test {
namespace {

// An ease is covered by the endpoint and name checks only if it is listed here.
constexpr Ease kAllEases[] = {Ease::linear,        Ease::easeOutBack,    Ease::easeInBack,   Ease::easeInBounce,
                              Ease::easeOutBounce, Ease::easeOutElastic, Ease::easeInElastic};

// The comparison is exact on purpose: a tween multiplies by this value, and a rounding error at 1
// would leave the object just short of its target.
TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (Ease e : kAllEases) {
    EXPECT_EQ(EaseValue(e, 0), 0.0f) << EaseName(e);
    EXPECT_EQ(EaseValue(e, 1), 1.0f) << EaseName(e);
    EXPECT_EQ(EaseFromName(EaseName(e)), e);
  }
  // An unknown name falls back to linear instead of failing.
  EXPECT_EQ(EaseFromName("easeSideways"), Ease::linear);
}

TEST(TweenEase, MidpointsFollowThePennerFormulas) {
  struct Case {
    Ease e;
    float t, value;
  };
  // Each in and out pair mirrors the other, in(t) = 1 - out(1 - t), so the values at 0.5 add up to
  // 1: 0.765625 + 0.234375 for bounce. The bounce points at 0.5 and 0.9 fall on different arcs of
  // the curve.
  const Case cases[] = {
      {Ease::linear, 0.25f, 0.25f},
      {Ease::easeOutBack, 0.5f, 1.0876975f},
      {Ease::easeInBack, 0.5f, -0.0876975f},
      {Ease::easeOutBounce, 0.5f, 0.765625f},
      {Ease::easeInBounce, 0.5f, 0.234375f},
      {Ease::easeOutBounce, 0.9f, 0.988125f},
      {Ease::easeOutElastic, 0.5f, 1.015625f},
      {Ease::easeInElastic, 0.5f, -0.015625f},
  };
  for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.e, c.t), c.value, 1e-5) << EaseName(c.e) << " at " << c.t;
}

// Each test gets a fresh target whose x starts at 0, so a move to 100 makes x read as the
// percentage done.
class TweenRun : public EngineFixture {
 protected:
  GameObject* obj = nullptr;
  void SetUp() override { obj = Add("Target"); }
  float X() const { return obj->localPosition.x; }
};

TEST_F(TweenRun, MovesOverItsTimeAndLandsExactlyOnTheTarget) {
  TweenId id = Tweens::Get().MoveLocal(obj, {100, -50, 0}, 1.0f);
  EXPECT_TRUE(Tweens::Get().IsRunning(id));
  EXPECT_TRUE(Tweens::Get().IsTweening(obj));
  RunFor(0.5);
  EXPECT_NEAR(X(), 50, 1e-3);
  EXPECT_NEAR(obj->localPosition.y, -25, 1e-3);
  RunFor(0.5);
  // Exact, unlike the midpoint checks: the last step has to land on the target itself. Finished
  // tweens are also removed, so the count returns to zero.
  EXPECT_EQ(obj->localPosition, (Vec3{100, -50, 0}));
  EXPECT_FALSE(Tweens::Get().IsRunning(id));
  EXPECT_EQ(Tweens::Get().Count(), 0u);
}

TEST_F(TweenRun, LoopTypes) {
  struct Case {
    LoopType type;
    int loops;
    // Times must rise within a case, because the loop below only steps the clock forward.
    std::vector<std::pair<double, float>> checks;  // (seconds since start, x)
    bool runsOn;                                   // still running at the last check
  };
  // With type none the loop count has no effect and one pass is made. For pingPong, odd passes
  // counted from 0 run backwards: 1.25 s is a quarter of the way back, at 75, and 11.5 s is
  // halfway back in pass 11, at 50. Incremental shifts each pass by the full distance, so 1.5 s
  // lies halfway between 100 and 200.
  const Case cases[] = {
      {LoopType::none, 3, {{0.5, 50}, {1.0, 100}, {1.5, 100}}, false},
      {LoopType::restart, 2, {{0.5, 50}, {1.5, 50}, {2.0, 100}}, false},
      {LoopType::pingPong, 2, {{0.5, 50}, {1.25, 75}, {2.0, 0}}, false},
      {LoopType::pingPong, 3, {{1.75, 25}, {3.0, 100}}, false},
      {LoopType::incremental, 2, {{0.5, 50}, {1.5, 150}, {2.0, 200}}, false},
      {LoopType::pingPong, -1, {{10.25, 25}, {11.5, 50}}, true},
  };
  for (const Case& c : cases) {
    obj->localPosition = {};
    // Drops whatever the previous case left behind, so that two tweens never drive the same
    // object.
    Tweens::Get().Clear();
    TweenId id = Tweens::Get().MoveLocal(obj, {100, 0, 0}, 1.0f, {.loopType = c.type, .loops = c.loops});
    const int64_t start = engine->clock().realTicks();
    for (auto [at, x] : c.checks) {
      while (engine->clock().realTicks() - start < SecondsToTicks(at)) Step();
      EXPECT_NEAR(X(), x, 1e-3) << "loop " << static_cast<int>(c.type) << " x" << c.loops << " at " << at;
    }
    EXPECT_EQ(Tweens::Get().IsRunning(id), c.runsOn);
  }
}

// At 0.3 s the second pass is 0.05 / 0.25 = 0.2 done, which gives 20 for restart and 100 - 20 = 80
// for pingPong. Beginning each pass at zero on the frame that crosses over would lose that 0.05 s.
TEST_F(TweenRun, OvershootCarriesIntoTheNextLoop) {
  backend.frameTicks = SecondsToTicks(0.1);  // frames that do not divide the pass
  Tweens::Get().MoveLocal(obj, {100, 0, 0}, 0.25f, {.loopType = LoopType::restart, .loops = -1});
  GameObject* other = Add("Other");
  Tweens::Get().MoveLocal(other, {100, 0, 0}, 0.25f, {.loopType = LoopType::pingPong, .loops = -1});
  Step(3);  // 0.3 s: 0.05 s into the second pass
  EXPECT_NEAR(X(), 20, 1e-3);
  EXPECT_NEAR(other->localPosition.x, 80, 1e-3);
  Step(2);  // 0.5 s: exactly at the end of the second pass
  // The end of a pass in an endless restart loop already counts as the start of the next, so x is
  // 0 and not 100.
  EXPECT_NEAR(X(), 0, 1e-3);
  EXPECT_NEAR(other->localPosition.x, 0, 1e-3);
}

// With game time stopped only the real-time tween advances. At scale 2 half a real second is one
// game second, enough for the other to finish its whole move.
TEST_F(TweenRun, IgnoreTimeScaleRunsOnRealTime) {
  Time::SetTimeScale(0);
  GameObject* other = Add("Other");
  Tweens::Get().MoveLocal(obj, {100, 0, 0}, 1.0f, {.ignoreTimeScale = true});
  Tweens::Get().MoveLocal(other, {100, 0, 0}, 1.0f);
  RunFor(1);
  EXPECT_EQ(X(), 100);
  EXPECT_EQ(other->localPosition.x, 0);
  Time::SetTimeScale(2);
  RunFor(0.5);
  EXPECT_EQ(other->localPosition.x, 100);
}

// The delay uses up the first 0.5 s, so at 1.0 s the move is half done between 40 and 100, at 70.
// A start read when the tween was created would give 50.
TEST_F(TweenRun, DelayHoldsAndTheStartIsReadWhenItBegins) {
  Tweens::Get().MoveLocal(obj, {100, 0, 0}, 1.0f, {.delay = 0.5f});
  RunFor(0.25);
  EXPECT_EQ(X(), 0);
  obj->localPosition.x = 40;  // moved during the delay: the tween starts from here
  RunFor(0.25);
  EXPECT_EQ(X(), 40);
  RunFor(0.5);
  EXPECT_NEAR(X(), 70, 1e-3);
  RunFor(0.5);
  EXPECT_EQ(X(), 100);
}

TEST_F(TweenRun, CancelStopsOrCompletesAndDestroyForgets) {
  GameObject* other = Add("Other");
  Tweens::Get().MoveLocal(obj, {100, 0, 0}, 1.0f);
  Tweens::Get().Scale(obj, {3, 3, 1}, 1.0f);
  Tweens::Get().MoveLocal(other, {100, 0, 0}, 1.0f);
  RunFor(0.5);
  // The flag completes both tweens of the object, position and scale, by jumping to their targets.
  // The call without it, below, leaves the other object where it stands.
  Tweens::Get().Cancel(obj, true);
  EXPECT_EQ(X(), 100);
  EXPECT_EQ(obj->localScale, (Vec3{3, 3, 1}));
  EXPECT_FALSE(Tweens::Get().IsTweening(obj));
  Tweens::Get().Cancel(other);
  const float held = other->localPosition.x;
  RunFor(0.5);
  EXPECT_EQ(other->localPosition.x, held);

  TweenId id = Tweens::Get().MoveLocal(other, {0, 0, 0}, 1.0f);
  // The object goes at the end of the frame, so a Step is needed before its tween is dropped.
  GameObject::Destroy(other);
  Step();
  EXPECT_FALSE(Tweens::Get().IsRunning(id));
  EXPECT_EQ(Tweens::Get().Count(), 0u);
}

TEST_F(TweenRun, EveryPropertyReachesItsTarget) {
  GameObject* parent = Add("Parent");
  parent->localPosition = {200, 100, 0};
  parent->localScale = {2, 2, 1};
  GameObject* child = Add("Child", parent);
  child->anchor = {0, 0};
  Tweens& tw = Tweens::Get();
  // The target is in world space while the parent sits at (200, 100) with scale 2. Reaching -100
  // takes a local x of (-100 - 200) / 2 = -150.
  tw.MoveWorld(child, {-100, 300, 0}, 0.5f);
  tw.RotateLocal(obj, {0, 0, 180}, 0.5f);
  tw.Scale(obj, {0.5f, 2, 1}, 0.5f);
  GameObject* label = Add("Label", parent);
  label->anchor = {1, 1};
  tw.MoveAnchored(label, {-10, -20}, 0.5f);
  RunFor(0.25);
  EXPECT_NEAR(obj->localEulerAngles.z, 90, 1e-3);
  RunFor(0.25);
  EXPECT_NEAR(child->position().x, -100, 1e-3);
  EXPECT_NEAR(child->position().y, 300, 1e-3);
  EXPECT_NEAR(child->localPosition.x, -150, 1e-3);  // in the scaled parent's units
  // Values written directly must match exactly; those converted through the parent's transform are
  // compared with a tolerance.
  EXPECT_EQ(obj->localEulerAngles, (Vec3{0, 0, 180}));
  EXPECT_EQ(obj->localScale, (Vec3{0.5f, 2, 1}));
  EXPECT_NEAR(label->anchoredPosition().x, -10, 1e-3);
  EXPECT_NEAR(label->anchoredPosition().y, -20, 1e-3);
}

TEST_F(TweenRun, HandleSettersApplyBeforeTheFirstStep) {
  Tweens::Get().MoveLocal(obj, {100, 0, 0}, 1.0f).SetEase(Ease::easeOutBack);
  RunFor(0.5);
  // easeOutBack passes its target on the way: 100 times its midpoint of 1.0876975.
  EXPECT_NEAR(X(), 108.76975f, 1e-3);
  TweenId id = Tweens::Get().MoveLocal(obj, {0, 0, 0}, 0.1f).SetLoops(-1, LoopType::pingPong).SetDelay(0.2f);
  TweenOptions opt;
  // ASSERT stops the test if the tween is not found, as opt would then say nothing about it.
  ASSERT_TRUE(Tweens::Get().GetOptions(id, opt));
  EXPECT_EQ(opt.loops, -1);
  EXPECT_EQ(opt.loopType, LoopType::pingPong);
  EXPECT_FLOAT_EQ(opt.delay, 0.2f);
}

// A duration of zero must not end up as a division by zero: the first step sets the end value and
// removes the tween. A null object starts nothing and gives id 0.
TEST_F(TweenRun, ATweenWithNoTimeJumpsToItsEnd) {
  Tweens::Get().MoveLocal(obj, {7, 8, 9}, 0);
  Step();
  EXPECT_EQ(obj->localPosition, (Vec3{7, 8, 9}));
  EXPECT_EQ(Tweens::Get().Count(), 0u);
  EXPECT_EQ(TweenId(Tweens::Get().MoveLocal(nullptr, {}, 1)), 0u);
}

}  // namespace
}  // namespace sd::test
