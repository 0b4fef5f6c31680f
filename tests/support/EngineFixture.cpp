/*
 * Starts an engine on the fake backend with log capture on, opens "Test", and drives time only by
 * running whole frames. Scenes are built from the fillers stored by name, looked up at build time,
 * so a filler set in a test body applies from the next build of that scene.
 */
#include "support/EngineFixture.h"

#include <cmath>

#include "platform/services/Log.h"

namespace sd::test {

EngineFixture::EngineFixture() {
  Log::SetCapture(true);
  Log::ClearCapture();
  Log::SetStderr(false);
  engine = std::make_unique<Engine>(backend);
  engine->scenes().SetBuildList({"Test", "Other", "Third"});
  engine->scenes().SetBuilder([this](const std::string& name, int index, std::string&) {
    auto s = std::make_unique<Scene>(name, index);
    auto it = contents_.find(name);
    if (it != contents_.end() && it->second) it->second(*s);
    return s;
  });
  engine->scenes().OpenNow("Test");
}

EngineFixture::~EngineFixture() {
  // Goes before the log is restored, so lines written during shutdown stay captured. It does
  // nothing if TearDown has already reset the engine.
  engine.reset();
  Log::SetStderr(true);
  Log::SetCapture(false);
  Log::ClearCapture();
}

GameObject* EngineFixture::Add(std::string name, GameObject* parent, bool active) {
  if (parent) return parent->AddChild(std::move(name), active);
  return scene()->CreateRoot(std::move(name), active);
}

void EngineFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine->RunFrame();
}

void EngineFixture::RunFor(double realSeconds) {
  const int64_t ticks = SecondsToTicks(realSeconds);
  // Rounds up to whole frames: 10 ticks at 4 per frame give (10 + 3) / 4 = 3 frames, not 2.
  const int64_t frames = (ticks + backend.frameTicks - 1) / backend.frameTicks;
  Step(static_cast<int>(frames));
}

bool EngineFixture::RunUntil(const std::function<bool()>& done, double maxRealSeconds) {
  const int64_t limit = engine->clock().realTicks() + SecondsToTicks(maxRealSeconds);
  while (engine->clock().realTicks() < limit) {
    Step();
    // Checked only after a frame, so at least one runs even if the condition already holds.
    if (done()) return true;
  }
  return false;
}

void EngineFixture::SetSceneContent(const std::string& name, std::function<void(Scene&)> fill) {
  contents_[name] = std::move(fill);
}

void EngineFixture::LoadAndStep(const std::string& name) {
  engine->scenes().LoadScene(name);
  Step();
}

bool EngineFixture::Logged(std::string_view fragment) const { return Log::AnyContains(fragment); }

}  // namespace sd::test
