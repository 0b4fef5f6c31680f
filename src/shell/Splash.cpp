/*
 * Runs the splash screen by handing its bar, its time and its target to LoadingBar. ScenesName
 * turns the enum from scene data into the name that routine opens.
 */
#include "shell/Splash.h"

#include "platform/data/Registry.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Image.h"
#include "shell/SceneFlow.h"

namespace sd {

const char* ScenesName(Scenes s) {
  switch (s) {
    case Scenes::Splash: return "Splash";
    case Scenes::MyMainMenu: return "MyMainMenu";
  }
  // Reached only by a number outside the enum, which still leads to the menu.
  return "MyMainMenu";
}

void Splash::Start() {
  SendSceneEvent();
  Screen::SetKeepAwake(true);
  StartCoroutine(LoadingBar({.panel = nullptr, .fillBar = fillBar, .firstWait = 0, .fillSeconds = TimeToLoad,
                             .target = ScenesName(SceneName)}));
}

SD_REGISTER_ENUM(Scenes, {"Splash", Scenes::Splash}, {"MyMainMenu", Scenes::MyMainMenu});

SD_REGISTER(Splash) {
  t.Field("SceneName", &Splash::SceneName).Field("fillBar", &Splash::fillBar).Field("TimeToLoad", &Splash::TimeToLoad);
}

}  // namespace sd
