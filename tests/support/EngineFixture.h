// A gtest fixture with a running engine on the FakeBackend and an open, empty scene "Test".
//
//   class MyThing : public sd::test::EngineFixture {};
//   TEST_F(MyThing, Blinks) {
//     auto* obj = Add("Lamp");                   // a root object of the active scene
//     auto* c = obj->AddComponent<Blinker>();    // wakes at once (Awake, OnEnable)
//     Step();                                    // one frame: Start, then Update
//     RunFor(0.5);                               // 0.5 s of real time in 1/60 s frames
//     EXPECT_TRUE(Logged("blinked"));            // captured log lines
//   }
//
// The build list is "Test", "Other", "Third"; SetSceneContent(name, fn) fills a scene whenever it is
// built (before it wakes). Log lines are captured (and kept off stderr) for the fixture's life.
// The engine is torn down in TearDown (every object gets OnDisable / OnDestroy there): components may
// refer to members of the test's fixture, but not to locals of the test body, in those calls.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "support/FakeBackend.h"

namespace sd::test {

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture();
  ~EngineFixture() override;
  void TearDown() override { engine.reset(); }

  Scene* scene() const { return engine->scenes().ActiveScene(); }
  // A new object under `parent`, or a root of the active scene.
  GameObject* Add(std::string name, GameObject* parent = nullptr, bool active = true);
  template <class T, class... A>
  T* AddWith(std::string name, A&&... args) {  // a root object carrying one new component
    return Add(std::move(name))->AddComponent<T>(std::forward<A>(args)...);
  }

  void Step(int frames = 1);
  // Runs whole frames until at least `realSeconds` of real time have passed.
  void RunFor(double realSeconds);
  // Runs frames until `done` holds (checked after each frame); false after `maxRealSeconds`.
  bool RunUntil(const std::function<bool()>& done, double maxRealSeconds = 60);

  void SetSceneContent(const std::string& name, std::function<void(Scene&)> fill);
  // Requests `name` and runs the frame that opens it.
  void LoadAndStep(const std::string& name);

  bool Logged(std::string_view fragment) const;
  double Now() const { return engine->clock().time(); }

  FakeBackend backend;
  std::unique_ptr<Engine> engine;

 private:
  std::map<std::string, std::function<void(Scene&)>> contents_;
};

}  // namespace sd::test
