/*
 * Runs the engine without a window, drawing off screen and sending sound to a recorder stamped
 * with the engine's clocks. Both the loop's Present and DrawNow note the engine frame they drew.
 * The renderer's read hook compares that note with the current frame and draws only when they
 * differ, so a read-back in an already drawn frame costs no second drawing.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/engine/Engine.h"
#include "platform/services/Log.h"

namespace sd {

namespace {
double EngineGameSeconds() { return Engine::Exists() ? Engine::Get().clock().time() : 0.0; }
double EngineRealSeconds() { return Engine::Exists() ? Engine::Get().clock().realtimeSinceStartup() : 0.0; }
int64_t EngineFrame() { return Engine::Exists() ? Engine::Get().clock().frameCount() : -1; }
}  // namespace

HeadlessBackend::HeadlessBackend(AssetResolver pictures, AssetResolver sounds)
    : pictures_(std::move(pictures)),
      audio_(std::make_unique<RecordingAudio>(EngineGameSeconds, EngineRealSeconds, std::move(sounds))) {}

HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::Poll(std::vector<PointerEvent>&) { return !quit_; }

Renderer* HeadlessBackend::renderer() {
  if (!renderer_ && rendererError_.empty()) {
    renderer_ = SdlRenderer::Offscreen(pictures_, rendererError_);
    if (!renderer_) {
      // The error text doubles as the mark of a failed attempt: left empty, every later call would
      // try to create the renderer again.
      if (rendererError_.empty()) rendererError_ = "unknown error";
      Log::Error("Headless: no off-screen renderer: " + rendererError_);
      return nullptr;
    }
    // A read-back in a frame that was not drawn (the game's own screen capture) draws it first.
    renderer_->SetBeforeRead([this] {
      if (drawnAtFrame_ != EngineFrame()) DrawNow();
    });
  }
  return renderer_.get();
}

void HeadlessBackend::Present() {
  if (drawRequests_ > 0) --drawRequests_;
  drawnAtFrame_ = EngineFrame();
  ++presented_;
}

void HeadlessBackend::DrawNow() {
  SdlRenderer* r = renderer_.get();
  if (!r || !Engine::Exists()) return;
  drawnAtFrame_ = EngineFrame();  // before drawing, so a read inside the drawing cannot recurse
  r->BeginFrame(Color{0, 0, 0, 1});
  Engine::Get().DrawScene(*r);
  r->EndFrame();
}

bool HeadlessBackend::CaptureNow(RgbaImage& out) {
  if (!renderer()) return false;
  // Draws even if this frame was drawn before, since the scene may have changed since then.
  DrawNow();
  return renderer_->ReadPixels(out);
}

}  // namespace sd
