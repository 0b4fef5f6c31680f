/*
 * Checks how times are turned into text by patterns, in the local zone, and how a fixed time can
 * replace the real one. Formatting takes either a broken-down time plus milliseconds or a time
 * point, and the latter depends on the TZ variable, which ScopedTimeZone changes for one block.
 */
#include "platform/services/LocalClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace sd {
namespace {

// Runs a block with TZ set, restoring the previous zone afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    // The value is copied because the pointer from getenv may go stale once setenv runs.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    // Makes the C library read TZ again.
    tzset();
  }
  ~ScopedTimeZone() {
    // An unset TZ is restored as unset, since an empty one means UTC rather than the system's
    // zone.
    if (old_) setenv("TZ", old_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(LocalClock, FormatsBrokenDownTime) {
  std::tm tm{};
  // The tm fields count years from 1900 and months from 0.
  tm.tm_year = 2024 - 1900;
  tm.tm_mon = 2;  // March
  tm.tm_mday = 7;
  tm.tm_hour = 9;
  tm.tm_min = 5;
  tm.tm_sec = 2;
  struct Case {
    const char* pattern;
    const char* expected;
  };
  // Text around the fields passes through unchanged, and numbers are padded to the field's width:
  // 45 milliseconds become 045.
  const Case cases[] = {
      {"yyyy-MM-dd_HH-mm-ss", "2024-03-07_09-05-02"},
      {"ScreenShot_yyyy-MM-dd_HH-mm-ss.png", "ScreenShot_2024-03-07_09-05-02.png"},
      {"dd/MM/yy HH:mm:ss.fff", "07/03/24 09:05:02.045"},
      {"", ""},
      {"plain", "plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalClock::Format(tm, c.pattern, 45), c.expected) << c.pattern;
}

TEST(LocalClock, FormatsInLocalTime) {
  using namespace std::chrono;
  const auto t = LocalClock::TimePoint(seconds(1714564800) + milliseconds(250));  // 2024-05-01 12:00:00.250 UTC
  {
    ScopedTimeZone utc("UTC");
    EXPECT_EQ(LocalClock::Format(t, "yyyy-MM-dd_HH-mm-ss.fff"), "2024-05-01_12-00-00.250");
  }
  {
    // POSIX zone strings have the sign reversed, so JST-9 is nine hours ahead of UTC and 12:00
    // becomes 21:00.
    ScopedTimeZone tokyo("JST-9");
    EXPECT_EQ(LocalClock::Format(t, "yyyy-MM-dd_HH-mm-ss"), "2024-05-01_21-00-00");
  }
  {
    ScopedTimeZone utc("UTC");
    // Before 1970 the second rounds down, so the milliseconds stay positive.
    EXPECT_EQ(LocalClock::Format(LocalClock::TimePoint(milliseconds(-1)), "yyyy-MM-dd HH:mm:ss.fff"),
              "1969-12-31 23:59:59.999");
  }
}

TEST(LocalClock, FixedClockAndProcessWideInstance) {
  LocalClock clock;
  EXPECT_FALSE(clock.IsFixed());
  const auto fixed = LocalClock::TimePoint(std::chrono::seconds(1000));
  clock.SetFixed(fixed);
  EXPECT_EQ(clock.Now(), fixed);
  LocalClock::SetInstance(&clock);
  EXPECT_EQ(LocalClock::Get().Now(), fixed);
  // The shared pointer refers to a local object, so it must be reset before the test returns. Get
  // then falls back to a clock that is not fixed.
  LocalClock::SetInstance(nullptr);
  EXPECT_FALSE(LocalClock::Get().IsFixed());
  clock.ClearFixed();
  // The fixed time is 1000 seconds after the start of 1970, so any real time is later.
  EXPECT_GT(clock.Now(), fixed);
}

}  // namespace
}  // namespace sd
