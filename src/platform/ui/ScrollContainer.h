// A scrolling strip: the object's rectangle is the viewport (children are clipped to it); dragging
// anywhere on it moves `content` along the axis, kept within the content's bounds. Buttons inside still
// get taps: a press that moves past the drag threshold is handed to the strip and the tap is cancelled. The
// mouse wheel over it scrolls it as well.
#pragma once

#include "platform/engine/AssetRefs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"

namespace sd {

enum class ScrollAxis { x, y };

class ScrollContainer : public Component, public PointerHandler {
 public:
  ScrollAxis axis = ScrollAxis::x;
  GameObject* content = nullptr;  // a child of this object
  // Size the content to the bounds of its active children (plus `padding`) instead of its own rect.
  bool fitContent = false;
  float padding = 0;

  bool ClipsChildren() const override { return true; }
  bool IsRaycastTarget() const override { return true; }
  bool WantsDrag() const override { return true; }
  void OnDrag(const PointerData& d) override;
  // The wheel scrolls it too: kWheelStep logical points a notch, down (or right) towards the end.
  static constexpr float kWheelStep = 120;
  bool WantsWheel() const override { return true; }
  void OnWheel(Vec2 notches) override;
  void Start() override;

  // 0 = start (left / top), 1 = end.
  float normalizedPosition() const;
  void SetNormalizedPosition(float t);
  // Keeps the content inside its bounds (after the game moves or resizes it).
  void Clamp();

 private:
  // Range of the content's local position along the axis that keeps the viewport covered.
  void Range(float& lo, float& hi) const;
  float ContentExtent(float& minEdge) const;  // length of the content and its lower edge (local to content pivot)
};

}  // namespace sd
