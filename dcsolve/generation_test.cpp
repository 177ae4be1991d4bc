/*
 * Runs generate_values with a clock fixed at a chosen tick count, so each seed yields one known
 * circuit. The expected numbers depend on the order of the draws: R1 to R4 and E, repeated as a
 * set where values must differ, then the hidden resistor, the given kind and the frequency. Adding
 * or moving a draw changes the values that follow it.
 */
#include "dcsolve/generation.h"

#include <gtest/gtest.h>

namespace dcsolve {
namespace {

// The clock stands still at a fixed tick count, so the circuit is known.
convert::RandomIntegers fixed_clock(std::uint32_t ticks) {
  return convert::RandomIntegers([ticks] { return ticks; });
}

TEST(Generation, DrawsInOrderFromTheSeed) {
  auto random = fixed_clock(1);  // draws with bound 10 from seed 1 begin 0, 5, 3, 3
  SolveState s;
  generate_values(s, 1, random);
  // A draw plus 1 is the table position: 0, 5, 3, 3 pick elements 1, 6, 4, 4.
  EXPECT_EQ(s.R1, 470);
  EXPECT_EQ(s.R2, 1500);
  EXPECT_EQ(s.R3, 1000);
  EXPECT_EQ(s.R4, 1000);
  EXPECT_EQ(s.E, 69);
  EXPECT_EQ(s.unknown_resistor, 2);
  EXPECT_EQ(s.given_kind, 2);
  EXPECT_EQ(s.frequency, 660);
  EXPECT_EQ(s.R1_text.str(), "470\xEA");
  EXPECT_EQ(s.R2_text.str(), "1500\xEA");
  EXPECT_EQ(s.E_text.str(), "69V");
  EXPECT_EQ(s.frequency_text.str(), "660 HZ");
  EXPECT_EQ(s.capacitance_text.str(), "160.7 nF");  // 160.76... nF, four significant digits cut
  EXPECT_EQ(s.inductance_text.str(), "241.144 mH");
  EXPECT_EQ(s.resistor_table.size(), 10u);
  EXPECT_EQ(s.resistor_table.get(10), 3900);
}

TEST(Generation, EqualValuesAllowedOutsideTheReactiveItems) {
  // This seed first draws R1 and R2 equal, which exercise 1 keeps.
  auto random = fixed_clock(40000);
  SolveState s;
  generate_values(s, 1, random);
  EXPECT_EQ(s.R1, 470);
  EXPECT_EQ(s.R2, 470);
  EXPECT_EQ(s.E, 73);
}

TEST(Generation, ReactiveItemsRedrawUntilR1R2R3Differ) {
  for (std::int16_t exercise : {11, 12}) {
    auto random = fixed_clock(40000);
    SolveState s;
    generate_values(s, exercise, random);
    EXPECT_EQ(s.R1, 680);
    EXPECT_EQ(s.R2, 1200);
    EXPECT_EQ(s.R3, 3900);
    EXPECT_EQ(s.R4, 1500);
    // A redraw replaces the whole set, so E is 85 here, not the 73 of the first draw.
    EXPECT_EQ(s.E, 85);
    EXPECT_EQ(s.frequency, 220);
  }
}

TEST(Generation, RangesOverManySeeds) {
  for (std::uint32_t ticks = 1; ticks < 65536; ticks += 97) {
    auto random = fixed_clock(ticks);
    SolveState s;
    // Exercise 12 forces distinct R1, R2 and R3; the inequality checks below would not hold for
    // every exercise.
    generate_values(s, 12, random);
    for (double r : {s.R1, s.R2, s.R3, s.R4}) EXPECT_GE(r, 470) << ticks;
    EXPECT_NE(s.R1, s.R2);
    EXPECT_NE(s.R2, s.R3);
    EXPECT_NE(s.R1, s.R3);
    EXPECT_GE(s.E, 50);
    EXPECT_LE(s.E, 123);
    EXPECT_GE(s.frequency, 200);
    EXPECT_LE(s.frequency, 980);
    EXPECT_GE(s.unknown_resistor, 1);
    EXPECT_LE(s.unknown_resistor, 4);
    EXPECT_GE(s.given_kind, 1);
    EXPECT_LE(s.given_kind, 2);
  }
}

}  // namespace
}  // namespace dcsolve
