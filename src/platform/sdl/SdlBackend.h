// The desktop backend: a portrait window fitted to the display, the mouse and touch as the pointer,
// typed text for the focused input field, real-time frames, SdlRenderer and SdlAudio.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/InputField.h"

namespace sd {

class SdlBackend : public Backend {
 public:
  struct Options {
    std::string title = "Style Duel";
    bool software = false;  // force the software renderer
    bool vsync = true;
    AssetResolver pictures;
    AssetResolver sounds;
  };
  // Opens the window; nullptr and `error` when there is no display or no renderer.
  static std::unique_ptr<SdlBackend> Create(Options options, std::string& error);
  ~SdlBackend() override;

  bool Poll(std::vector<PointerEvent>& out) override;
  int64_t FrameRealTicks() override;
  bool WantsDraw() override { return true; }
  Renderer* renderer() override { return renderer_.get(); }
  void Present() override;
  AudioDevice& audio() override { return *audio_; }
  SdlAudio& sdlAudio() { return *audio_; }
  void SetKeepScreenAwake(bool on) override;
  bool keepScreenAwake() const override { return keepAwake_; }
  std::vector<AppEvent> TakeAppEvents() override { return std::exchange(appEvents_, {}); }
  bool TakeExposed() override { return std::exchange(exposed_, false); }
  void WaitForEvents() override;
  // Waits for input or Wake, at most `realTicks`; the next frame's time counts the wait (not clamped away).
  void Idle(int64_t realTicks) override;
  void Wake() override;
  void ReleasePictures() override { renderer_->ReleasePictures(); }

  // Where typed text goes. The default sends it to the focused InputField.
  struct TextTarget {
    std::function<void(std::string_view)> append;
    std::function<void()> backspace;
    std::function<void()> submit;
    std::function<void(InputField::Key)> key;  // the caret's keys, Delete and Select all
  };
  void SetTextTarget(TextTarget t) { text_ = std::move(t); }

  SDL_Window* window() const { return window_; }
  // How long the last Present waited to keep the loop near 60 Hz (ms).
  double pacedMs() const { return pacedMs_; }

  // The window's size for a display's usable area: 90% of its height, portrait 9:16.
  static SDL_Point PortraitWindowSize(int usableW, int usableH);
  // The window is never made smaller than this: the canvas then shows at kMinimumScale of its logical size
  // whichever side limits it, so text of kSmallestReadableTextPx logical pixels is kReadableWindowPx tall.
  static constexpr float kMinimumScale = 0.42f;
  static constexpr int kReadableWindowPx = 10;
  static constexpr int kSmallestReadableTextPx = 24;
  static SDL_Point MinimumWindowSize();

 private:
  SdlBackend() = default;
  Vec2 ToLogical(float windowX, float windowY) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<SdlAudio> audio_;
  TextTarget text_;
  std::vector<AppEvent> appEvents_;
  bool keepAwake_ = false;
  bool exposed_ = false;  // the window's pixels were lost since the engine last asked
  bool mouseDown_ = false;
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
  uint64_t lastCounter_ = 0;
  int64_t idleTicks_ = 0;  // waited by choice since the last frame: not a stall
  Uint32 wakeEvent_ = 0;   // the event Wake pushes (registered once)
  uint64_t lastPresent_ = 0;
  double pacedMs_ = 0;
  static constexpr double kMinFrameMs = 1000.0 / 60;
};

}  // namespace sd
