// A platform backend: the window (or none), input, the frame's real duration, drawing and sound.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Renderer.h"

namespace sd {

// Pointer input in logical screen points: 1080×1920, origin top-left, y down (as a finger sees it).
// A wheel turn (Kind::Wheel) comes at the pointer's point, in notches: `wheel.y` positive away from the
// player (scrolling up), `wheel.x` positive to the right.
struct PointerEvent {
  enum class Kind { Down, Move, Up, Wheel } kind;
  Vec2 point;
  Vec2 wheel{};
};

// What the system says about the app: it goes to the background or comes back (a phone), the window loses or
// regains the focus, is minimised or restored (a desktop).
enum class AppEvent { EnteringBackground, EnteredForeground, FocusLost, FocusGained, Minimised, Restored };

class Backend {
 public:
  virtual ~Backend() = default;
  // Collects input since the last frame; returns false when the player closed the window.
  virtual bool Poll(std::vector<PointerEvent>& out) = 0;
  // Real time this frame lasts, in clock ticks (headless: exactly 1/60 s).
  virtual int64_t FrameRealTicks() = 0;
  // Whether this frame must be drawn (the window always; headless only when a capture is pending).
  virtual bool WantsDraw() = 0;
  virtual Renderer* renderer() = 0;  // nullptr when nothing can be drawn
  virtual void Present() = 0;
  virtual AudioDevice& audio() = 0;
  virtual void SetKeepScreenAwake(bool on) = 0;
  virtual bool keepScreenAwake() const = 0;
  // Asks that the next frame be drawn, for a capture read back after it (backends that draw every frame
  // ignore it).
  virtual void RequestDraw() {}
  // A new scene has opened: the pictures of the old one may go (a backend that made no renderer yet does
  // nothing).
  virtual void ReleasePictures() {}
  // The app events seen by the last Poll, oldest first; the list is emptied.
  virtual std::vector<AppEvent> TakeAppEvents() { return {}; }
  // Whether the window's pixels were lost (uncovered, resized) since the last call; the call forgets it. A
  // suspended game answers by presenting its last frame again.
  virtual bool TakeExposed() { return false; }
  // While the game is suspended: waits for the next event (or a short while) instead of spinning.
  virtual void WaitForEvents() {}
  // The frame just run left the screen as it was: the backend may wait up to `realTicks` (less when input
  // arrives or Wake is called) before the next frame, and then counts that wait as the next frame's time. A
  // backend on a virtual clock does not wait.
  virtual void Idle(int64_t realTicks) { (void)realTicks; }
  // Thread-safe: ends an Idle wait early (work was posted to the loop).
  virtual void Wake() {}
};

// Converts between logical screen points (top-left, y down) and screen space (centre, y up).
inline Vec2 ScreenPointToWorld(Vec2 p) { return {p.x - kScreenWidth / 2.0f, kScreenHeight / 2.0f - p.y}; }
inline Vec2 WorldToScreenPoint(Vec2 w) { return {w.x + kScreenWidth / 2.0f, kScreenHeight / 2.0f - w.y}; }

}  // namespace sd
