// The loop's clock. Time is kept as integer ticks so that sums are exact (0.1 s × 10 is one second).
#pragma once

#include <cmath>
#include <cstdint>

namespace sd {

// 600000 ticks a second: 1/60 s, 0.1 s and 0.5 s are all whole numbers of ticks.
inline constexpr int64_t kTicksPerSecond = 600000;
inline int64_t SecondsToTicks(double s) { return static_cast<int64_t>(std::llround(s * kTicksPerSecond)); }
inline double TicksToSeconds(int64_t t) { return static_cast<double>(t) / kTicksPerSecond; }

class Clock {
 public:
  // Advances one frame of `realTicks` of real time; game time advances by realTicks × timeScale.
  void Advance(int64_t realTicks);
  // A frame in which the game stands still (covered by a full-screen overlay): only real time advances.
  void AdvanceRealOnly(int64_t realTicks);

  int64_t gameTicks() const { return gameTicks_; }
  int64_t realTicks() const { return realTicks_; }
  double time() const { return TicksToSeconds(gameTicks_); }                 // game seconds since start
  double realtimeSinceStartup() const { return TicksToSeconds(realTicks_); }  // real seconds
  float deltaTime() const { return static_cast<float>(TicksToSeconds(gameDelta_)); }
  float unscaledDeltaTime() const { return static_cast<float>(TicksToSeconds(realDelta_)); }
  int64_t frameCount() const { return frames_; }
  int64_t gameDeltaTicks() const { return gameDelta_; }
  int64_t realDeltaTicks() const { return realDelta_; }

  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

 private:
  int64_t gameTicks_ = 0, realTicks_ = 0, gameDelta_ = 0, realDelta_ = 0, frames_ = 0;
  float timeScale_ = 1.0f;
};

}  // namespace sd
