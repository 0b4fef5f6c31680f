/*
 * Sends the scene event, then runs LoadGuard, when the component starts.
 */
#include "shell/ScenePlaceholder.h"

#include "platform/data/Registry.h"
#include "shell/GameManager.h"
#include "shell/SceneFlow.h"

namespace sd {

void ScenePlaceholder::Start() {
  SendSceneEvent();
  LoadGuard();
}

SD_REGISTER(ScenePlaceholder) {}

}  // namespace sd
