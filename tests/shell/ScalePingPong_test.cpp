// The pulse: 90 % and back, at MoveSpeed along the straight line, with an optional real-time pause.
#include "shell/ScalePingPong.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace sd {
namespace {

class ScalePingPongTest : public test::EngineFixture {
 protected:
  ScalePingPong* Make(Vec3 scale, float speed) {
    GameObject* obj = Add("Button");
    obj->localScale = scale;
    auto* p = obj->AddComponent<ScalePingPong>();
    p->MoveSpeed = speed;
    return p;
  }
  // Frames until the scale equals `goal` exactly (at most `limit`), -1 when it never does.
  int FramesUntil(ScalePingPong* p, Vec3 goal, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (p->gameObject()->localScale == goal) return i;
    }
    return -1;
  }
};

TEST_F(ScalePingPongTest, SpeedZeroNeverChangesTheScale) {
  auto* p = Make({1.5f, 1.5f, 1}, 0);
  for (int i = 0; i < 300; ++i) {
    Step();
    ASSERT_EQ(p->gameObject()->localScale, (Vec3{1.5f, 1.5f, 1})) << "frame " << i;
  }
}

TEST_F(ScalePingPongTest, ShrinksToNinetyPercentAndGrowsBackForever) {
  auto* p = Make({1, 1, 1}, 0.5f);
  const Vec3 small{0.9f, 0.9f, 0.9f};
  // Each half is 0.1 × √3 / 0.5 ≈ 0.346 s: 21 frames of 1/60 s, landing exactly on the goal.
  EXPECT_EQ(FramesUntil(p, small), 21);
  EXPECT_TRUE(p->isUp);
  EXPECT_EQ(FramesUntil(p, Vec3::One()), 21);
  EXPECT_FALSE(p->isUp);
  EXPECT_EQ(FramesUntil(p, small), 21);
  EXPECT_EQ(FramesUntil(p, Vec3::One()), 21);
}

TEST_F(ScalePingPongTest, UnevenScaleShrinksEachAxisToNinetyPercent) {
  auto* p = Make({2, 1, 1}, 1.0f);
  Step();
  EXPECT_EQ(p->InitialScale, (Vec3{2, 1, 1}));
  EXPECT_EQ(p->TargetScale, (Vec3{1.8f, 0.9f, 0.9f}));
  EXPECT_GT(FramesUntil(p, p->TargetScale), 0);
}

TEST_F(ScalePingPongTest, WaitsInRealTimeAfterEachPulse) {
  auto* p = Make({1, 1, 1}, 0.5f);
  p->canWait = true;
  p->waitTime = 1.0f;
  ASSERT_EQ(FramesUntil(p, {0.9f, 0.9f, 0.9f}), 21);
  // No pause at the bottom: it turns straight round.
  ASSERT_EQ(FramesUntil(p, Vec3::One()), 21);
  // Slowed game time does not lengthen the pause.
  Time::SetTimeScale(0.25f);
  int still = 0;
  while (p->gameObject()->localScale == Vec3::One() && still < 600) {
    Step();
    ++still;
  }
  // One frame to start the pause, 60 frames of real time, then the first step down.
  EXPECT_GE(still, 60);
  EXPECT_LE(still, 63);
  EXPECT_TRUE(p->canWait);
  EXPECT_TRUE(p->canScale);
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace sd
