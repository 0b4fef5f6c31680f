// Timed routines: when waits end in game and real time, ordering, nesting, and who stops them.

#include "platform/engine/Routine.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineTestParts.h"
#include "platform/engine/Scheduler.h"
#include "support/EngineFixture.h"

namespace sd::test {
namespace {

using Lines = std::vector<std::string>;

class RoutineTiming : public EngineTest {
 public:
  // Rec is the component that starts the routines, and its object's life and activity bound
  // theirs.
  Rec* Owner(Journal& j, const std::string& name = "Owner") { return Add(name)->AddComponent<Rec>(j, name); }
  // Public because the routine lambdas call it through a RoutineTiming pointer from inside derived
  // test classes, which protected access would not allow.
  int64_t Frame() const { return engine->clock().frameCount(); }
};

// Sets a flag when its frame goes: shows that stopping a routine frees it.
struct Alive {
  // Must outlive the routine that holds the guard, because the destructor writes through it.
  bool* flag;
  explicit Alive(bool* f) : flag(f) { *flag = true; }
  ~Alive() { *flag = false; }
};

TEST_F(RoutineTiming, WaitsEndOnTheFrameWhoseClockReachesTheDueTime) {
  struct Case {
    float timeScale;
    bool real;
    double seconds;
    int64_t frames;  // 1/60 s frames from the start until it resumes
  };
  // At scale 0.5 a frame adds 1/120 s of game time, so one game second takes 120 frames, and at
  // scale 2 it takes 30. Real waits ignore the scale, which is why 0.5 s still ends after 30
  // frames with game time standing still.
  const Case cases[] = {
      {1.0f, false, 1.0, 60}, {0.5f, false, 1.0, 120}, {0.5f, true, 1.0, 60},
      {2.0f, false, 1.0, 30}, {0.0f, true, 0.5, 30},   {1.0f, false, 0.01, 1},  // 0.6 of a frame: the next one
  };
  for (const Case& c : cases) {
    Rec* owner = Owner(j);
    Time::SetTimeScale(c.timeScale);
    const int64_t start = Frame();
    int64_t resumed = -1;
    // The lambda captures nothing and takes its data as parameters. Parameters are copied into the
    // coroutine's frame, while captures live in the lambda object, a temporary that is gone before
    // the first wait ends.
    owner->StartCoroutine([](Case c, int64_t* out, RoutineTiming* self) -> Routine {
      if (c.real)
        co_await WaitRealSeconds{c.seconds};
      else
        co_await WaitSeconds{c.seconds};
      *out = self->Frame();
    }(c, &resumed, this));
    RunUntil([&] { return resumed >= 0; }, 5);
    EXPECT_EQ(resumed - start, c.frames) << "scale " << c.timeScale << (c.real ? " real " : " game ") << c.seconds;
    Time::SetTimeScale(1);
  }
}

// Each 0.1 s wait is six frames, so the tenth ends on frame 60 and not on 59. Comparing integer
// ticks for equality shows that no rounding builds up; losing one frame per wait would stretch the
// run to 70.
TEST_F(RoutineTiming, TenWaitsOfATenthAreExactlyOneSecond) {
  Rec* owner = Owner(j);
  Step();
  const int64_t startTicks = engine->clock().gameTicks();
  int64_t endTicks = -1;
  owner->StartCoroutine([](Engine* e, int64_t* end) -> Routine {
    for (int i = 0; i < 10; ++i) co_await WaitSeconds{0.1};
    *end = e->clock().gameTicks();
  }(engine.get(), &endTicks));
  Step(59);
  EXPECT_EQ(endTicks, -1);
  Step();
  EXPECT_EQ(endTicks - startTicks, kTicksPerSecond);
}

// StartCoroutine runs the body up to its first wait before it returns, which puts "begun" ahead of
// "after start". A wait of zero still gives up the rest of the frame.
TEST_F(RoutineTiming, CodeBeforeTheFirstWaitRunsAtOnceAndAZeroWaitEndsNextFrame) {
  Rec* owner = Owner(j);
  Lines seen;
  owner->onUpdate = [&] {
    // Limits the start to the first update, or each frame would add another routine.
    if (owner->updates != 1) return;
    owner->StartCoroutine([](Lines* s) -> Routine {
      s->push_back("begun");
      co_await WaitSeconds{0};
      s->push_back("zero");
      co_await NextFrame{};
      s->push_back("next");
    }(&seen));
    seen.push_back("after start");
  };
  Step();
  EXPECT_EQ(seen, (Lines{"begun", "after start"}));
  Step();
  EXPECT_EQ(seen, (Lines{"begun", "after start", "zero"}));
  Step();
  EXPECT_EQ(seen.back(), "next");
}

// A wait of 0.49 s is 29.4 frames, so it ends on frame 30 together with the 0.5 s waits. Within
// that frame the due time decides first, then the order of starting, whether or not a routine has
// an owner.
TEST_F(RoutineTiming, DueRoutinesResumeEarliestFirstThenInStartOrder) {
  Rec* owner = Owner(j);
  Lines order;
  // The name is taken by value so that the coroutine's frame keeps its own copy across the wait.
  auto waiter = [](Lines* o, std::string name, double s) -> Routine {
    co_await WaitSeconds{s};
    o->push_back(name);
  };
  owner->StartCoroutine(waiter(&order, "a", 0.5));
  owner->StartCoroutine(waiter(&order, "b", 0.5));
  engine->scheduler().Start(waiter(&order, "ownerless", 0.5));
  owner->StartCoroutine(waiter(&order, "c", 0.5));
  owner->StartCoroutine(waiter(&order, "earlier", 0.49));  // due within the same frame, but sooner
  RunFor(0.5);
  EXPECT_EQ(order, (Lines{"earlier", "a", "b", "ownerless", "c"}));
}

TEST_F(RoutineTiming, EndOfFrameResumesAfterTheDraw) {
  backend.drawEnabled = true;
  GameObject* o = Add("Box");
  o->AddComponent<Box>();
  Rec* owner = o->AddComponent<Rec>(j, "owner");
  // Starting at -1 tells a routine that has not resumed from one that resumed before any draw,
  // which would store 0.
  int drawsSeen = -1, again = -1;
  // Starting from Update puts the routine ahead of the first draw, so a count of 1 proves that it
  // resumed after that draw.
  owner->onUpdate = [&] {
    if (owner->updates != 1) return;
    owner->StartCoroutine([](RecordingRenderer* r, int* first, int* second) -> Routine {
      co_await EndOfFrame{};
      *first = r->frames;
      co_await EndOfFrame{};  // begun at the end of a frame: the next frame's end
      *second = r->frames;
    }(&backend.recorder, &drawsSeen, &again));
  };
  Step();
  EXPECT_EQ(drawsSeen, 1);
  EXPECT_EQ(again, -1);
  Step();
  EXPECT_EQ(again, 2);
}

// With a wait of zero or less this never suspends, so an awaiting parent goes straight on in the
// same call.
Routine Child(Lines* log, double wait) {
  log->push_back("child begins");
  if (wait > 0) co_await WaitSeconds{wait};
  log->push_back("child ends");
}

TEST_F(RoutineTiming, NestedRoutinesRunToTheirEndBeforeTheParentGoesOn) {
  Rec* owner = Owner(j);
  Lines log;
  int64_t childEnd = -1, parentOn = -1;
  owner->StartCoroutine([](Lines* l, RoutineTiming* self, int64_t* ce, int64_t* po) -> Routine {
    l->push_back("parent begins");
    co_await Child(l, 0);  // no wait: straight through
    co_await Child(l, 0.5);
    *ce = self->Frame();
    co_await WaitSeconds{0.1};
    *po = self->Frame();
    l->push_back("parent ends");
  }(&log, this, &childEnd, &parentOn));
  // Reading the frame after the start is fine, as no frame has passed: the parent and the first
  // child ran inside StartCoroutine, and the second child stopped at its wait. From here 0.5 s is
  // 30 frames, and the parent's own 0.1 s adds 6.
  const int64_t start = Frame();
  EXPECT_EQ(log, (Lines{"parent begins", "child begins", "child ends", "child begins"}));
  RunFor(1);
  EXPECT_EQ(log, (Lines{"parent begins", "child begins", "child ends", "child begins", "child ends", "parent ends"}));
  EXPECT_EQ(childEnd - start, 30);
  EXPECT_EQ(parentOn - childEnd, 6);
  EXPECT_EQ(engine->scheduler().RoutineCount(), 0u);
}

TEST_F(RoutineTiming, RoutinesEndWithTheirOwnersObjectOrItsDeactivation) {
  Rec* owner = Owner(j);
  bool alive = false;
  int ticks = 0;
  // The guard is a local of an endless loop, so it can only be destroyed when the routine's frame
  // is, and the flag therefore reports exactly that.
  auto forever = [](bool* a, int* t) -> Routine {
    Alive guard(a);
    for (;;) {
      co_await NextFrame{};
      ++*t;
    }
  };
  owner->StartCoroutine(forever(&alive, &ticks));
  Step(3);
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(alive);

  // Deactivation frees the routine inside this call, with no Step between; destroying the object,
  // further down, waits for the end of the frame.
  owner->gameObject()->SetActive(false);
  EXPECT_FALSE(alive) << "deactivation stops the routine and frees it";
  owner->gameObject()->SetActive(true);
  Step(2);
  EXPECT_EQ(ticks, 3) << "reactivation does not bring it back";

  owner->gameObject()->SetActive(false);
  // A refused start returns id 0, logs a message and leaves no guard alive.
  EXPECT_EQ(owner->StartCoroutine(forever(&alive, &ticks)), 0u);
  EXPECT_FALSE(alive);
  EXPECT_TRUE(Logged("inactive"));
  owner->gameObject()->SetActive(true);

  owner->SetEnabled(false);  // disabling the component alone keeps them
  owner->StartCoroutine(forever(&alive, &ticks));
  Step();
  // The count stood at 3, so one frame with the component disabled brings it to 4.
  EXPECT_EQ(ticks, 4);
  GameObject::Destroy(owner->gameObject());
  EXPECT_TRUE(alive);  // until the end of the frame
  Step();
  EXPECT_FALSE(alive);
  EXPECT_EQ(engine->scheduler().RoutineCount(), 0u);
}

// Three steps are counted. The first raises all three counters to 1; a is then stopped, and the
// second takes b and c to 2; after the owner's StopAllCoroutines the third moves only c, to 3.
TEST_F(RoutineTiming, StopByIdOrAllAndFromInsideARoutine) {
  Rec* owner = Owner(j);
  Rec* other = Owner(j, "Other");
  int a = 0, b = 0, c = 0;
  auto counter = [](int* n) -> Routine {
    for (;;) {
      co_await NextFrame{};
      ++*n;
    }
  };
  RoutineId ia = owner->StartCoroutine(counter(&a));
  owner->StartCoroutine(counter(&b));
  RoutineId ic = other->StartCoroutine(counter(&c));
  owner->StopCoroutine(ic);  // not its own: ignored
  Step();
  owner->StopCoroutine(ia);
  EXPECT_FALSE(engine->scheduler().IsRunning(ia));
  Step();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  owner->StopAllCoroutines();
  Step();
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);

  int selfStops = 0;
  other->StartCoroutine([](Rec* r, int* n) -> Routine {
    co_await NextFrame{};
    ++*n;
    // Also stops the counter on c. The running routine cannot be destroyed in the middle of its
    // own code, so it goes on to its next wait and never returns from there, leaving the count at
    // 1.
    r->StopAllCoroutines();  // stops itself too, safely
    co_await NextFrame{};
    ++*n;
  }(other, &selfStops));
  Step(3);
  EXPECT_EQ(selfStops, 1);
  EXPECT_EQ(engine->scheduler().RoutineCount(), 0u);
}

// Unlike deactivation from outside, the call comes from the routine that has to stop. Statements
// between SetActive and the next wait would still run; those after that wait do not.
TEST_F(RoutineTiming, ARoutineCanHideItsOwnObject) {
  Rec* owner = Owner(j);
  int after = 0;
  owner->StartCoroutine([](GameObject* o, int* n) -> Routine {
    co_await NextFrame{};
    o->SetActive(false);  // stops this very routine once it reaches its next wait
    co_await NextFrame{};
    ++*n;
  }(owner->gameObject(), &after));
  Step(3);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(engine->scheduler().RoutineCount(), 0u);
}

}  // namespace
}  // namespace sd::test
