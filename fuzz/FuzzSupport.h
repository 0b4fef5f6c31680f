// What every fuzz target shares: quiet logging, and a way to state a property that must hold (a failed one
// aborts, which libFuzzer reports with the input that broke it).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/services/Log.h"

namespace sd::fuzz {

inline void Quiet() {
  static bool done = [] {
    Log::SetStderr(false);
    Log::SetCapture(false);
    return true;
  }();
  (void)done;
}

inline void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace sd::fuzz
