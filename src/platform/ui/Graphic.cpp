/*
 * Works out a graphic's rectangle, final colour and hit eligibility, walking up the parents so
 * that each enabled CanvasGroup on the way has its say.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Button.h"

namespace sd {

Rect Graphic::LocalRect(const GameObject* obj) {
  // Pivot {0.5, 0.5} with size {200, 100} gives {-100, -50, 200, 100}, so the pivot is the local
  // origin.
  const Vec2 s = obj->size, p = obj->pivot;
  return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

bool Graphic::IsRaycastTarget() const {
  return raycastTarget && CanvasGroup::RaycastsAllowedAt(gameObject());
}

Color Graphic::DrawColor() const {
  Color c = color;
  const GameObject* go = gameObject();
  if (!go) return c;
  c.a *= CanvasGroup::AlphaAt(go);
  for (auto& comp : go->Components()) {
    auto* b = dynamic_cast<Button*>(comp.get());
    // Only a Button on this same object is considered, and the first one targeting this graphic
    // wins.
    if (!b || b->targetGraphic != this) continue;
    Color t = b->FeedbackTint();
    c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    break;
  }
  return c;
}

float CanvasGroup::AlphaAt(const GameObject* obj) {
  float a = 1;
  // Groups multiply: 0.5 inside 0.5 gives 0.25.
  for (const GameObject* o = obj; o; o = o->Parent())
    for (auto& c : o->Components())
      if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) a *= g->alpha;
  return a;
}

bool CanvasGroup::RaycastsAllowedAt(const GameObject* obj) {
  for (const GameObject* o = obj; o; o = o->Parent())
    for (auto& c : o->Components())
      if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled() && !g->blocksRaycasts) return false;
  return true;
}

}  // namespace sd
