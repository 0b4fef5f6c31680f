// The pulse: the object shrinks to 90 % of its starting scale and grows back, forever, optionally pausing
// (in real time) after each pulse. Buttons, badges and the spa's tools carry it; a tool disables it while
// it is held.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace sd {

class ScalePingPong : public Component {
 public:
  // Length of the scale step per second, measured on the scale as a three-component vector.
  float MoveSpeed = 0.5f;
  bool canWait = false;
  float waitTime = 0;  // real seconds

  Vec3 InitialScale{};
  Vec3 TargetScale{};
  bool isUp = false;  // the first move is down
  bool canScale = false;

  // Closer than this (squared) counts as arrived.
  static constexpr float kArrivedSqr = 9.9999994e-11f;

  void Start() override;
  void Update() override;

 private:
  Routine Pause();
};

}  // namespace sd
