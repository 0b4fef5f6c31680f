// What the game does when the app is suspended (background, focus lost, minimised) or closed: the progress
// and the preferences are written, so nothing the player did is lost if the system ends the app there.
#include "platform/engine/Engine.h"
#include "platform/services/Services.h"
#include "shell/GameManager.h"
#include "shell/Vorn_SaveLoad.h"

namespace sd {
namespace {

[[maybe_unused]] const bool kLifecycle = [] {
  AppLifecycle::OnSuspend([] {
    // Before the save was loaded the record holds creation values: writing them would replace the real save.
    if (GameManager::Instance().Initialized) Vorn_SaveLoad::SaveProgress();
    if (Services::Current()) Prefs::Get().Save();
  });
  return true;
}();

}  // namespace
}  // namespace sd
