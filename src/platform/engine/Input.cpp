// Pointer routing: hit test in reverse drawing order, press / drag / release, click.

#include "platform/engine/Input.h"

#include <cmath>

#include "platform/engine/DrawList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace sd {

namespace {
// Nearest enabled handler at or above `from`; `owner` receives its object.
PointerHandler* HandlerAbove(GameObject* from, GameObject** owner, PointerHandler* after = nullptr) {
  // With `after` given, the walk still begins at `from` and drops handlers until it has passed
  // `after`, so feeding each result back in lists the handlers upwards one by one. An `after` that
  // is no longer enabled or not on the chain is never met, and the result is nullptr.
  bool skipping = after != nullptr;
  for (GameObject* o = from; o; o = o->Parent()) {
    if (o->IsDestroyed()) continue;
    for (auto& c : o->Components()) {
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (!h || !c->enabledCalled) continue;
      if (skipping) {
        if (h == after) skipping = false;
        continue;
      }
      if (owner) *owner = o;
      return h;
    }
  }
  return nullptr;
}

// Nearest handler above `from` (exclusive of `start`) that takes drags.
PointerHandler* DragHandlerAbove(GameObject* from, PointerHandler* start, GameObject** owner) {
  // Starting from `start` makes the first lookup resume just past it, and each later one past the
  // handler that refused.
  PointerHandler* h = start;
  GameObject* o = nullptr;
  while ((h = HandlerAbove(from, &o, h)) != nullptr)
    if (h->WantsDrag()) {
      *owner = o;
      return h;
    }
  return nullptr;
}
}  // namespace

GameObject* InputRouter::HitTest(Vec2 screenPos) const {
  if (!Engine::Exists()) return nullptr;
  SceneManager& sm = Engine::Get().scenes();
  std::vector<detail::DrawItem> items;
  detail::CollectDrawList(sm.ActiveScene(), sm.PersistentScene(), items);
  // The last item drawn lies on top, so walking backwards meets the topmost target first.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    Component* c = it->component;
    if (!c->IsRaycastTarget()) continue;
    if (it->clipped && !it->clip.Contains(screenPos)) continue;
    if (c->gameObject()->ContainsScreenPoint(screenPos)) return c->gameObject();
  }
  return nullptr;
}

Event<GameObject*>& InputRouter::Presses() {
  // One list shared by all routers, built on first use.
  static Event<GameObject*> presses;
  return presses;
}

void InputRouter::Handle(const PointerEvent& e) {
  const Vec2 p = ScreenPointToWorld(e.point);
  PointerData data;
  data.position = p;
  switch (e.kind) {
    case PointerEvent::Kind::Down: {
      Reset();
      pressed_ = HitTest(p);
      pressPos_ = lastPos_ = p;
      // Runs before the null check so that a press on nothing is announced too.
      Presses().Invoke(pressed_);
      if (!pressed_) return;
      downHandler_ = HandlerAbove(pressed_, &downObj_);
      data.pressPosition = p;
      data.pressed = pressed_;
      if (downHandler_) downHandler_->OnPointerDown(data);
      return;
    }
    case PointerEvent::Kind::Move: {
      if (!pressed_) return;
      data.pressPosition = pressPos_;
      data.pressed = pressed_;
      if (!dragging_) {
        const Vec2 d = p - pressPos_;
        // The limit itself still counts as a press: a move of (6, 8) is exactly 10 long and starts
        // no drag, while (6, 9), about 10.8, does.
        if (std::sqrt(d.x * d.x + d.y * d.y) <= kDragThreshold) {
          lastPos_ = p;
          return;
        }
        dragging_ = true;
        // Pressed at (0, 0), moved to (0, 8) and then (0, 15), the first delta is (0, 15), not (0,
        // 7).
        lastPos_ = pressPos_;  // the first drag step carries the whole movement so far
        if (downHandler_ && !downHandler_->WantsDrag()) {
          GameObject* owner = nullptr;
          if (PointerHandler* up = DragHandlerAbove(downObj_, downHandler_, &owner)) {
            dragHandler_ = up;
            dragObj_ = owner;
            handedOver_ = true;
            // The new handler missed the press, so it gets one at the original point before its
            // first OnDrag.
            PointerData down = data;
            down.position = pressPos_;
            dragHandler_->OnPointerDown(down);
          }
        }
        // Without a handover the press handler keeps the drag, and handedOver_ stays false, so a
        // click can still follow.
        if (!dragHandler_) {
          dragHandler_ = downHandler_;
          dragObj_ = downObj_;
        }
      }
      data.delta = p - lastPos_;
      lastPos_ = p;
      if (dragHandler_) dragHandler_->OnDrag(data);
      return;
    }
    case PointerEvent::Kind::Up: {
      if (!pressed_) return;
      data.pressPosition = pressPos_;
      data.pressed = pressed_;
      data.delta = p - lastPos_;
      PointerHandler* down = downHandler_;
      PointerHandler* drag = dragHandler_;
      const bool handedOver = handedOver_;
      Reset();  // handlers may start a new press or destroy objects from their callbacks
      if (down) down->OnPointerUp(data);
      if (drag && drag != down) drag->OnPointerUp(data);
      if (down && !handedOver) {
        // Tested after the OnPointerUp calls, so it sees what they changed. Handlers are compared,
        // not objects: pressing one child of a button and releasing on another still clicks.
        GameObject* releasedOn = HitTest(p);
        if (releasedOn && HandlerAbove(releasedOn, nullptr) == down) down->OnPointerClick(data);
      }
      return;
    }
    case PointerEvent::Kind::Wheel: {
      GameObject* over = HitTest(p);
      GameObject* owner = nullptr;
      // Over nothing, `over` is nullptr and the loop ends at once.
      for (PointerHandler* h = HandlerAbove(over, &owner); h; h = HandlerAbove(over, &owner, h))
        if (h->WantsWheel()) {
          h->OnWheel(e.wheel);
          return;
        }
      return;
    }
  }
}

void InputRouter::Forget(const GameObject* obj) {
  if (!obj) return;
  // Only an exact match counts, not an ancestor, so each object of a destroyed tree needs its own
  // call.
  if (pressed_ == obj || downObj_ == obj || dragObj_ == obj) Reset();
}

void InputRouter::Reset() {
  // The two positions may stay stale: Move and Up return early while pressed_ is null, and Down
  // sets both on a hit or a miss.
  pressed_ = nullptr;
  downHandler_ = dragHandler_ = nullptr;
  downObj_ = dragObj_ = nullptr;
  dragging_ = handedOver_ = false;
}

}  // namespace sd
