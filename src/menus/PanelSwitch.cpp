/*
 * Picks the target afresh on each call, plays the click if wanted, then sets the active state;
 * Show and Hide are registered as operations for scene data.
 */
#include "menus/PanelSwitch.h"

#include "platform/data/Registry.h"
#include "shell/AudioManager.h"

namespace sd {

void PanelSwitch::Set(bool on) {
  GameObject* target = panel ? panel : gameObject();
  if (clicks) PlayIfSet(AudioManager::Instance().BtnSfx);
  if (target) target->SetActive(on);
}

void PanelSwitch::Show() { Set(true); }
void PanelSwitch::Hide() { Set(false); }

SD_REGISTER(PanelSwitch) {
  t.Field("panel", &PanelSwitch::panel).Field("clicks", &PanelSwitch::clicks).Op("Show", &PanelSwitch::Show).Op("Hide", &PanelSwitch::Hide);
}

}  // namespace sd
