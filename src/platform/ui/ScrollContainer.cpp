#include "platform/ui/ScrollContainer.h"

#include <algorithm>

#include "platform/services/Log.h"
#include "platform/ui/Graphic.h"

namespace sd {

float ScrollContainer::ContentExtent(float& minEdge) const {
  const bool x = axis == ScrollAxis::x;
  if (!fitContent) {
    Rect rc = Graphic::LocalRect(content);
    minEdge = x ? rc.x : rc.y;
    return x ? rc.w : rc.h;
  }
  // Measured in the content's own space, before its scale. Children spanning 0 to 300 with padding
  // 10 give minEdge -10 and length 320; with no active child both are 0.
  bool any = false;
  float lo = 0, hi = 0;
  for (size_t i = 0; i < content->ChildCount(); ++i) {
    GameObject* ch = content->GetChild(i);
    if (!ch || !ch->activeSelf() || ch->IsDestroyed()) continue;
    Rect rc = Graphic::LocalRect(ch);
    Affine m = ch->LocalMatrix();
    // All four corners are needed because a child may be rotated or mirrored.
    Vec2 corners[4] = {{rc.x, rc.y}, {rc.x + rc.w, rc.y}, {rc.x, rc.y + rc.h}, {rc.x + rc.w, rc.y + rc.h}};
    for (auto& c : corners) {
      Vec2 p = m.Apply(c);
      float v = x ? p.x : p.y;
      lo = any ? std::min(lo, v) : v;
      hi = any ? std::max(hi, v) : v;
      any = true;
    }
  }
  if (!any) {
    minEdge = 0;
    return 0;
  }
  minEdge = lo - padding;
  return hi - lo + 2 * padding;
}

void ScrollContainer::Range(float& lo, float& hi) const {
  const bool x = axis == ScrollAxis::x;
  const Rect view = Graphic::LocalRect(gameObject());
  float minEdge = 0;
  float len = ContentExtent(minEdge);
  float s = x ? content->localScale.x : content->localScale.y;
  if (s == 0) s = 1;
  float cmin = minEdge * s, cmax = (minEdge + len) * s;
  // A negative scale mirrors the content and swaps its ends.
  if (cmin > cmax) std::swap(cmin, cmax);
  float v0 = x ? view.x : view.y, v1 = x ? view.x + view.w : view.y + view.h;
  // For a viewport from -100 to 100 and content from -150 to 150, lo is -50 and hi is 50. Content
  // from -50 to 50 gives lo 50 and hi -50, so on x both become -50 and its left edge rests at
  // -100.
  lo = v1 - cmax;  // content's far edge at the viewport's far edge
  hi = v0 - cmin;  // content's near edge at the viewport's near edge
  if (lo > hi) {   // shorter than the viewport: it rests at the start (left, or top)
    if (x) lo = hi;
    else hi = lo;
  }
}

void ScrollContainer::Start() {
  if (content && content->Parent() != gameObject())
    Log::Warning("ScrollContainer on " + gameObject()->Path() + ": content '" + content->Path() +
                 "' is not its child; it will not scroll");
  Clamp();
}

void ScrollContainer::Clamp() {
  if (!content || content->IsDestroyed() || !gameObject() || content->Parent() != gameObject()) return;
  float lo, hi;
  Range(lo, hi);
  float& p = axis == ScrollAxis::x ? content->localPosition.x : content->localPosition.y;
  // std::clamp needs lo <= hi, which Range ensures.
  p = std::clamp(p, lo, hi);
}

void ScrollContainer::OnDrag(const PointerData& d) {
  if (!content || content->IsDestroyed() || content->Parent() != gameObject()) return;
  Affine inv = gameObject()->WorldMatrix().Inverse();
  // Subtracting the mapped origin removes the translation, leaving a pure movement: at world scale
  // 2, a drag of 20 moves the content by 10.
  Vec2 local = inv.Apply(d.delta) - inv.Apply({0, 0});
  if (axis == ScrollAxis::x) content->localPosition.x += local.x;
  else content->localPosition.y += local.y;
  Clamp();
}

void ScrollContainer::OnWheel(Vec2 notches) {
  if (!content || content->IsDestroyed() || content->Parent() != gameObject()) return;
  // Turning down shows what is further on: the content moves up (a list) or left (a strip); a sideways
  // wheel moves a strip the way it turns.
  if (axis == ScrollAxis::y)
    content->localPosition.y -= notches.y * kWheelStep;
  else
    content->localPosition.x += (notches.y - notches.x) * kWheelStep;
  Clamp();
}

float ScrollContainer::normalizedPosition() const {
  if (!content || !gameObject()) return 0;
  float lo, hi;
  Range(lo, hi);
  if (hi == lo) return 0;
  // Start: left edge showing (x, content at its highest position) or top edge showing (y, lowest).
  float p = axis == ScrollAxis::x ? content->localPosition.x : content->localPosition.y;
  // The axes run opposite ways: with lo -50 and hi 50, position 25 is 0.25 on x but 0.75 on y.
  float t = axis == ScrollAxis::x ? (hi - p) / (hi - lo) : (p - lo) / (hi - lo);
  return std::clamp(t, 0.0f, 1.0f);
}

void ScrollContainer::SetNormalizedPosition(float t) {
  if (!content || !gameObject()) return;
  t = std::clamp(t, 0.0f, 1.0f);
  float lo, hi;
  Range(lo, hi);
  float& p = axis == ScrollAxis::x ? content->localPosition.x : content->localPosition.y;
  p = axis == ScrollAxis::x ? hi - t * (hi - lo) : lo + t * (hi - lo);
}

}  // namespace sd
