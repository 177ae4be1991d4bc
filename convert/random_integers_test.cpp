/*
 * Checks the generator against a hand-driven clock: the exact sequence from a known seed, the
 * moments it reseeds, and the range of its results. Setting a nonzero seed also clears the draw
 * count, so a test can draw from a chosen state without a clock reading. The range tests use this
 * to make one draw from each of the 65535 nonzero seeds, which makes them exhaustive rather than
 * sampled.
 */
#include "convert/random_integers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace convert {
namespace {

// A clock that counts its readings, so a test sees every reseed.
struct FakeClock {
  std::uint32_t ticks = 1;
  int readings = 0;
  // The returned function holds a pointer to this clock, so the clock must outlive the generator;
  // each test declares it first.
  RandomIntegers::TickSource source() {
    return [this] {
      ++readings;
      return ticks;
    };
  }
};

TEST(RandomIntegers, SequenceFromSeedOne) {
  FakeClock clock;
  RandomIntegers random(clock.source());
  random.set_seed(1);
  std::vector<int> draws;
  for (int i = 0; i < 10; ++i) draws.push_back(random.draw(10));
  // Bound 10 gives scale 11. Seed 1 steps to 5822, and 5822 / 10000 is 0, so the first draw is 0.
  // Seed 5822 steps to 52169863, and 5216 * 11 / 10000 gives 5.
  EXPECT_EQ(draws, (std::vector<int>{0, 5, 3, 3, 2, 4, 9, 5, 4, 3}));
  EXPECT_EQ(clock.readings, 0);
  EXPECT_EQ(random.draw_count(), 10);
}

TEST(RandomIntegers, ReseedsFromTheLowSixteenBitsOfTheClock) {
  FakeClock clock;
  clock.ticks = 0x12340001;
  RandomIntegers random(clock.source());
  random.draw(10);  // the first draw always takes its seed from the clock
  EXPECT_EQ(clock.readings, 1);

  RandomIntegers reference(clock.source());
  reference.set_seed(1);
  reference.draw(10);
  EXPECT_EQ(random.seed(), reference.seed());

  for (int i = 1; i < 50; ++i) random.draw(10);
  EXPECT_EQ(clock.readings, 1);
  random.draw(10);  // the 51st draw since the reseed
  EXPECT_EQ(clock.readings, 2);
  // The reseed clears the count before the draw adds its own 1.
  EXPECT_EQ(random.draw_count(), 1);
}

// No 16-bit seed steps to 0, so a zero state only comes from outside.
TEST(RandomIntegers, ReseedsWhenTheStateIsZero) {
  FakeClock clock;
  RandomIntegers random(clock.source());
  random.set_seed(1);
  random.draw(10);
  random.set_seed(0);
  random.draw(10);
  EXPECT_EQ(clock.readings, 1);
}

struct BoundCase {
  std::uint16_t bound;
  // The step's upper part reaches 8964 at most, so this is 8964 * (N + N / 10) / 10000 rounded
  // down: for 75 the scale is 82 and the result 73.
  int highest;
};

void PrintTo(const BoundCase& c, std::ostream* out) { *out << "bound " << c.bound; }

class RandomBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(RandomBounds, OverAllSeedsStayBelowTheBound) {
  const BoundCase& c = GetParam();
  FakeClock clock;
  RandomIntegers random(clock.source());
  int lowest = 65536, highest = -1;
  for (std::uint32_t seed = 1; seed < 65536; ++seed) {
    random.set_seed(static_cast<std::uint16_t>(seed));
    const int result = random.draw(c.bound);
    lowest = std::min(lowest, result);
    highest = std::max(highest, result);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, c.highest);
}

// Bounds above 32767 act as 32767, so no result turns negative in its 2-byte integer.
TEST(RandomIntegers, LargeBoundsStayWithinTwoBytes) {
  FakeClock clock;
  RandomIntegers random(clock.source());
  for (const std::uint16_t bound : {32767, 59577, 59578, 65535}) {
    int lowest = 65536, highest = -1;
    for (std::uint32_t seed = 1; seed < 65536; ++seed) {
      random.set_seed(static_cast<std::uint16_t>(seed));
      const int result = random.draw(bound);
      lowest = std::min(lowest, result);
      highest = std::max(highest, result);
    }
    EXPECT_EQ(lowest, 0) << bound;
    // All four bounds share the scale 32767 + 3276 = 36043, so no result passes 8964 * 36043 /
    // 10000 = 32308.
    EXPECT_LT(highest, 32767) << bound;
    EXPECT_GT(highest, 32000) << bound;
  }
}

INSTANTIATE_TEST_SUITE_P(
    ProgramBounds, RandomBounds,
    ::testing::Values(BoundCase{0, 0}, BoundCase{1, 0}, BoundCase{2, 1}, BoundCase{3, 2}, BoundCase{4, 3},
                      BoundCase{6, 5}, BoundCase{9, 8}, BoundCase{10, 9}, BoundCase{75, 73}, BoundCase{80, 78},
                      BoundCase{90, 88}, BoundCase{110, 108}, BoundCase{250, 246}, BoundCase{300, 295}));

TEST(RandomIntegers, BoundTenFavoursLowValues) {
  FakeClock clock;
  RandomIntegers random(clock.source());
  std::vector<int> counts(10);
  for (std::uint32_t seed = 1; seed < 65536; ++seed) {
    random.set_seed(static_cast<std::uint16_t>(seed));
    ++counts.at(static_cast<std::size_t>(random.draw(10)));
  }
  // A 9 needs an upper part from 8182 to 8964, 783 values, while each lower result has about 909.
  EXPECT_LT(counts[9], *std::min_element(counts.begin(), counts.begin() + 9));
  EXPECT_GT(counts[4], counts[5]);
}

}  // namespace
}  // namespace convert
