// Engine-internal: the drawing order shared by Engine::DrawScene and the input hit test.
#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace sd {

class Component;
class GameObject;
class Scene;

namespace detail {

struct DrawItem {
  Component* component = nullptr;
  bool clipped = false;
  Rect clip{};  // screen space, when clipped
  const GameObject* group = nullptr;  // the nearest object whose drawing is cached (CachesDrawing), if any
};

// Active scene first, then the persistent scene (drawn on top: overlays such as ad screens live
// there); depth first, siblings in order, then stably sorted by SortingOrder. Only live objects and
// enabled components; ClipsChildren clips descendants to the container's screen bounds, intersected
// with any outer clip.
void CollectDrawList(const Scene* active, const Scene* persistent, std::vector<DrawItem>& out);

// Screen-space bounding box of an object's rectangle.
Rect ScreenBounds(const class GameObject* obj);

}  // namespace detail
}  // namespace sd
