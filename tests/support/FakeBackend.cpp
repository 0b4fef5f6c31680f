/*
 * Reduces recorded draw calls to ids and texts, and hands scripted pointer events and engine time
 * to the backend.
 */
#include "support/FakeBackend.h"

#include "platform/engine/Engine.h"

namespace sd::test {

std::vector<std::string> RecordingRenderer::Drawn() const {
  std::vector<std::string> out;
  // PictureRegion calls are left out, so a picture drawn by region does not appear here.
  for (auto& c : calls)
    if (c.kind == Call::Kind::Picture || c.kind == Call::Kind::Text) out.push_back(c.what);
  return out;
}

std::vector<std::string> RecordingRenderer::DrawnInOverlay() const {
  std::vector<std::string> out;
  for (auto& c : calls)
    if (c.overlay && (c.kind == Call::Kind::Picture || c.kind == Call::Kind::Text)) out.push_back(c.what);
  return out;
}

// The clocks look the engine up at each call and read 0 while none exists.
FakeBackend::FakeBackend()
    : audio_(std::make_unique<RecordingAudio>(
          [] { return Engine::Exists() ? Engine::Get().clock().time() : 0.0; },
          [] { return Engine::Exists() ? Engine::Get().clock().realtimeSinceStartup() : 0.0; },
          [](std::string_view) { return std::filesystem::path(); })) {}

bool FakeBackend::Poll(std::vector<PointerEvent>& out) {
  // Appends after whatever `out` holds; the clear delivers each event once.
  out.insert(out.end(), events.begin(), events.end());
  events.clear();
  return !quit;
}

}  // namespace sd::test
