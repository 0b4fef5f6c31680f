// Layers above the game's frame that are not the game's own: on a phone, native views (ads) that the system
// draws over the app. They draw in a pass of their own after the game's frame; the renderer presents that
// pass but leaves it out of every read-back, so a capture of the game's screen never holds them.
//
// While an overlay covers the screen (a full-screen ad) the game stands still, as a phone pauses an app that
// another screen covers: no game time, no routines, delayed calls, tweens, ticks, posted work or scene loads,
// and the pointer goes to the overlay. Real time runs on, and the overlay still ticks, draws and takes input.
// When the cover goes, the game carries on from where it stood.
#pragma once

#include "platform/engine/Backend.h"

namespace sd {

class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  // Every frame, covered or not, first thing after input.
  virtual void OverlayTick() {}
  // The overlay pass, after the game's frame (screen space: centre origin, y up).
  virtual void DrawOverlay(Renderer& r) = 0;
  // Whether it covers the game now; asked at the start of each frame.
  virtual bool CoversGame() const { return false; }
  // While it covers the game: every pointer event of the frame (logical points, top-left, y down).
  virtual void OverlayPointer(const PointerEvent& e) { (void)e; }
};

}  // namespace sd
