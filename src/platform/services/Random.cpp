#include "platform/services/Random.h"

#include <limits>

namespace sd {

int Random::Range(int min, int maxExclusive) {
  if (min >= maxExclusive) return min;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - static_cast<std::int64_t>(min));
  // Accept draws below the largest multiple of span so every result is equally likely.
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t limit = kMax - kMax % span;
  std::uint64_t x;
  do {
    x = engine_();
  } while (x >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(x % span));
}

float Random::RangeFloat(float min, float max) {
  if (!(min < max)) return min;
  // 24 random bits over [0, 1] inclusive, like a float's mantissa.
  const double u = static_cast<double>(engine_() >> 40) / static_cast<double>((1u << 24) - 1);
  float v = static_cast<float>(min + (static_cast<double>(max) - min) * u);
  return v > max ? max : v;
}

double Random::Value01() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

namespace {
Random* g_random = nullptr;
}

Random& Random::Get() {
  static Random fallback;
  return g_random ? *g_random : fallback;
}

void Random::SetInstance(Random* random) { g_random = random; }

}  // namespace sd
