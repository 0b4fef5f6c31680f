// The wall clock in the player's local time, for picture file names and dates. Tests fix it.
#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace sd {

class LocalClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // The fixed time when one is set, else the system clock.
  TimePoint Now() const;
  void SetFixed(TimePoint t) { fixed_ = t; }
  void ClearFixed() { fixed_.reset(); }
  bool IsFixed() const { return fixed_.has_value(); }

  // Formats `t` in local time. Patterns use yyyy, yy, MM, dd, HH, mm, ss, fff (milliseconds); every other
  // character is copied as is, e.g. "yyyy-MM-dd_HH-mm-ss" -> "2024-03-07_09-05-02".
  static std::string Format(TimePoint t, std::string_view pattern);
  // The same on broken-down time (milliseconds given separately), independent of the time zone.
  static std::string Format(const std::tm& tm, std::string_view pattern, int milliseconds = 0);

  // The process-wide clock (installed by Services; a system-clock fallback before that).
  static LocalClock& Get();
  static void SetInstance(LocalClock* clock);

 private:
  std::optional<TimePoint> fixed_;
};

}  // namespace sd
