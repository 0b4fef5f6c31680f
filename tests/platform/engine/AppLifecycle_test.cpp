// The app's suspension: the loop waits, the clocks stand, the sound pauses, the handlers run once per
// suspension, and the game goes on only when every reason (background, minimised, unfocused) has gone.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace sd {
namespace {

int gSuspends = 0, gResumes = 0;
[[maybe_unused]] const bool kHandlers = [] {
  AppLifecycle::OnSuspend([] { ++gSuspends; });
  AppLifecycle::OnResume([] { ++gResumes; });
  return true;
}();

struct Ticker : Component {
  int updates = 0;
  void Update() override { ++updates; }
};

class AppLifecycleTest : public test::EngineFixture {
 protected:
  void SetUp() override { gSuspends = gResumes = 0; }
  void Send(AppEvent e) {
    backend.appEvents.push_back(e);
    Step();
  }
};

TEST_F(AppLifecycleTest, SuspensionStopsTheLoopAndEveryReasonMustGoBeforeItResumes) {
  auto* t = AddWith<Ticker>("Ticker");
  Step(2);
  const int updates = t->updates;
  const double now = Now();

  Send(AppEvent::Minimised);
  Send(AppEvent::FocusLost);  // a second reason: no second save
  Step(30);
  EXPECT_TRUE(engine->suspended());
  EXPECT_EQ(t->updates, updates);
  EXPECT_DOUBLE_EQ(Now(), now + 1.0 / 60);  // only the frame that saw the event
  EXPECT_TRUE(backend.audio().paused());
  EXPECT_GE(backend.waits, 30);
  EXPECT_EQ(gSuspends, 1);

  Send(AppEvent::Restored);  // still without focus
  EXPECT_TRUE(engine->suspended());
  EXPECT_EQ(gResumes, 0);
  Send(AppEvent::FocusGained);
  EXPECT_FALSE(engine->suspended());
  EXPECT_FALSE(backend.audio().paused());
  EXPECT_EQ(gResumes, 1);
  Step();
  EXPECT_GT(t->updates, updates);
}

TEST_F(AppLifecycleTest, ResumingKeepsAPauseTheGameHadAskedForItself) {
  backend.audio().SetPaused(true);  // a full-screen ad holds the sound
  Send(AppEvent::EnteringBackground);
  Send(AppEvent::EnteredForeground);
  EXPECT_FALSE(engine->suspended());
  EXPECT_TRUE(backend.audio().paused());
}

TEST_F(AppLifecycleTest, ASuspendedGameAnswersAnExposeWithItsLastFrameAndNothingMore) {
  backend.drawEnabled = true;
  auto* t = AddWith<Ticker>("Ticker");
  Step();
  Send(AppEvent::FocusLost);
  const int presented = backend.presented, updates = t->updates;
  Step(10);
  EXPECT_EQ(backend.presented, presented) << "a suspended game draws nothing unasked";

  backend.exposed = true;  // another window moved off this one
  Step();
  EXPECT_EQ(backend.presented, presented + 1);
  EXPECT_EQ(t->updates, updates) << "the frame is put back, the game does not go on";
  Step(5);
  EXPECT_EQ(backend.presented, presented + 1);
}

TEST_F(AppLifecycleTest, ClosingRunsTheSuspendHandlersAndStopsTheLoop) {
  Step();
  backend.quit = true;
  EXPECT_FALSE(engine->RunFrame());
  EXPECT_EQ(gSuspends, 1);

  // Closed while in the background: saved on the way out too.
  backend.quit = false;
  Send(AppEvent::EnteringBackground);
  backend.quit = true;
  EXPECT_FALSE(engine->RunFrame());
  EXPECT_EQ(gSuspends, 3);
}

}  // namespace
}  // namespace sd
