// Pointer routing: a press goes to the topmost hit object (reverse drawing order) whose components
// say they are raycast targets; the event then bubbles up to the nearest object with a handler.
#pragma once

#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/Event.h"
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
  // Whether this handler takes drags. A press on a handler that does not (a button) hands a drag of more
  // than kDragThreshold points to the nearest ancestor handler that does (the scroll strip it sits in); the
  // click is then cancelled.
  virtual bool WantsDrag() const { return false; }
  // A wheel turned over this handler (notches, see PointerEvent); it goes to the nearest handler at or above
  // the object under the pointer that wants it, whether or not a press is under way.
  virtual bool WantsWheel() const { return false; }
  virtual void OnWheel(Vec2 notches) { (void)notches; }
};

// Movement (logical points) after which a press becomes a drag.
inline constexpr float kDragThreshold = 10.0f;

// Delivery rules: the press goes to the nearest handler at or above the hit object (OnPointerDown).
// Past the threshold the drag goes to that handler if it WantsDrag(), else to the nearest ancestor
// handler that does (then no click fires), else stays with the press handler. The first OnDrag's delta
// is the whole movement since the press, so summed deltas follow the finger. On release the press
// handler gets OnPointerUp (and the drag handler too when it is another one), then OnPointerClick when
// the drag was not handed over and the release lands on the same handler.
class InputRouter {
 public:
  void Handle(const PointerEvent& e);  // called by the engine in step 1
  // Topmost raycast target under a screen-space point, or nullptr.
  GameObject* HitTest(Vec2 screenPos) const;
  bool pressed() const { return pressed_ != nullptr; }
  // Drops every reference to `obj` (called when it is destroyed).
  void Forget(const GameObject* obj);
  // Ends any press without delivering anything (scene loads).
  void Reset();
  // Every press, with the object it hit (nullptr: nothing), before any handler hears of it: a focused text
  // field ends its edit when the press is elsewhere, as a tap outside it does on a phone.
  static Event<GameObject*>& Presses();

 private:
  GameObject* pressed_ = nullptr;
  PointerHandler* downHandler_ = nullptr;
  PointerHandler* dragHandler_ = nullptr;
  Vec2 pressPos_{}, lastPos_{};
  bool dragging_ = false;
  bool handedOver_ = false;
  GameObject* downObj_ = nullptr;  // objects owning the handlers, to drop them on destroy
  GameObject* dragObj_ = nullptr;
};

}  // namespace sd
