/*
 * Keeps the comfort settings in file-local globals that the setters write and the getters read.
 */
#include "platform/ui/UiSettings.h"

#include <algorithm>
#include <cmath>

namespace sd::UiSettings {

namespace {
bool g_reducedMotion = false;
float g_textScale = 1.0f;
}  // namespace

bool ReducedMotion() { return g_reducedMotion; }
void SetReducedMotion(bool on) { g_reducedMotion = on; }
float TextScale() { return g_textScale; }
void SetTextScale(float scale) {
  // NaN and infinities give 1.0, since std::clamp would let NaN through; 2.0 becomes 1.5.
  g_textScale = std::isfinite(scale) ? std::clamp(scale, kMinTextScale, kMaxTextScale) : kMinTextScale;
}

}  // namespace sd::UiSettings
