/*
 * Checks the random source with fixed seeds, so the same draws come back on every run and the
 * checks on spread do not depend on luck. Integer ranges and Value01 leave out their upper end,
 * while RangeFloat may reach it.
 */
#include "platform/services/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

namespace sd {
namespace {

TEST(Random, RangeStaysInBoundsAndReachesEveryValue) {
  struct Case {
    int min, maxExclusive;
  };
  const Case cases[] = {{0, 1}, {0, 2}, {-3, 3}, {25, 30}, {0, 15}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}};
  Random r(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.maxExclusive));
    std::map<int, int> seen;
    // The widest case has 15 values, so each is expected about 133 times and a missing one points
    // to a real gap.
    for (int i = 0; i < 2000; ++i) {
      int v = r.Range(c.min, c.maxExclusive);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.maxExclusive);
      ++seen[v];
    }
    // Widened before subtracting, and the size made signed to match: {-3, 3} must give 6 distinct
    // values.
    EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.maxExclusive) - c.min);
  }
  // The full int range cannot overflow.
  for (int i = 0; i < 1000; ++i) {
    // The width here is 4294967295, more than an int can hold.
    int v = r.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(Random, EmptyOrReversedRangeGivesMin) {
  Random r(2);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(7, 3), 7);
  EXPECT_EQ(r.RangeFloat(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(r.RangeFloat(3.f, 1.f), 3.f);
}

TEST(Random, SameSeedSameSequence) {
  // Takes the generator by reference, so each call moves it on by 150 mixed draws. That is why a
  // is seeded again before its second comparison.
  auto draw = [](Random& r) {
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(r.Range(0, 1000));
      out.push_back(r.Value01());
      out.push_back(r.RangeFloat(-1.f, 1.f));
    }
    return out;
  };
  Random a(42), b(42), c(43);
  const auto first = draw(a);
  EXPECT_EQ(first, draw(b));
  EXPECT_NE(first, draw(c));
  a.Seed(42);
  EXPECT_EQ(first, draw(a));
}

TEST(Random, FractionsStayInTheirIntervals) {
  Random r(3);
  // Each starts at the opposite end, so the first draw replaces both. Of 10000 draws, about 100
  // should fall below 0.01 and as many above 0.99.
  double lo = 1, hi = 0;
  for (int i = 0; i < 10000; ++i) {
    const double v = r.Value01();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    const float f = r.RangeFloat(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.5f);
  }
  EXPECT_LT(lo, 0.01);
  EXPECT_GT(hi, 0.99);
}

TEST(Random, ProcessWideSourceCanBeReplaced) {
  Random mine(9);
  Random::SetInstance(&mine);
  EXPECT_EQ(&Random::Get(), &mine);
  Random::SetInstance(nullptr);
  EXPECT_NE(&Random::Get(), &mine);
}

}  // namespace
}  // namespace sd
