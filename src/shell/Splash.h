// The splash: sends its scene event, keeps the screen awake for the rest of the process, fills its bar over
// TimeToLoad seconds and opens the scene its SceneName names.
#pragma once

#include "platform/engine/GameObject.h"

namespace sd {

class Image;

// The scene opened is the one whose name is the value's name.
enum class Scenes { Splash = 0, MyMainMenu = 1 };
const char* ScenesName(Scenes s);

class Splash : public Component {
 public:
  Scenes SceneName = Scenes::MyMainMenu;
  Image* fillBar = nullptr;
  float TimeToLoad = 3;

  void Start() override;
};

}  // namespace sd
