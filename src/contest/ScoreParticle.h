// The score particle's own flight: shown under the total-score label, it flies to the label's pivot and
// then removes itself, so a long dressing session leaves no spent particles behind.
#pragma once

#include "platform/engine/GameObject.h"

namespace sd {

class ScoreParticle : public Component {
 public:
  float flightTime = 1.0f;  // seconds of game time; the collect burst follows the flight
  bool destroyOnArrival = true;

  void OnEnable() override;

 private:
  Routine Arrive();
};

}  // namespace sd
