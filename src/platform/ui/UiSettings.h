// How the screen elements present themselves for the player's comfort: reduced motion (pulses, looping
// particles and shakes stand still) and a text scale (labels grow up to 1.5 times, shrinking back only as
// far as their rectangle needs). Process-wide; the game sets them from its settings.
#pragma once

namespace sd::UiSettings {

inline constexpr float kMinTextScale = 1.0f;
inline constexpr float kMaxTextScale = 1.5f;

bool ReducedMotion();
void SetReducedMotion(bool on);
float TextScale();
void SetTextScale(float scale);  // clamped to kMinTextScale .. kMaxTextScale

}  // namespace sd::UiSettings
