// The main loop: the order of a frame's steps, the component lifecycle, destruction, posted work.

#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/data/Registry.h"
#include "platform/engine/EngineTestParts.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/ScreenOverlay.h"
#include "platform/engine/Tween.h"
#include "support/EngineFixture.h"

namespace sd::test {

// Takes part in every step of a frame and writes down when.
class StepProbe : public Component, public PointerHandler {
 public:
  // Set by the test after AddComponent. That is early enough because the probe has no Awake of its
  // own and Start waits for the next frame.
  Journal* j = nullptr;
  // Puts one entry into each later step of a frame: a routine resumed per frame, one resumed after
  // drawing, and a delayed call whose period is one frame.
  void Start() override {
    j->Add("start");
    StartCoroutine(Routine_());
    StartCoroutine(EndOfFrame_());
    InvokeRepeating("Tick", 1.0f / 60, 1.0f / 60);
  }
  void Update() override { j->Add("update"); }
  void Tick() { j->Add("delayed"); }
  void Draw(Renderer&) override { j->Add("draw"); }
  // Makes the probe hit-testable; together with the object's size this lets a tap at the screen's
  // centre reach OnPointerDown.
  bool IsRaycastTarget() const override { return true; }
  void OnPointerDown(const PointerData&) override { j->Add("pointer"); }
  void OnDestroy() override { j->Add("destroy"); }

 private:
  Routine Routine_() {
    for (;;) {
      co_await NextFrame{};
      j->Add("routine");
    }
  }
  Routine EndOfFrame_() {
    for (;;) {
      co_await EndOfFrame{};
      j->Add("endOfFrame");
    }
  }
};

class WakeProbe : public Component {
 public:
  // Static because the scene content function builds the probe itself. It outlives a test's own
  // journal, so the test that sets it must also clear it.
  static inline Journal* j = nullptr;
  void Awake() override {
    // Null when the component serves only as an owner for delayed calls.
    if (j) j->Add("load");
  }
};

// InvokeRepeating finds "Tick" through this registration; without it the "delayed" step would be
// missing.
SD_REGISTER(StepProbe) { t.Op("Tick", &StepProbe::Tick); }

namespace {

using Lines = std::vector<std::string>;

class EngineLoop : public EngineTest {};

// Queues one piece of work for every step of the loop, runs a single frame and compares the
// journal with the full expected order.
TEST_F(EngineLoop, AFrameRunsItsStepsInTheDocumentedOrder) {
  backend.drawEnabled = true;
  GameObject* probeObj = Add("Probe");
  // The tap lands on (540, 960), the middle of the 1080×1920 screen, where a root object at the
  // origin sits.
  probeObj->size = {200, 200};
  auto* probe = probeObj->AddComponent<StepProbe>();
  probe->j = &j;
  Step();  // the probe starts; its routine and delayed call begin to count
  GameObject* doomed = Add("Doomed");
  doomed->AddComponent<Rec>(j, "doomed");
  GameObject* mover = Add("Mover");
  Tweens::Get().MoveLocal(mover, {600, 0, 0}, 1.0f);
  float seenByRoutine = -1;
  // Tells where the tweens ran. The routine stores the mover's x first; if the tweens then advance
  // it before the hook, x is greater and the line reads "hook+tween". Tweens run before the
  // routine or after the hook would leave the two equal, and the line would be plain "hook".
  engine->AddFrameHook([&] { j.Add(mover->localPosition.x > seenByRoutine ? "hook+tween" : "hook"); });
  // The pointers are parameters, not captures: a coroutine copies its parameters into its own
  // frame, while the captures would die with this temporary lambda before the first resume.
  engine->scheduler().Start([](GameObject* m, float* seen) -> Routine {
    co_await NextFrame{};
    *seen = m->localPosition.x;
  }(mover, &seenByRoutine));
  SetSceneContent("Other", [](Scene& s) { s.CreateRoot("W")->AddComponent<WakeProbe>(); });
  WakeProbe::j = &j;

  // Drops the "start" line and whatever else the first frame wrote.
  j.Clear();
  engine->Post([&] { j.Add("posted"); });
  backend.Tap({540, 960});
  // Both the destruction and the scene change are only requested here. They take effect after
  // drawing, with Doomed going first.
  GameObject::Destroy(doomed);
  engine->scenes().LoadScene("Other");
  Step();
  // The static pointer must not keep the address of this test's journal.
  WakeProbe::j = nullptr;

  // "destroy" is the probe going down with the old scene, and "load" the new scene's object waking
  // after it.
  const Lines expected = {"posted", "pointer",    "update",           "routine",          "delayed", "hook+tween",
                          "draw",   "endOfFrame", "doomed.OnDisable", "doomed.OnDestroy", "destroy", "load"};
  Lines got;
  for (auto& l : j.lines)
    if (l != "doomed.Start") got.push_back(l);  // Doomed starts in step 2 as well
  EXPECT_EQ(got, expected);
}

// Scene content is built whole first, then woken in hierarchy order, with Awake and OnEnable
// paired per component. "off" never appears because its object is inactive.
TEST_F(EngineLoop, ComponentsWakeAtBuildAndStartBeforeTheirFirstUpdate) {
  SetSceneContent("Other", [&](Scene& s) {
    GameObject* a = s.CreateRoot("A");
    a->AddComponent<Rec>(j, "a1", true);
    a->AddComponent<Rec>(j, "a2", true);
    a->AddChild("C")->AddComponent<Rec>(j, "c", true);
    s.CreateRoot("Off", false)->AddComponent<Rec>(j, "off", true);
    EXPECT_TRUE(j.lines.empty());  // nothing wakes while the scene is being built
  });
  LoadAndStep("Other");
  // The scene opens at the end of the stepped frame, so there is no Start yet.
  EXPECT_EQ(j.lines, (Lines{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "c.Awake", "c.OnEnable"}));
  j.Clear();
  Step();
  // All the starts come before the first update, so an Update may rely on what another component
  // of the same scene set up in its Start.
  EXPECT_EQ(j.lines, (Lines{"a1.Start", "a2.Start", "c.Start", "a1.Update", "a2.Update", "c.Update"}));
  j.Clear();
  Step();
  EXPECT_EQ(j.lines, (Lines{"a1.Update", "a2.Update", "c.Update"}));
}

TEST_F(EngineLoop, ComponentAddedDuringAFrameStartsOnTheNext) {
  GameObject* o = Add("O");
  auto* r = o->AddComponent<Rec>(j, "host");
  Rec* late = nullptr;
  // The `late` guard adds the component once; without it the second frame would add another and
  // upset the expected lines.
  r->onUpdate = [&] {
    if (!late) late = o->AddComponent<Rec>(j, "late", true);
  };
  Step();
  // Waking happens inside AddComponent, in the middle of the frame, but Start and Update wait for
  // the next one.
  EXPECT_EQ(j.With("late"), (Lines{"late.Awake", "late.OnEnable"}));
  Step();
  EXPECT_EQ(j.With("late"), (Lines{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(EngineLoop, DestroyWaitsForTheEndOfTheFrameThenDisablesAndDestroysTheTree) {
  GameObject* parent = Add("Parent");
  GameObject* child = Add("Child", parent);
  GameObject* neverShown = Add("NeverShown", parent, false);
  parent->AddComponent<Rec>(j, "parent");
  child->AddComponent<Rec>(j, "child");
  neverShown->AddComponent<Rec>(j, "never");
  auto* killer = Add("Killer")->AddComponent<Rec>(j, "killer");
  killer->onUpdate = [&] {
    GameObject::Destroy(parent);
    GameObject::Destroy(child);  // already going with its parent
    EXPECT_TRUE(parent->IsDestroyed());
    EXPECT_EQ(scene()->Find("/Parent"), parent);  // still there until the end of the frame
  };
  Step();
  // The hook holds raw pointers to objects that are now gone, and the killer keeps updating, so it
  // must be emptied before the next step.
  killer->onUpdate = nullptr;
  // The prefix catches both OnDisable and OnDestroy, so this also shows that each ran once
  // although the child was queued separately.
  EXPECT_EQ(j.With("parent.OnD"), (Lines{"parent.OnDisable", "parent.OnDestroy"}));
  const int pd = j.IndexOf("parent.OnDisable"), cd = j.IndexOf("child.OnDisable");
  const int px = j.IndexOf("parent.OnDestroy"), cx = j.IndexOf("child.OnDestroy");
  // IndexOf gives -1 for a missing line. The parent's lines are known to exist, so the rising
  // chain also proves that the child's were written.
  EXPECT_TRUE(pd < cd && cd < px && px < cx) << "disable the tree, then destroy it, parents first";
  EXPECT_TRUE(j.With("never.").empty()) << "an object never woken gets no calls";
  EXPECT_EQ(scene()->Find("/Parent"), nullptr);
  Step();  // nothing dangles
}

// B is queued while A is already being destroyed. The queue has to be worked until it is empty, or
// B would still be a root after this step.
TEST_F(EngineLoop, DestroyFromOnDestroyIsHandledInTheSameFrame) {
  GameObject* a = Add("A");
  GameObject* b = Add("B");
  auto* ra = a->AddComponent<Rec>(j, "a");
  b->AddComponent<Rec>(j, "b");
  ra->onDestroy = [&] { GameObject::Destroy(b); };
  GameObject::Destroy(a);
  Step();
  EXPECT_EQ(scene()->Roots().size(), 0u);
  EXPECT_NE(j.IndexOf("b.OnDestroy"), -1);
}

TEST_F(EngineLoop, PostedWorkFromAnotherThreadRunsOnTheLoop) {
  std::thread::id ranOn;
  int runs = 0;
  std::thread t([&] {
    for (int i = 0; i < 100; ++i)
      engine->Post([&] {
        ranOn = std::this_thread::get_id();
        ++runs;
      });
  });
  // Joined before stepping, so all 100 posts are queued and the result does not depend on timing.
  t.join();
  // Post only queues: nothing runs on the posting thread.
  EXPECT_EQ(runs, 0);
  Step();
  // One frame takes the whole queue, not one item per frame.
  EXPECT_EQ(runs, 100);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// A renderer that still shows every frame: each frame is kept, so the loop may wait.
class KeepingRenderer : public RecordingRenderer {
 public:
  FramePlan PlanFrame(uint64_t, uint64_t, const std::vector<PixelRect>*) override {
    return keep ? FramePlan::Keep : FramePlan::Full;
  }
  bool keep = true;
};

// Follows the wait the loop offers the backend after a frame. It is the time to the nearest thing
// due, capped at a tenth of a second, 0 while something moves, and no offer at all after a frame
// that changed the picture.
TEST_F(EngineLoop, AnUnchangedFrameWaitsForWhatComesDueNext) {
  KeepingRenderer keeper;
  backend.drawEnabled = true;
  backend.useRenderer = &keeper;
  GameObject* obj = Add("Obj");
  auto* probe = obj->AddComponent<WakeProbe>();
  Step();
  // Runs one frame and returns the last wait offered in it, or -1 for none. Each call moves the
  // clocks on by a frame, so the expected values below depend on how many calls came before.
  auto offered = [&] {
    backend.idles.clear();
    Step();
    return backend.idles.empty() ? int64_t{-1} : backend.idles.back();
  };
  EXPECT_EQ(offered(), kTicksPerSecond / 10) << "nothing due: the longest wait";
  keeper.keep = false;
  EXPECT_EQ(offered(), -1) << "a frame that drew does not wait";
  keeper.keep = true;

  engine->scheduler().AddDelayedCall(probe, "Later", 0.05, 0, [] {});
  // 0.05 s is three frames; one has just run, so two remain.
  const int64_t dueIn = SecondsToTicks(0.05) - FakeBackend::kFrameTicks;  // the frame just run counts
  EXPECT_EQ(offered(), dueIn);
  Time::SetTimeScale(0.5f);  // game seconds last twice as long
  // The next frame used half a frame of game time, leaving 1.5 frames of it, which last 3 real
  // frames at half speed.
  EXPECT_EQ(offered(), 2 * (dueIn - FakeBackend::kFrameTicks / 2));
  Time::SetTimeScale(1);
  // Takes the delayed call away, so the real-time wait below is the nearest thing due.
  engine->scheduler().CancelDelayedCalls(probe);
  engine->scheduler().Start([]() -> Routine { co_await WaitRealSeconds{0.08}; }());
  // 0.08 s is 4.8 frames, less the one just run: 3.8.
  EXPECT_EQ(offered(), SecondsToTicks(0.08) - FakeBackend::kFrameTicks);
  Tweens::Get().MoveLocal(obj, {100, 0, 0}, 1.0f);
  EXPECT_EQ(offered(), 0) << "a tween runs frame by frame";
  // A live tween would hold the offer at 0 and hide the cases that follow.
  Tweens::Get().Cancel(obj);
  engine->scheduler().Start([]() -> Routine { co_await EndOfFrame{}; }());
  EXPECT_EQ(offered(), -1) << "what ran after the drawing may change the next picture";
  Tweens::Get().Cancel(obj);

  const int wakesBefore = backend.wakes;
  std::thread([&] { engine->Post([] {}); }).join();
  EXPECT_EQ(backend.wakes, wakesBefore + 1) << "posted work ends a wait";
  // The wait of 4.8 frames has seen four calls of `offered` since it began, so 0.8 of a frame is
  // left. Running the posted work did not stop the loop from waiting.
  EXPECT_EQ(offered(), SecondsToTicks(0.08) - 4 * FakeBackend::kFrameTicks);
}

// A renderer that redraws only the rectangles it is given each frame.
class RegionRenderer : public RecordingRenderer {
 public:
  FramePlan PlanFrame(uint64_t, uint64_t, const std::vector<PixelRect>*) override { return FramePlan::Regions; }
  bool KeepsCanvas() const override { return true; }
  const std::vector<PixelRect>& regions() const override { return redrawn; }
  std::vector<PixelRect> redrawn;
};

TEST_F(EngineLoop, ASmallAnimationOnAScreenLeftAloneGoesAtHalfTheRate) {
  RegionRenderer renderer;
  backend.drawEnabled = true;
  backend.useRenderer = &renderer;
  Add("Obj");
  auto waited = [&] {
    backend.idles.clear();
    Step();
    return backend.idles.empty() ? int64_t{-1} : backend.idles.back();
  };
  const std::vector<PixelRect> button{{400, 1500, 280, 120}}, half{{0, 0, 1080, 960}};
  renderer.redrawn = button;
  EXPECT_EQ(waited(), -1) << "just after the start, as after a touch: every frame";
  Step(3 * 60);
  EXPECT_EQ(waited(), kTicksPerSecond / 30);
  renderer.redrawn = half;
  EXPECT_EQ(waited(), -1) << "half the screen moving is no calm screen";
  renderer.redrawn = button;
  backend.Tap({540, 960});
  Step();
  EXPECT_EQ(waited(), -1) << "a touch brings the full rate back";
  Step(3 * 60);
  EXPECT_EQ(waited(), kTicksPerSecond / 30);
  Tweens::Get().MoveLocal(Add("Mover"), {100, 0, 0}, 1.0f);
  EXPECT_EQ(waited(), kTicksPerSecond / 30) << "a small tween on a calm screen too";
}

TEST_F(EngineLoop, QuitFromTheBackendEndsTheLoop) {
  EXPECT_TRUE(engine->RunFrame());
  backend.quit = true;
  EXPECT_FALSE(engine->RunFrame());
}

TEST_F(EngineLoop, ClockKeepsExactTicksUnderATimeScale) {
  Time::SetTimeScale(0.5f);
  // 120 frames are two real seconds and one game second. The tick counts are compared as integers,
  // so rounding that built up over the frames would fail.
  Step(120);
  EXPECT_EQ(engine->clock().gameTicks(), kTicksPerSecond);
  EXPECT_EQ(engine->clock().realTicks(), 2 * kTicksPerSecond);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f / 60);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60);
  EXPECT_EQ(Time::frameCount(), 120);
  // A negative scale becomes 0: game time can stand still but not run backwards.
  Time::SetTimeScale(-3);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

// An overlay standing in for a full-screen ad: covers while `up`, writes down its ticks and the pointer.
class CoverProbe : public ScreenOverlay {
 public:
  bool up = false;
  int ticks = 0;
  std::vector<PointerEvent::Kind> pointer;
  void OverlayTick() override { ++ticks; }
  // The text names the state, so a recorded call can be recognised as the overlay's.
  void DrawOverlay(Renderer& r) override { r.DrawText(up ? "cover" : "strip", TextStyle{}, {}, {0, 0, 10, 10}, {}); }
  bool CoversGame() const override { return up; }
  void OverlayPointer(const PointerEvent& e) override { pointer.push_back(e.kind); }
};

// The cover takes the pointer and its own ticks while real time runs on. Game time, tweens,
// routines, delayed calls and posted work all hold, and resume without a jump.
TEST_F(EngineLoop, ACoveringOverlayStandsTheGameStillAndItCarriesOnWhereItStood) {
  CoverProbe cover;
  engine->AddOverlay(&cover);
  GameObject* obj = Add("Game");
  obj->size = {200, 200};
  auto* probe = obj->AddComponent<StepProbe>();
  probe->j = &j;
  GameObject* mover = Add("Mover");
  Step();
  Tweens::Get().MoveLocal(mover, {600, 0, 0}, 1.0f);
  double doneAt = -1;
  engine->scheduler().Start([](double* at) -> Routine {
    co_await WaitSeconds{0.5};
    *at = Time::realtimeSinceStartup();
  }(&doneAt));
  // Leaves 0.4 s of the routine's wait to run.
  Step(6);  // 0.1 s of the half second
  const double gameBefore = Now(), realBefore = Time::realtimeSinceStartup();
  const float xBefore = mover->localPosition.x;

  cover.up = true;
  j.Clear();
  // Held back while covered, not dropped: it is the first line written once the cover is gone.
  engine->Post([&] { j.Add("posted"); });
  // Aimed at the probe, which would log "pointer" if the tap got through to the game.
  backend.Tap({540, 960});
  const int ticksBefore = cover.ticks;
  Step(60);  // one second behind the cover
  EXPECT_TRUE(engine->covered());
  EXPECT_EQ(Now(), gameBefore);
  // Only the real clock gains the covered second.
  EXPECT_NEAR(Time::realtimeSinceStartup() - realBefore, 1.0, 1e-9);
  EXPECT_EQ(mover->localPosition.x, xBefore);
  EXPECT_EQ(doneAt, -1);
  // The message is evaluated only when the check fails, so `front()` is never called on an empty
  // list.
  EXPECT_TRUE(j.lines.empty()) << j.lines.front();  // no update, routine, delayed call, pointer or posted work
  EXPECT_EQ(cover.ticks - ticksBefore, 60);
  EXPECT_EQ(cover.pointer, (std::vector<PointerEvent::Kind>{PointerEvent::Kind::Down, PointerEvent::Kind::Up}));

  cover.up = false;
  Step();
  EXPECT_FALSE(engine->covered());
  EXPECT_EQ(j.lines.front(), "posted");
  EXPECT_GT(mover->localPosition.x, xBefore);
  // Long enough for the remaining 0.4 s. Counted from `realBefore`, the routine ends after that
  // 0.4 s plus the covered second.
  RunFor(0.5);
  // The half-second wait finished one covered second late, to the frame.
  EXPECT_NEAR(doneAt - realBefore, 0.4 + 1.0, 1e-9);
  // The engine holds a pointer to this local, so it must be taken out before the test returns.
  engine->RemoveOverlay(&cover);
}

TEST_F(EngineLoop, OverlaysDrawInTheirOwnPassAboveTheGamesFrame) {
  CoverProbe strip;
  engine->AddOverlay(&strip);
  backend.drawEnabled = true;
  // Sorting order ranks draws within the game's pass only; 30000 still lies under the overlay.
  Add("game")->AddComponent<Box>(true, 30000);  // however high the game's own sorting order
  Step();
  const auto& calls = backend.recorder.calls;
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].what, "game");
  EXPECT_FALSE(calls[0].overlay);
  EXPECT_EQ(calls[1].what, "strip");
  EXPECT_TRUE(calls[1].overlay);
  engine->RemoveOverlay(&strip);
  // The recorder holds just the latest frame, so an overlay call left here would mean the removed
  // strip was drawn again.
  Step();
  EXPECT_EQ(backend.recorder.DrawnInOverlay(), Lines{});
}

// Sorting order is compared first, across both scenes: "front" with 5 comes after even the
// persistent object. Among equals the active scene goes before the persistent one, and each object
// before its children and later siblings.
TEST_F(EngineLoop, DrawsInHierarchyOrderSortedBySortingOrderAndSkipsHidden) {
  backend.drawEnabled = true;
  GameObject* back = Add("back");
  back->AddComponent<Box>();
  GameObject* front = Add("front");
  front->AddComponent<Box>(true, 5);  // drawn last for its sorting order
  Add("child", back)->AddComponent<Box>();
  Add("hidden", back, false)->AddComponent<Box>();
  auto* off = Add("disabled")->AddComponent<Box>();
  off->SetEnabled(false);
  Add("sibling")->AddComponent<Box>();
  Add("overlay")->AddComponent<Box>();
  scene()->Find("/overlay")->DontDestroyOnLoad();  // the persistent scene draws over the active one
  Add("last")->AddComponent<Box>();
  Step();
  EXPECT_EQ(backend.recorder.Drawn(), (Lines{"back", "child", "sibling", "last", "overlay", "front"}));
}

// A container clips what is below it, not its own picture, so "view" is drawn before the first
// clip is set.
TEST_F(EngineLoop, ClippingContainersClipTheirDescendants) {
  backend.drawEnabled = true;
  GameObject* view = Add("view");
  view->size = {200, 100};
  view->AddComponent<Box>(true, 0, true);
  GameObject* inner = Add("inner", view);
  inner->localPosition = {50, 0, 0};
  // Spans x -50 to 150 and y -100 to 100. Cut by the view's -100 to 100 and -50 to 50, this leaves
  // x -50 to 100 and y -50 to 50, the 150 by 100 clip for "item".
  inner->size = {200, 200};
  inner->AddComponent<Box>(true, 0, true);
  Add("item", inner)->AddComponent<Box>();
  Add("free")->AddComponent<Box>();
  Step();
  using K = RecordingRenderer::Call::Kind;
  std::vector<std::string> seq;
  for (auto& c : backend.recorder.calls) {
    if (c.kind == K::Clip)
      seq.push_back(c.clipOn ? "clip " + std::to_string(int(c.clip.x)) + "," + std::to_string(int(c.clip.y)) + "," +
                                   std::to_string(int(c.clip.w)) + "," + std::to_string(int(c.clip.h))
                             : "clip off");
    else
      seq.push_back(c.what);
  }
  // inner is clipped by view; item by view ∩ inner.
  EXPECT_EQ(seq, (Lines{"view", "clip -100,-50,200,100", "inner", "clip -50,-50,150,100", "item", "clip off", "free"}));
}

// A group whose drawing is cached: drawn as it is until it holds still, then from one layer made once, which
// follows the group when it moves and is made again only when something in it changes.
TEST_F(EngineLoop, ACachedGroupIsDrawnFromOneLayerMadeOnceItHoldsStill) {
  // Draws each requested layer into a separate recorder, so `layers` counts how often one was made
  // and tells what went in, while the outer record shows only what reached the screen.
  struct Layering : RecordingRenderer {
    std::vector<std::vector<std::string>> layers;  // what each layer was made of
    bool RenderLayer(const std::string& id, int, int, const std::function<void(Renderer&)>& draw) override {
      RecordingRenderer inner;
      draw(inner);
      // Returning true afterwards tells the engine that the layer exists and can be drawn as a
      // picture.
      layers.push_back(inner.Drawn());
      (void)id;
      return true;
    }
  };
  struct Group : Component {
    bool CachesDrawing() const override { return true; }
  };
  Layering layering;
  backend.drawEnabled = true;
  backend.useRenderer = &layering;
  GameObject* girl = Add("girl");
  girl->AddComponent<Group>();
  girl->AddComponent<Box>();
  Add("dress", girl)->AddComponent<Box>();
  Add("after")->AddComponent<Box>();
  auto drawn = [&] { return layering.Drawn(); };

  Step();  // first seen: into a layer at once
  // The count of layers is the measure throughout: it must stay the same when the group itself
  // moves and grow when its contents change.
  ASSERT_EQ(layering.layers.size(), 1u);
  EXPECT_EQ(layering.layers[0], (Lines{"girl", "dress"}));
  ASSERT_EQ(drawn().size(), 2u);
  const std::string layer = drawn()[0];
  EXPECT_EQ(layer.rfind("layer/", 0), 0u) << layer;
  EXPECT_EQ(drawn()[1], "after");
  // Where the layer's picture is placed, kept to show that a move of the group changes this matrix
  // and not the layer.
  const float x = layering.calls[0].localToScreen.tx;

  girl->localPosition = {120, 0, 0};  // moving reuses it
  Step();
  EXPECT_EQ(layering.layers.size(), 1u);
  EXPECT_EQ(drawn()[0], layer);
  EXPECT_FLOAT_EQ(layering.calls[0].localToScreen.tx, x + 120);
  girl->localScale = {-0.7f, 0.7f, 1};  // so does scaling and mirroring, drawn with her matrix
  Step();
  EXPECT_EQ(layering.layers.size(), 1u);
  EXPECT_EQ(drawn()[0], layer);
  EXPECT_FLOAT_EQ(layering.calls[0].localToScreen.a, -0.7f);
  EXPECT_FLOAT_EQ(layering.calls[0].localToScreen.d, 0.7f);

  GameObject* dress = scene()->Find("/girl/dress");
  // A child's move alters the picture inside the layer, unlike a move of the group's own root. The
  // look had been steady until now, so a new layer is made without waiting.
  dress->localPosition = {0, 10, 0};  // another look: a new layer at once
  Step();
  EXPECT_EQ(layering.layers.size(), 2u);
  EXPECT_NE(drawn()[0], layer);

  // The second change in two frames. A layer made now might be thrown away on the next frame, so
  // the objects are drawn one by one.
  dress->localPosition = {0, 20, 0};  // looks changing frame after frame: as they are, until one holds
  Step();
  EXPECT_EQ(drawn(), (Lines{"girl", "dress", "after"}));
  // Nothing changed since the last frame, so the look counts as steady and is cached again.
  Step();
  EXPECT_EQ(layering.layers.size(), 3u);
  EXPECT_EQ(drawn().size(), 2u);
}

// An earlier look comes back from its layer while it may (an item tried and taken off again); one not drawn
// for a few seconds' frames goes, the look on screen stays.
TEST_F(EngineLoop, AnEarlierLookOfACachedGroupIsKeptAWhileThenLetGo) {
  struct Layering : RecordingRenderer {
    int made = 0;
    std::vector<std::string> removed;
    bool RenderLayer(const std::string&, int, int, const std::function<void(Renderer&)>&) override {
      ++made;
      return true;
    }
    void RemoveRuntimePicture(const std::string& id) override { removed.push_back(id); }
  };
  struct Group : Component {
    bool CachesDrawing() const override { return true; }
  };
  Layering layering;
  backend.drawEnabled = true;
  backend.useRenderer = &layering;
  GameObject* girl = Add("girl");
  girl->AddComponent<Group>();
  GameObject* dress = Add("dress", girl);
  dress->AddComponent<Box>();
  Step(2);  // each look held a frame, or looks changing frame after frame are drawn as they are
  const std::string first = layering.Drawn()[0];
  dress->localPosition = {0, 10, 0};
  Step(2);
  const std::string second = layering.Drawn()[0];
  ASSERT_NE(second, first);
  dress->localPosition = {0, 0, 0};  // the first look again, soon after: from its layer
  Step(2);
  EXPECT_EQ(layering.Drawn()[0], first);
  EXPECT_EQ(layering.made, 2);
  EXPECT_TRUE(layering.removed.empty());
  Step(200);  // the second look not drawn since
  EXPECT_EQ(layering.removed, (Lines{second}));
  EXPECT_EQ(layering.Drawn()[0], first);
  dress->localPosition = {0, 10, 0};  // it comes back made again
  Step();
  EXPECT_EQ(layering.made, 3);
}

TEST_F(EngineLoop, OpeningASceneLetsThePicturesOfTheOldOneGo) {
  Step(3);
  EXPECT_EQ(backend.releases, 0);
  LoadAndStep("Other");
  // One release per scene actually opened; the three plain frames before it gave none.
  EXPECT_EQ(backend.releases, 1);
  engine->scenes().LoadScene("Nowhere");  // not in the build list: nothing opens, nothing is let go
  Step();
  EXPECT_EQ(backend.releases, 1);
}

TEST_F(EngineLoop, DrawsWhollyOffTheCanvasOrOutsideTheirClipAreDropped) {
  backend.drawEnabled = true;
  // Every box is 100 by 100 about its position, and the canvas reaches from -540 to 540 across and
  // from -960 to 960 up.
  auto place = [&](const char* name, float x, float y, GameObject* parent = nullptr) {
    GameObject* o = Add(name, parent);
    o->localPosition = {x, y, 0};
    o->size = {100, 100};
    o->AddComponent<Box>();
    return o;
  };
  place("centre", 0, 0);
  // Spans x 510 to 610, so it crosses the edge at 540 and must still be drawn.
  place("overTheEdge", 560, 0);  // half on the canvas
  place("offRight", 1500, 0);    // where the result screen parks the opponent
  place("offBelow", 0, -1200);
  GameObject* view = Add("view");
  view->size = {200, 100};
  view->AddComponent<Box>(true, 0, true);
  place("inView", 20, 0, view);
  // Its y of 350 to 450 is well within the canvas, but the view's clip ends at 50.
  place("pastTheView", 0, 400, view);  // on the canvas, outside its container's clip
  Step();
  EXPECT_EQ(backend.recorder.Drawn(), (Lines{"centre", "overTheEdge", "view", "inView"}));
}

}  // namespace
}  // namespace sd::test
