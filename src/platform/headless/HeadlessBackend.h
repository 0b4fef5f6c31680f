// The headless backend: no window, a fixed 1/60 s frame, pointer input only from the runner
// (Engine::InjectPointer), a sound recorder, and an off-screen SdlRenderer made the first time something
// is to be drawn. A frame is drawn only when a capture is pending; reading pixels back with nothing drawn
// for the current state draws it first, so a capture always shows the present frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/Clock.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/sdl/SdlRenderer.h"

namespace sd {

class HeadlessBackend : public Backend {
 public:
  static constexpr int64_t kFrameTicks = kTicksPerSecond / 60;  // 10000

  explicit HeadlessBackend(AssetResolver pictures = {}, AssetResolver sounds = {});
  ~HeadlessBackend() override;

  bool Poll(std::vector<PointerEvent>& out) override;
  int64_t FrameRealTicks() override { return kFrameTicks; }
  bool WantsDraw() override { return drawRequests_ > 0 || alwaysDraw_; }
  Renderer* renderer() override;
  void Present() override;
  AudioDevice& audio() override { return *audio_; }
  void SetKeepScreenAwake(bool on) override { keepAwake_ = on; }
  bool keepScreenAwake() const override { return keepAwake_; }

  // Asks that the next frame be drawn (a capture).
  void RequestDraw() override { ++drawRequests_; }
  // Draws every frame (render tests that watch a sequence).
  void SetAlwaysDraw(bool on) { alwaysDraw_ = on; }
  // The next Poll reports that the window closed.
  void RequestQuit() { quit_ = true; }
  // The next Poll reports an app event (going to the background, focus, minimising).
  void InjectAppEvent(AppEvent e) { appEvents_.push_back(e); }
  std::vector<AppEvent> TakeAppEvents() override { return std::exchange(appEvents_, {}); }
  // The window system asks for the window's pixels again (another window moved off it).
  void InjectExpose() { exposed_ = true; }
  bool TakeExposed() override { return std::exchange(exposed_, false); }
  void ReleasePictures() override {
    if (renderer_) renderer_->ReleasePictures();
  }
  // Draws the present state now, outside the loop, and reads it back.
  bool CaptureNow(RgbaImage& out);

  RecordingAudio& recorder() { return *audio_; }
  SdlRenderer* offscreen() const { return renderer_.get(); }
  const std::string& rendererError() const { return rendererError_; }
  int64_t framesPresented() const { return presented_; }

 private:
  void DrawNow();

  AssetResolver pictures_;
  std::unique_ptr<RecordingAudio> audio_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::string rendererError_;
  int drawRequests_ = 0;
  bool alwaysDraw_ = false;
  bool keepAwake_ = false;
  bool quit_ = false;
  bool exposed_ = false;
  std::vector<AppEvent> appEvents_;
  int64_t presented_ = 0;
  int64_t drawnAtFrame_ = -1;  // engine frame of the last drawing
};

}  // namespace sd
