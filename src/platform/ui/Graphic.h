// Base of the drawn screen elements (Image, Text): colour, raycast target, drawing order, and the
// shared drawing helpers (local rectangle, alpha of enclosing CanvasGroups, press tint of a Button).
#pragma once

#include "platform/engine/AssetRefs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"

namespace sd {

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  int32_t sortingOrder = 0;

  bool IsRaycastTarget() const override;
  int SortingOrder() const override { return sortingOrder; }

  // The object's rectangle in its own space: -pivot*size .. (1-pivot)*size.
  static Rect LocalRect(const GameObject* obj);
  // Colour as drawn: alpha of enclosing CanvasGroups and the feedback of a Button targeting this graphic.
  Color DrawColor() const;

 protected:
  explicit Graphic(bool raycastDefault = true) : raycastTarget(raycastDefault) {}
};

// Fades (and optionally stops hits on) everything below it.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool blocksRaycasts = true;
  // Product of the alphas of the groups at and above `obj`.
  static float AlphaAt(const GameObject* obj);
  static bool RaycastsAllowedAt(const GameObject* obj);
};

// An outline around the Image or Text on the same object: copies of it in `effectColor`, offset by
// `effectDistance` in the four diagonal directions, drawn under it.
class Outline : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};
};

// Drawing offset copies of a graphic for an enabled Outline on its object; `draw` draws one copy.
template <class DrawFn>
void DrawOutlineOf(const Graphic& g, DrawFn draw) {
  const GameObject* go = g.gameObject();
  Outline* o = go ? go->GetComponent<Outline>() : nullptr;
  if (!o || !o->enabled()) return;
  Color c = o->effectColor;
  c.a *= g.DrawColor().a;
  const Vec2 d = o->effectDistance;
  const Vec2 offsets[4] = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}};
  for (auto off : offsets) draw(off, c);
}

// Local-space translation (for offsets drawn through an object's matrix).
inline Affine Translated(const Affine& m, Vec2 offset) { return m * Affine{1, 0, 0, 1, offset.x, offset.y}; }

}  // namespace sd
