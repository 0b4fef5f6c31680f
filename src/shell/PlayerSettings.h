// The player's comfort settings, beside the game's own preference keys in the preference store: faster
// judging for returning players, reduced motion and larger text. Also which modes have been judged to the
// end once (the faster control is offered only then), and the two volumes the settings' sliders last set, so
// that music turned down stays down at the next launch. None of it touches the save file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sd::PlayerSettings {

inline constexpr const char* kFasterJudgingKey = "FasterJudging";  // 0 / 1
inline constexpr const char* kReducedMotionKey = "ReducedMotion";  // 0 / 1
inline constexpr const char* kTextScaleKey = "TextScale";          // percent, 100 .. 150
inline constexpr const char* kJudgedModesKey = "JudgedModes";      // mode names, comma-separated
inline constexpr const char* kMusicVolumeKey = "MusicVolume";      // percent, 0 .. 100; absent until changed
inline constexpr const char* kSoundVolumeKey = "SoundVolume";      // percent, 0 .. 100; absent until changed
inline constexpr const char* kLanguageKey = "Language";            // BCP 47 tag; absent: the system's language

// The speed the judging plays at when faster judging is on.
inline constexpr float kFasterJudgingSpeed = 2.0f;

bool FasterJudging();
void SetFasterJudging(bool on);
bool ReducedMotion();
void SetReducedMotion(bool on);
int TextScalePercent();
void SetTextScalePercent(int percent);  // clamped to 100 .. 150

// The volumes last set (0 .. 1), or none while the player has never moved that slider. Setting one keeps it
// in memory; the store is written when the settings close and when the game suspends or quits.
std::optional<float> MusicVolume();
std::optional<float> SoundVolume();
void SetMusicVolume(float value);
void SetSoundVolume(float value);

// The language the texts are shown in: the one chosen in the settings (an unknown tag reads as English), else
// the system's. Setting one stores it and applies it at once.
std::string LanguageTag();
void SetLanguageTag(std::string_view tag);
// The language LanguageTag falls back to (English until set; the game sets the system's at boot).
void SetSystemLanguage(std::string_view tag);

bool HasJudged(std::string_view mode);
void MarkJudged(std::string_view mode);

// Hands reduced motion, the text scale and the language to the screen elements (at boot and after every change).
void Apply();

}  // namespace sd::PlayerSettings
