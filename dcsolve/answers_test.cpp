/*
 * Solves each direct-current circuit for hand-picked resistors and source voltage and compares the
 * stored answers, blank by blank, with values worked separately. The values go straight into a
 * SolveState, so no random draw is involved. Later tests check the text of the shown digits and
 * the exercises with a hidden resistor. Those keep a fixed order: compute the answers, read the
 * givens, then call hide_resistor, which overwrites the very current or voltage that the given
 * shows.
 */
#include "dcsolve/answers.h"

#include <gtest/gtest.h>

#include <vector>

#include "dcsolve/givens.h"
#include "dcsolve/pc_signs.h"
#include "dcsolve/value_texts.h"

namespace dcsolve {
namespace {

// Sets the circuit values only; tests of a hidden resistor must set unknown_resistor and
// given_kind themselves before asking for givens.
SolveState circuit(double r1, double r2, double r3, double r4, double e) {
  SolveState s;
  s.R1 = r1;
  s.R2 = r2;
  s.R3 = r3;
  s.R4 = r4;
  s.E = e;
  return s;
}

void expect_answers(const SolveState& s, const std::vector<double>& expected) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Answers count from 1 and the vector from 0, hence i + 1. The tolerance grows with the value,
    // about 1.7e-6 for 1710, yet stays near 1e-9 for small powers; it needs expected values that
    // are not negative.
    EXPECT_NEAR(s.correct_answers.get(i + 1), expected[i], 1e-9 * (1 + expected[i])) << "answer " << i + 1;
  }
  EXPECT_EQ(s.correct_answers.get(expected.size() + 1), 0.0) << "nothing past the last blank";
}

TEST(SeriesAnswers, ThreeResistorsWorkedExample) {
  SolveState s = circuit(470, 560, 680, 1000, 50);
  compute_correct_answers(s, 1);
  // In amperes, about 0.02924. Only the current blanks are multiplied by 1000, so 470 ohms gives
  // 13.74 V and not 13740.
  const double it = 50.0 / 1710;
  expect_answers(s, {1710, it * 1000, it * 1000, it * 1000, it * 1000, it * 470, it * 560, it * 680,
                     it * it * 470, it * it * 560, it * it * 680, it * 50});
  EXPECT_NEAR(s.correct_answers.get(2), 29.239766, 1e-6);
  EXPECT_NEAR(s.correct_answers.get(6), 13.742690, 1e-6);
  EXPECT_NEAR(s.correct_answers.get(9), 0.401833, 1e-6);
  EXPECT_NEAR(s.correct_answers.get(12), 1.461988, 1e-6);
}

TEST(SeriesAnswers, FourResistorsScaleFiveCurrents) {
  SolveState s = circuit(470, 560, 680, 1000, 50);
  compute_correct_answers(s, 2);
  const double it = 50.0 / 2710;
  // Elements 2 to 6 are the currents in milliamperes. The later it * 1000, element 10, is the
  // voltage across the 1000 ohm R4, not a scaled current.
  expect_answers(s, {2710, it * 1000, it * 1000, it * 1000, it * 1000, it * 1000, it * 470, it * 560,
                     it * 680, it * 1000, it * it * 470, it * it * 560, it * it * 680, it * it * 1000,
                     it * 50});
}

TEST(ParallelAnswers, ThreeEqualResistors) {
  // R4 differs from the others and must not count: including it would pull Rt below 1000 / 3.
  SolveState s = circuit(1000, 1000, 1000, 470, 100);
  compute_correct_answers(s, 3);
  expect_answers(s, {1000.0 / 3, 300, 100, 100, 100, 100, 100, 100, 10, 10, 10, 30});
}

TEST(ParallelAnswers, FourEqualResistors) {
  SolveState s = circuit(470, 470, 470, 470, 94);
  compute_correct_answers(s, 4);
  expect_answers(s, {117.5, 800, 200, 200, 200, 200, 94, 94, 94, 94, 18.8, 18.8, 18.8, 18.8, 75.2});
}

TEST(CombinationAnswers, FirstCircuitWithEqualResistors) {
  SolveState s = circuit(1000, 1000, 1000, 1000, 100);
  compute_correct_answers(s, 5);
  const double third = 100.0 / 3;
  // R3 and R4 in parallel make 500, with R2 1500, and beside R1 600 ohms. R2 carries 66.7 mA and
  // drops 66.7 V, leaving 33.3 V for R3 and R4.
  expect_answers(s, {600, 500.0 / 3, 100, 200.0 / 3, third, third, 100, 200.0 / 3, third, third, 10,
                     (200.0 / 3) * (200.0 / 3) / 1000, third * third / 1000, third * third / 1000,
                     50.0 / 3});
}

TEST(CombinationAnswers, SecondCircuitWithEqualResistors) {
  SolveState s = circuit(1000, 1000, 1000, 1000, 100);
  for (std::int16_t exercise : {6, 8}) {
    compute_correct_answers(s, exercise);
    // R2 beside R3 + R4 makes 666.7 ohms, plus R1 1666.7, so 60 mA flows and splits 40 to 20. The
    // second exercise overwrites the same state.
    expect_answers(s, {5000.0 / 3, 60, 60, 40, 20, 20, 60, 40, 20, 20, 3.6, 1.6, 0.4, 0.4, 6});
  }
}

TEST(CorrectAnswers, NumbersWithoutACardComputeNothing) {
  for (std::int16_t exercise : {0, 15, 99, -1}) {
    SolveState s = circuit(470, 560, 680, 1000, 50);
    compute_correct_answers(s, exercise);
    EXPECT_EQ(s.correct_answers.size(), 0u) << exercise;
  }
}

// The shown digits are cut, not rounded.
TEST(ShownDigits, CurrentWithThreeAndFourDecimals) {
  SolveState s = circuit(470, 560, 680, 1000, 50);
  compute_correct_answers(s, 1);
  values::Text text;
  // The current is 29.239766 mA; rounding would give 29.240 here and 29.2398 with four decimals.
  write_decimal_text(text, s.correct_answers.get(2), 3, "ma");
  EXPECT_EQ(text.str(), "29.239ma");
  write_decimal_text(text, s.correct_answers.get(2), 4, "");
  EXPECT_EQ(text.str(), "29.2397");
  write_whole_text(text, 470, ohm_sign);
  EXPECT_EQ(text.str(), "470\xEA");
}

TEST(HiddenResistor, VoltageGivenRelabelsTheVoltageBlank) {
  SolveState s = circuit(470, 560, 680, 1000, 50);
  s.unknown_resistor = 3;
  s.given_kind = 2;
  compute_correct_answers(s, 7);
  // Read before hide_resistor, which replaces element 9 (6 + 3) with the 680 ohms of R3.
  const double er3 = s.correct_answers.get(9);
  const auto givens = givens_of(s, 7);
  ASSERT_EQ(givens.size(), 1u);
  EXPECT_EQ(givens[0].item, GivenItem::HiddenResistor);
  write_decimal_text(s.given_text, er3, 3, " V");
  EXPECT_EQ(givens[0].text, s.given_text.str());
  EXPECT_EQ(hidden_blank(s), 9);
  hide_resistor(s);
  EXPECT_EQ(s.correct_answers.get(9), 680);
  EXPECT_NEAR(s.correct_answers.get(5), 50.0 / 2710 * 1000, 1e-9) << "IR3 still in milliamperes";
}

TEST(HiddenResistor, CurrentGivenShowsTheSeriesCurrent) {
  // With R4 at 0 the four-resistor sum is again 1710 ohms, hence the same 29.239 mA as in the
  // series of three.
  SolveState s = circuit(470, 560, 680, 0, 50);
  s.unknown_resistor = 2;
  s.given_kind = 1;
  compute_correct_answers(s, 7);
  const auto givens = givens_of(s, 7);
  ASSERT_EQ(givens.size(), 1u);
  EXPECT_EQ(givens[0].text, "29.239ma");
  EXPECT_EQ(hidden_blank(s), 4);
  hide_resistor(s);
  EXPECT_EQ(s.correct_answers.get(4), 560);
}

// Which givens COMBINATION CIRCUITS THREE shows, by hidden resistor and given kind.
TEST(HiddenResistor, CombinationThreeGivens) {
  struct Case {
    std::int16_t k, g;
    std::vector<GivenItem> items;
    int blank;
  };
  using enum GivenItem;
  const std::vector<Case> cases{
      {1, 1, {TotalCurrent, CurrentOfR2, HiddenResistor}, 3},
      {1, 2, {HiddenResistor}, 7},
      {2, 1, {TotalCurrent, HiddenResistor}, 4},
      {3, 1, {TotalCurrent, HiddenResistor}, 5},
      {3, 2, {TotalCurrent, HiddenResistor}, 9},
      {4, 2, {TotalCurrent, HiddenResistor}, 10},
  };
  for (const Case& c : cases) {
    SolveState s = circuit(1000, 1000, 1000, 1000, 100);
    s.unknown_resistor = c.k;
    s.given_kind = c.g;
    compute_correct_answers(s, 8);
    const auto givens = givens_of(s, 8);
    ASSERT_EQ(givens.size(), c.items.size()) << c.k << "/" << c.g;
    for (std::size_t i = 0; i < givens.size(); ++i) EXPECT_EQ(givens[i].item, c.items[i]);
    // The total current, where shown, comes first, and the hidden resistor's own given comes last.
    if (givens[0].item == TotalCurrent) {
      EXPECT_EQ(givens[0].text, "60.000ma");
    }
    // The voltage branch tells only R1 from the rest, which fits the cases listed; a case giving
    // R2's voltage would need 40 V.
    EXPECT_EQ(givens.back().text, c.g == 1 ? (c.k == 2 ? "40.000ma" : c.k == 1 ? "60.000ma" : "20.000ma")
                                           : (c.k == 1 ? "60.000 V" : "20.000 V"));
    EXPECT_EQ(hidden_blank(s), c.blank);
    hide_resistor(s);
    EXPECT_EQ(s.correct_answers.get(c.blank), 1000);
  }
}

}  // namespace
}  // namespace dcsolve
