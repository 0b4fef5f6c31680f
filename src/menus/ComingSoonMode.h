// Stands in for an outfit mode whose contest is not built yet: it starts as every outfit mode does (the scene
// event, then the load guard) and leads back to mode selection through its loading bar.
#pragma once

#include <cstdint>

#include "platform/engine/GameObject.h"

namespace sd {

class Image;

class ComingSoonMode : public Component {
 public:
  GameObject* loadingPanel = nullptr;
  Image* fillBar = nullptr;
  int32_t loadingTime = 1;

  void Start() override;
  void Back();
};

}  // namespace sd
