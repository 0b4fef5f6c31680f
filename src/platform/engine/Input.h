// Pointer routing: a press goes to the topmost hit object (reverse drawing order) whose components
// say they are raycast targets; the event then bubbles up to the nearest object with a handler.
#pragma once

#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/Math.h"

namespace sd {

class GameObject;
class Component;

struct PointerData {
  Vec2 position;       // screen space (centre origin, y up)
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // movement since the last event
  GameObject* pressed = nullptr;  // the object that took the press
};

// Implemented by components that react to the pointer (buttons, scroll containers, sliders, drag tools).
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerData&) {}
  virtual void OnDrag(const PointerData&) {}
  virtual void OnPointerUp(const PointerData&) {}
  // Press and release on the same handler without the press being taken over by a drag.
  virtual void OnPointerClick(const PointerData&) {}
  // Whether a drag should be passed to a parent drag handler instead (buttons inside a scroll strip).
  virtual bool WantsDrag() const { return false; }
};

class InputRouter {
 public:
  void Handle(const PointerEvent& e);  // called by the engine in step 1
  // Topmost raycast target under a screen-space point, or nullptr.
  GameObject* HitTest(Vec2 screenPos) const;
  bool pressed() const { return pressed_ != nullptr; }

 private:
  GameObject* pressed_ = nullptr;
  PointerHandler* downHandler_ = nullptr;
  PointerHandler* dragHandler_ = nullptr;
  Vec2 pressPos_{}, lastPos_{};
  bool dragging_ = false;
};

}  // namespace sd
