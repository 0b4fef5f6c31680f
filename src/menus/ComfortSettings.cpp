/*
 * Drives a settings page whose state lives in PlayerSettings; the component itself holds only the
 * objects that display it. Each control writes one setting and then calls Draw, which reads
 * everything back, so the ticks and labels show what was stored rather than what was asked for. A
 * new setting therefore needs its line in Draw as well as its own handler.
 */
#include "menus/ComfortSettings.h"

#include <string>
#include "platform/data/Registry.h"
#include "platform/services/Language.h"

#include "platform/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/PlayerSettings.h"

namespace sd {

namespace {
void Show(GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}
void Click() { PlayIfSet(AudioManager::Instance().BtnSfx); }
}  // namespace

void ComfortSettings::Start() {
  Show(panel, false);
  Draw();
}

void ComfortSettings::Draw() {
  Show(fasterTick, PlayerSettings::FasterJudging());
  Show(reducedMotionTick, PlayerSettings::ReducedMotion());
  if (textSizeLabel) textSizeLabel->SetText(std::to_string(PlayerSettings::TextScalePercent()) + " %");
  if (languageLabel) languageLabel->SetText(Language::Of(PlayerSettings::LanguageTag()).nativeName);
}

void ComfortSettings::ShowComfort(bool on) {
  Click();
  // Redrawn before the panel is switched on, so it opens with the current values even if a setting
  // changed elsewhere meanwhile.
  Draw();
  Show(panel, on);
}

void ComfortSettings::ToggleFasterJudging() {
  Click();
  PlayerSettings::SetFasterJudging(!PlayerSettings::FasterJudging());
  Draw();
}

void ComfortSettings::ToggleReducedMotion() {
  Click();
  PlayerSettings::SetReducedMotion(!PlayerSettings::ReducedMotion());
  Draw();
}

void ComfortSettings::NextTextSize() {
  Click();
  const int now = PlayerSettings::TextScalePercent();
  // Ranges rather than exact matches, so a stored value between the steps still moves on: 110 goes
  // to 125, 130 to 150, and 150 or more back to 100.
  PlayerSettings::SetTextScalePercent(now >= 150 ? 100 : now >= 125 ? 150 : 125);
  Draw();
}

void ComfortSettings::NextLanguage() {
  Click();
  const auto all = Language::All();
  const std::string now = PlayerSettings::LanguageTag();
  // An unknown tag leaves i at the list's size: with five languages (5 + 1) % 5 is 1, the second
  // entry, just as if the first had been current.
  size_t i = 0;
  while (i < all.size() && now != all[i].tag) ++i;
  PlayerSettings::SetLanguageTag(all[(i + 1) % all.size()].tag);
  Draw();
}

// Takes the tag directly and plays no click, unlike the other handlers.
void ComfortSettings::SetLanguage(std::string tag) {
  PlayerSettings::SetLanguageTag(tag);
  Draw();
}

SD_REGISTER(ComfortSettings) {
  t.Field("panel", &ComfortSettings::panel)
      .Field("fasterTick", &ComfortSettings::fasterTick)
      .Field("reducedMotionTick", &ComfortSettings::reducedMotionTick)
      .Field("textSizeLabel", &ComfortSettings::textSizeLabel)
      .Field("languageLabel", &ComfortSettings::languageLabel)
      .Op("ShowComfort", &ComfortSettings::ShowComfort)
      .Op("ToggleFasterJudging", &ComfortSettings::ToggleFasterJudging)
      .Op("ToggleReducedMotion", &ComfortSettings::ToggleReducedMotion)
      .Op("NextTextSize", &ComfortSettings::NextTextSize)
      .Op("NextLanguage", &ComfortSettings::NextLanguage)
      .Op("SetLanguage", &ComfortSettings::SetLanguage);
}

}  // namespace sd
