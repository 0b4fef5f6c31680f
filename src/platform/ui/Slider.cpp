/*
 * Keeps a value inside its bounds and maps it both ways along the track: a press becomes a value,
 * and the value places the fill and the handle. Both directions use the same handle travel, so
 * they agree on where a value lies. A changed value is laid out before listeners hear of it.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Graphic.h"

namespace sd {

// The bounds are put in order first because std::clamp needs lo <= hi, so minValue may be the
// larger one.
float Slider::Clamp(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

// Reversed bounds work too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25. Equal bounds
// give 0 instead of dividing by zero.
float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clamp(v);
  Layout();
}

void Slider::SetValue(float v) {
  float nv = Clamp(v);
  if (nv == value) {
    Layout();
    return;
  }
  // Stored and laid out before the calls, so a listener that reads the slider finds the new state.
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
  const Travel k = HandleTravel();
  float t = k.width > 0 ? std::clamp((local.x - k.left) / k.width, 0.0f, 1.0f) : 0;
  SetValue(minValue + t * (maxValue - minValue));
}

Slider::Travel Slider::HandleTravel() const {
  GameObject* go = gameObject();
  const Rect rc = Graphic::LocalRect(go);
  float half = 0;
  if (handleRect && !handleRect->IsDestroyed()) {
    const Rect hr = Graphic::LocalRect(handleRect);
    const Affine m = go->WorldMatrix().Inverse() * handleRect->WorldMatrix();
    // Subtracting two mapped points cancels the handle's position and leaves its width in track
    // units. The cap keeps the travel from going negative. A 40 wide handle on a 300 wide track
    // gives half = 20 and a travel of 260.
    half = std::min(std::abs(m.Apply({hr.x + hr.w, 0}).x - m.Apply({hr.x, 0}).x) / 2, rc.w / 2);
  }
  return {rc.x + half, rc.w - 2 * half};
}

void Slider::Layout() {
  GameObject* go = gameObject();
  if (!go) return;
  const Rect rc = Graphic::LocalRect(go);
  const float t = normalizedValue();
  const float midY = rc.y + rc.h / 2;
  const Travel k = HandleTravel();
  const float at = k.left + t * k.width;  // the handle's centre: the fill ends under it
  // Points of the track, in the space of `obj`'s parent (where its localPosition lives).
  auto toParentOf = [&](GameObject* obj, Vec2 p) {
    Affine m = go->WorldMatrix();
    if (GameObject* parent = obj->Parent()) m = parent->WorldMatrix().Inverse() * m;
    return m.Apply(p);
  };
  if (fillRect && !fillRect->IsDestroyed()) {
    Vec2 left = toParentOf(fillRect, {rc.x, midY});
    Vec2 right = toParentOf(fillRect, {at, midY});
    float w = std::max(0.0f, right.x - left.x);
    float sx = fillRect->localScale.x != 0 ? fillRect->localScale.x : 1;
    // w is in the parent's units while size is taken before the fill's own scale: w = 150 at scale
    // 0.5 needs a size of 300.
    fillRect->size.x = w / sx;
    fillRect->localPosition.x = left.x + fillRect->pivot.x * w;
  }
  if (handleRect && !handleRect->IsDestroyed()) handleRect->localPosition.x = toParentOf(handleRect, {at, midY}).x;
}

}  // namespace sd
