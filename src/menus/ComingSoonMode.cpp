/*
 * Runs a scene whose one registered operation is the way back: Back plays the click and starts the
 * loading bar with mode selection as its target.
 */
#include "menus/ComingSoonMode.h"

#include "platform/data/Registry.h"
#include "platform/ui/Image.h"
#include "shell/AudioManager.h"
#include "shell/GameManager.h"
#include "shell/SceneFlow.h"
#include "shell/ShellNames.h"

namespace sd {

void ComingSoonMode::Start() {
  SendSceneEvent();
  LoadGuard();
}

void ComingSoonMode::Back() {
  PlayIfSet(AudioManager::Instance().BtnSfx);
  // The bar runs as a coroutine, so Back returns at once. The cast is explicit because braces
  // reject a narrowing conversion to float.
  StartCoroutine(LoadingBar({.panel = loadingPanel,
                             .fillBar = fillBar,
                             .firstWait = 0.1,
                             .fillSeconds = static_cast<float>(loadingTime),
                             .target = SceneNames::kModeSelection}));
}

SD_REGISTER(ComingSoonMode) {
  t.Field("loadingPanel", &ComingSoonMode::loadingPanel)
      .Field("fillBar", &ComingSoonMode::fillBar)
      .Field("loadingTime", &ComingSoonMode::loadingTime)
      .Op("Back", &ComingSoonMode::Back);
}

}  // namespace sd
