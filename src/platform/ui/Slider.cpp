/*
 * Keeps a value within a range and places a fill and a handle to match. Pointer positions become
 * values in FollowPointer and go through SetValue, which notifies listeners only on a real change;
 * Awake and SetValueWithoutNotify stay silent. Each of these paths ends up in Layout, which reads
 * the stored value, so the value must be set first.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Graphic.h"

namespace sd {

float Slider::Clamp(float v) const {
  // Sorted because std::clamp needs lo <= hi, while minValue may be the larger one for a reversed
  // slider.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Also works reversed: from 10 to 0, value 7.5 gives -2.5 / -10 = 0.25.
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clamp(v);
  Layout();
}

void Slider::SetValue(float v) {
  float nv = Clamp(v);
  // Compared after clamping and rounding, so dragging within one whole step reports nothing.
  if (nv == value) {
    Layout();
    return;
  }
  value = nv;
  Layout();
  onValueChanged.Invoke(value);
  onValueChangedCalls.Invoke(gameObject(), value);
}

void Slider::Awake() {
  value = Clamp(value);
  Layout();
}

void Slider::FollowPointer(Vec2 screen) {
  if (!interactable || !gameObject()) return;
  Vec2 local = gameObject()->WorldMatrix().Inverse().Apply(screen);
  Rect rc = Graphic::LocalRect(gameObject());
  // Local x 50 on a track from -100 to 100 gives 0.75; a track without width gives the minimum.
  float t = rc.w > 0 ? std::clamp((local.x - rc.x) / rc.w, 0.0f, 1.0f) : 0;
  SetValue(minValue + t * (maxValue - minValue));
}

void Slider::Layout() {
  GameObject* go = gameObject();
  if (!go) return;
  const Rect rc = Graphic::LocalRect(go);
  const float t = normalizedValue();
  const float midY = rc.y + rc.h / 2;
  // Points of the track, in the space of `obj`'s parent (where its localPosition lives).
  auto toParentOf = [&](GameObject* obj, Vec2 p) {
    Affine m = go->WorldMatrix();
    if (GameObject* parent = obj->Parent()) m = parent->WorldMatrix().Inverse() * m;
    return m.Apply(p);
  };
  if (fillRect && !fillRect->IsDestroyed()) {
    Vec2 left = toParentOf(fillRect, {rc.x, midY});
    Vec2 right = toParentOf(fillRect, {rc.x + t * rc.w, midY});
    float w = std::max(0.0f, right.x - left.x);
    float sx = fillRect->localScale.x != 0 ? fillRect->localScale.x : 1;
    // The width is in the parent's units, so the fill's own scale is divided out: 150 at scale 2
    // needs size 75.
    fillRect->size.x = w / sx;
    // Puts the left edge on the track's start whatever the pivot: left -100, width 150 and pivot
    // 0.5 give -25.
    fillRect->localPosition.x = left.x + fillRect->pivot.x * w;
  }
  if (handleRect && !handleRect->IsDestroyed()) handleRect->localPosition.x = toParentOf(handleRect, {rc.x + t * rc.w, midY}).x;
}

}  // namespace sd
