// Scene loading: deferred loads, the build list, persistent objects, failures.

#include "platform/engine/Scene.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineTestParts.h"
#include "platform/engine/Scheduler.h"
#include "support/EngineFixture.h"

namespace sd::test {
namespace {

using Lines = std::vector<std::string>;

// The build list used here holds Test, Other and Third at indices 0, 1 and 2, with Test open at
// the start.
class SceneLoad : public EngineTest {};

// Never ends by itself, so a count that keeps rising shows that the routine is still alive.
Routine Count(int* n) {
  for (;;) {
    co_await WaitSeconds{0.1};
    ++*n;
  }
}

// The load is asked for during Update, yet that Update completes first. Within the same Step the
// old scene is disabled and destroyed before the new objects get Awake and OnEnable; their Start
// waits for the following frame.
TEST_F(SceneLoad, LoadHappensAtTheEndOfTheFrameAndReplacesTheScene) {
  auto* old = Add("Old")->AddComponent<Rec>(j, "old", true);
  old->onUpdate = [&] {
    if (old->updates == 1) engine->scenes().LoadScene("Other");
  };
  // The content has to be registered before the Step that performs the load.
  SetSceneContent("Other", [&](Scene& s) { s.CreateRoot("New")->AddComponent<Rec>(j, "new", true); });
  EXPECT_EQ(engine->scenes().ActiveSceneName(), "Test");
  EXPECT_EQ(engine->scenes().ActiveSceneBuildIndex(), 0);
  Step();
  EXPECT_EQ(j.lines, (Lines{"old.Awake", "old.OnEnable", "old.Start", "old.Update", "old.OnDisable", "old.OnDestroy",
                            "new.Awake", "new.OnEnable"}));
  EXPECT_EQ(engine->scenes().ActiveSceneName(), "Other");
  EXPECT_EQ(engine->scenes().ActiveSceneBuildIndex(), 1);
  EXPECT_EQ(scene()->Find("/Old"), nullptr);
  j.Clear();
  Step();
  EXPECT_EQ(j.lines, (Lines{"new.Start", "new.Update"}));

  engine->scenes().LoadScene(2);
  Step();
  EXPECT_EQ(engine->scenes().ActiveSceneName(), "Third");
}

TEST_F(SceneLoad, PersistentObjectsAndTheirRoutinesSurviveLoads) {
  GameObject* keep = Add("Keeper");
  Add("Inside", keep);
  auto* r = keep->AddComponent<Rec>(j, "keep");
  int ticks = 0;
  // Started from Start, so the routine's time begins in the first frame rather than at setup.
  r->onStart = [&] { r->StartCoroutine(Count(&ticks)); };
  GameObject* inner = Add("Deep", keep);
  inner->DontDestroyOnLoad();  // works from any object: the whole root goes
  EXPECT_TRUE(keep->persistent());
  EXPECT_TRUE(keep->AddChild("Later")->persistent());
  EXPECT_EQ(keep->GetScene(), engine->scenes().PersistentScene());
  EXPECT_EQ(scene()->Find("/Keeper"), nullptr);
  // An ordinary object for contrast: it must be disabled and destroyed by the first load, exactly
  // once.
  Add("Local")->AddComponent<Rec>(j, "local");

  // Runs Start and so begins the routine. The two half seconds below are then 60 frames, which is
  // ten waits of six frames; without this frame the tenth would not be reached.
  Step();
  engine->scenes().LoadScene("Other");
  RunFor(0.5);
  engine->scenes().LoadScene("Test");
  RunFor(0.5);
  EXPECT_TRUE(j.With("keep.OnD").empty()) << "no disable or destroy for a persistent object";
  EXPECT_EQ(j.With("local.OnD"), (Lines{"local.OnDisable", "local.OnDestroy"}));
  EXPECT_EQ(ticks, 10);  // one second after it began, in 0.1 s steps, across two loads
  EXPECT_EQ(engine->scenes().PersistentScene()->Find("/Keeper/Inside")->name, "Inside");
}

// Bad names and indices on either side of the list are turned down at the request, so no load is
// pending even before a frame runs. OpenNow reports the same failure through its return value.
TEST_F(SceneLoad, UnknownNamesAreLoggedAndIgnored) {
  GameObject* stays = Add("Stays");
  engine->scenes().LoadScene("Nowhere");
  EXPECT_FALSE(engine->scenes().LoadPending());
  EXPECT_TRUE(Logged("\"Nowhere\""));
  engine->scenes().LoadScene(17);
  EXPECT_TRUE(Logged("17"));
  engine->scenes().LoadScene(-1);
  Step();
  EXPECT_EQ(engine->scenes().ActiveSceneName(), "Test");
  EXPECT_EQ(scene()->Find("/Stays"), stays);
  EXPECT_FALSE(engine->scenes().OpenNow("Nowhere"));
}

// "Other" is in the build list, so the request is accepted and fails only when the builder returns
// null. The current scene must not be torn down until the new one exists, hence no OnDisable or
// OnDestroy.
TEST_F(SceneLoad, ASceneThatFailsToBuildLeavesTheCurrentOneRunning) {
  Add("Current")->AddComponent<Rec>(j, "current");
  engine->scenes().SetBuilder([](const std::string&, int, std::string& error) -> std::unique_ptr<Scene> {
    error = "Other.json: unknown key \"colour\"";
    return nullptr;
  });
  engine->scenes().LoadScene("Other");
  Step();
  EXPECT_EQ(engine->scenes().ActiveSceneName(), "Test");
  EXPECT_TRUE(j.With("current.OnD").empty());
  EXPECT_TRUE(Logged("unknown key \"colour\""));
  EXPECT_TRUE(Logged("Other"));
}

// A single pending request is kept, and a later call replaces it.
TEST_F(SceneLoad, LastRequestOfAFrameWins) {
  engine->scenes().LoadScene("Other");
  engine->scenes().LoadScene("Third");
  Step();
  EXPECT_EQ(engine->scenes().ActiveSceneName(), "Third");
}

// One object sits in the active scene and one in the persistent scene, so both have to be emptied
// when the engine goes. The journal belongs to the fixture and can still be read afterwards.
TEST_F(SceneLoad, EngineShutdownDestroysEveryObject) {
  Add("A")->AddComponent<Rec>(j, "a");
  Add("B")->AddComponent<Rec>(j, "b")->gameObject()->DontDestroyOnLoad();
  Step();
  engine.reset();
  EXPECT_NE(j.IndexOf("a.OnDestroy"), -1);
  EXPECT_NE(j.IndexOf("b.OnDestroy"), -1);
  engine = std::make_unique<Engine>(backend);  // the fixture tears down a live engine
}

}  // namespace
}  // namespace sd::test
