// The one seeded random source. std::mt19937_64 underneath; the mapping to ranges is our own (rejection
// sampling), so a seed gives the same numbers with any standard library.
#pragma once

#include <cstdint>
#include <random>

namespace sd {

class Random {
 public:
  static constexpr std::uint64_t kDefaultSeed = 20240501u;

  explicit Random(std::uint64_t seed = kDefaultSeed) : engine_(seed) {}

  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  // Uniform integer in [min, maxExclusive); min when min >= maxExclusive.
  int Range(int min, int maxExclusive);
  // Uniform float in [min, max] (both ends can come up); min when min >= max.
  float RangeFloat(float min, float max);
  // Uniform in [0, 1).
  double Value01();
  std::uint64_t Next() { return engine_(); }

  // The process-wide source (installed by Services; a default-seeded fallback before that).
  static Random& Get();
  static void SetInstance(Random* random);

 private:
  std::mt19937_64 engine_;
};

}  // namespace sd
