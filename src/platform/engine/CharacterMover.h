// The characters' mover: a thin component on the tween set that moves and scales its own object.
// Move takes the ease and loop settings from the mover; Scale takes them from the caller.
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

}  // namespace sd
