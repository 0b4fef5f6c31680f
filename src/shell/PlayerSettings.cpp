/*
 * Reads and writes the settings through Prefs on each call, keeping only the system language in
 * memory. Numbers out of range and unknown language tags are corrected both when stored and when
 * read. The setters that change how screens look store first and then call Apply, which reads the
 * values back and hands them to UiSettings and Language.
 */
#include "shell/PlayerSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/services/Language.h"
#include "platform/services/Prefs.h"
#include "platform/ui/UiSettings.h"

namespace sd::PlayerSettings {

namespace {
void SetFlag(const char* key, bool on) {
  Prefs::Get().SetInt(key, on ? 1 : 0);
  Prefs::Get().Save();
}

// The store may hold anything: a value outside 0 .. 100 is clamped.
std::optional<float> Volume(const char* key) {
  if (!Prefs::Get().HasKey(key)) return std::nullopt;
  return float(std::clamp(Prefs::Get().GetInt(key, 100), 0, 100)) / 100.0f;
}
void SetVolume(const char* key, float value) {
  // NaN passes through std::clamp and has no meaningful rounding, so it is stored as 0. Other
  // values round to a whole percent: 0.456 becomes 46.
  const float v = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  Prefs::Get().SetInt(key, int(std::lround(v * 100.0f)));
}
}  // namespace

std::optional<float> MusicVolume() { return Volume(kMusicVolumeKey); }
std::optional<float> SoundVolume() { return Volume(kSoundVolumeKey); }
void SetMusicVolume(float value) { SetVolume(kMusicVolumeKey, value); }
void SetSoundVolume(float value) { SetVolume(kSoundVolumeKey, value); }

bool FasterJudging() { return Prefs::Get().GetInt(kFasterJudgingKey, 0) != 0; }
void SetFasterJudging(bool on) { SetFlag(kFasterJudgingKey, on); }

bool ReducedMotion() { return Prefs::Get().GetInt(kReducedMotionKey, 0) != 0; }
void SetReducedMotion(bool on) {
  SetFlag(kReducedMotionKey, on);
  Apply();
}

int TextScalePercent() { return std::clamp(Prefs::Get().GetInt(kTextScaleKey, 100), 100, 150); }
void SetTextScalePercent(int percent) {
  Prefs::Get().SetInt(kTextScaleKey, std::clamp(percent, 100, 150));
  Prefs::Get().Save();
  Apply();
}

static std::string& SystemLanguage() {
  static std::string tag = "en";
  return tag;
}
void SetSystemLanguage(std::string_view tag) { SystemLanguage() = Language::Of(tag).tag; }

std::string LanguageTag() {
  if (!Prefs::Get().HasKey(kLanguageKey)) return SystemLanguage();
  return Language::Of(Prefs::Get().GetString(kLanguageKey)).tag;
}
void SetLanguageTag(std::string_view tag) {
  Prefs::Get().SetString(kLanguageKey, Language::Of(tag).tag);
  Prefs::Get().Save();
  Apply();
}

bool HasJudged(std::string_view mode) {
  const std::string list = Prefs::Get().GetString(kJudgedModesKey);
  size_t start = 0;
  // Compares whole entries, so a name contained in a longer one does not match. For "A,B" the
  // entries end at 1 and 3; start then becomes 4, past the size, and the loop stops.
  while (start <= list.size()) {
    const size_t end = std::min(list.find(',', start), list.size());
    if (std::string_view(list).substr(start, end - start) == mode) return true;
    start = end + 1;
  }
  return false;
}

void MarkJudged(std::string_view mode) {
  // A comma inside a name would be read back as two entries, and the HasJudged check keeps each
  // mode from being added twice.
  if (mode.empty() || mode.find(',') != std::string_view::npos || HasJudged(mode)) return;
  std::string list = Prefs::Get().GetString(kJudgedModesKey);
  if (!list.empty()) list += ',';
  list += mode;
  Prefs::Get().SetString(kJudgedModesKey, list);
  Prefs::Get().Save();
}

void Apply() {
  UiSettings::SetReducedMotion(ReducedMotion());
  UiSettings::SetTextScale(float(TextScalePercent()) / 100.0f);
  // Skipped when the language is already current, so changing another setting does not set it
  // again.
  if (const std::string tag = LanguageTag(); tag != Language::Current().tag) Language::Set(tag);
}

}  // namespace sd::PlayerSettings
