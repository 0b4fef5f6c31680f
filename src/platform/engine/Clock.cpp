#include "platform/engine/Clock.h"

namespace sd {

void Clock::Advance(int64_t realTicks) {
  if (realTicks < 0) realTicks = 0;
  realDelta_ = realTicks;
  // Rounded per frame so that game time stays a whole number of ticks.
  gameDelta_ = static_cast<int64_t>(std::llround(static_cast<double>(realTicks) * timeScale_));
  realTicks_ += realDelta_;
  gameTicks_ += gameDelta_;
  ++frames_;
}

void Clock::AdvanceRealOnly(int64_t realTicks) {
  realDelta_ = realTicks < 0 ? 0 : realTicks;
  gameDelta_ = 0;
  realTicks_ += realDelta_;
  ++frames_;
}

}  // namespace sd
