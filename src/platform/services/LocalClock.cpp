/*
 * Supplies the current time, real or fixed, and turns a time point into text by a small pattern
 * language. The time-point overload splits the value into whole seconds and milliseconds, converts
 * to local time and passes both to the broken-down overload, which does the substitution.
 */
#include "platform/services/LocalClock.h"

#include <cstdio>

namespace sd {

LocalClock::TimePoint LocalClock::Now() const { return fixed_ ? *fixed_ : std::chrono::system_clock::now(); }

std::string LocalClock::Format(TimePoint t, std::string_view pattern) {
  using namespace std::chrono;
  const auto sinceEpoch = t.time_since_epoch();
  auto secs = duration_cast<seconds>(sinceEpoch);
  // duration_cast rounds toward zero, so -0.5 s becomes 0, later than the time itself; stepping
  // back gives -1 s and 500 ms and keeps the milliseconds within 0 to 999.
  if (secs > sinceEpoch) secs -= seconds(1);  // floor for times before 1970
  const int ms = static_cast<int>(duration_cast<milliseconds>(sinceEpoch - secs).count());
  std::time_t tt = static_cast<std::time_t>(secs.count());
  std::tm tm{};
  localtime_r(&tt, &tm);
  return Format(tm, pattern, ms);
}

std::string LocalClock::Format(const std::tm& tm, std::string_view pattern, int milliseconds) {
  struct Token {
    std::string_view text;
    int value;
    int width;
  };
  // The first match wins, so yyyy has to stand before yy: otherwise the year 2024 would print as
  // 2424.
  const Token tokens[] = {
      {"yyyy", tm.tm_year + 1900, 4}, {"fff", milliseconds, 3}, {"yy", (tm.tm_year + 1900) % 100, 2},
      {"MM", tm.tm_mon + 1, 2},       {"dd", tm.tm_mday, 2},    {"HH", tm.tm_hour, 2},
      {"mm", tm.tm_min, 2},           {"ss", tm.tm_sec, 2},
  };
  std::string out;
  size_t i = 0;
  while (i < pattern.size()) {
    bool matched = false;
    for (const Token& tok : tokens) {
      if (pattern.substr(i, tok.text.size()) == tok.text) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%0*d", tok.width, tok.value);
        out += buf;
        i += tok.text.size();
        matched = true;
        break;
      }
    }
    if (!matched) out += pattern[i++];
  }
  return out;
}

namespace {
LocalClock* g_clock = nullptr;
}

LocalClock& LocalClock::Get() {
  static LocalClock fallback;
  return g_clock ? *g_clock : fallback;
}

// The pointer is not owned and must outlive its use; null brings the fallback back.
void LocalClock::SetInstance(LocalClock* clock) { g_clock = clock; }

}  // namespace sd
