// Stands in for the controller of a screen not built yet: when it starts it does what every main screen
// does first (the scene event, then the load guard), so the flow from launch can be played end to end.
#pragma once

#include "platform/engine/GameObject.h"

namespace sd {

class ScenePlaceholder : public Component {
 public:
  void Start() override;
};

}  // namespace sd
