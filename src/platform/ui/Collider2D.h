// 2D areas that report overlapping each other. Every frame (engine step 4) each pair of active, enabled
// areas whose screen bounds overlap reports enter (first frame), stay (every later frame) and exit
// (first frame apart) to every enabled CollisionHandler on both objects. An area that is disabled or
// goes away drops its pairs without an exit. There is no physical collision: every pair reports, and
// `isTrigger` is kept as the scene data gives it.
#pragma once

#include "platform/engine/AssetRefs.h"
#include "platform/engine/GameObject.h"

namespace sd {

class Collider2D;

class CollisionHandler {
 public:
  virtual ~CollisionHandler() = default;
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerStay2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}
};

class Collider2D : public Component {
 public:
  Vec2 size{0, 0};    // {0, 0}: the object's rectangle
  Vec2 offset{0, 0};  // from the pivot (or from the rectangle), in local units
  bool isTrigger = true;

  // Axis-aligned screen bounds of the area.
  Rect WorldBounds() const;
  bool Overlaps(const Collider2D& other) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Runs one round of checks (the engine calls it through a frame hook).
  static void StepAll();
  static size_t ActiveCount();
};

}  // namespace sd
