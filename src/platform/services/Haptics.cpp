/*
 * Keeps the process-wide haptics pointer and answers with the do-nothing desktop version while
 * none is installed.
 */
#include "platform/services/Haptics.h"

namespace sd {

namespace {
Haptics* g_haptics = nullptr;
}

Haptics& Haptics::Get() {
  static DesktopHaptics fallback;
  return g_haptics ? *g_haptics : fallback;
}

void Haptics::SetInstance(Haptics* haptics) { g_haptics = haptics; }

}  // namespace sd
