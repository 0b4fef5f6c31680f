// The characters' mover: a thin component on the tween set that moves and scales its own object.
// Move takes the ease and loop settings from the mover; Scale takes them from the caller.
// PerspectiveCamera: the camera the characters on a stage are seen through, so that a move in depth is a
// move toward or away from the viewer (GameObject::childCameraDistance).
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Tween.h"

namespace sd {

class CharacterMover : public Component {
 public:
  Ease ease = Ease::linear;
  LoopType loopType = LoopType::none;
  int loops = 1;

  // Moves to `to` (local or world coordinates) over `time` seconds.
  TweenId Move(Vec3 to, float time, bool local, bool ignoreTimeScale);
  TweenId Scale(Vec3 to, float time, Ease scaleEase, LoopType loop);
  void Stop();  // cancels the mover's tweens where they are
  // A moved character is drawn from one cached picture of her layers.
  bool CachesDrawing() const override { return true; }
};

// On a stage object: its children's depth is their distance from this camera (`distance` from depth 0).
class PerspectiveCamera : public Component {
 public:
  float distance = 1500;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sd
