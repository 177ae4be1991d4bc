#include "dcsolve/reactive_answers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dcsolve/answers.h"

namespace dcsolve {
namespace {

SolveState circuit(double r, double xc, double xl, double e) {
  SolveState s;
  s.R1 = r;
  s.R2 = xc;
  s.R3 = xl;
  s.R4 = 3900;
  s.E = e;
  return s;
}

void expect_answers(const SolveState& s, const std::vector<double>& expected) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(s.correct_answers.get(i + 1), expected[i], 1e-9 * (1 + expected[i])) << "answer " << i + 1;
  }
  EXPECT_EQ(s.correct_answers.get(expected.size() + 1), 0.0) << "nothing past the last blank";
}

// 57.2957795 x pi / 4: the black box's 45 degrees.
constexpr double forty_five = 44.99999998972517;
const double root_two = std::sqrt(2.0);

// The two-component exercises with R = X = 1000 ohms on 100 V, worked out by hand.
TEST(ReactiveAnswers, TwoComponentWorkedExamples) {
  struct Case {
    int exercise;
    SolveState state;
    std::vector<double> answers;  // X, Z, angle, It, IR, IX (mA), ER, EX, PA, PT
  };
  const double series_ma = 100 / (1000 * root_two) * 1000;  // 70.7106... mA
  const double series_volts = series_ma / 1000 * 1000;       // 70.7106... V
  const std::vector<double> series{1000,      1000 * root_two, forty_five,   series_ma,         series_ma,
                                   series_ma, series_volts,    series_volts, series_ma / 10, 5};
  const std::vector<double> parallel{1000, 1000 / root_two, forty_five, 100 * root_two, 100, 100,
                                     100,  100,             10 * root_two, 10};
  // 9 and 13 read the capacitive reactance R2, 10 and 14 the inductive reactance R3.
  const Case cases[] = {
      {9, circuit(1000, 1000, 2200, 100), series},
      {10, circuit(1000, 2200, 1000, 100), series},
      {13, circuit(1000, 1000, 2200, 100), parallel},
      {14, circuit(1000, 2200, 1000, 100), parallel},
  };
  for (Case c : cases) {
    SCOPED_TRACE("exercise " + std::to_string(c.exercise));
    compute_correct_answers(c.state, static_cast<std::int16_t>(c.exercise));
    expect_answers(c.state, c.answers);
  }
  SolveState s = circuit(1000, 1000, 2200, 100);
  compute_correct_answers(s, 9);
  EXPECT_NEAR(s.correct_answers.get(3), 44.9999999897, 1e-10);
  EXPECT_NEAR(s.correct_answers.get(4), 70.7106, 1e-4);
  EXPECT_EQ(s.correct_answers.get(10), 5);
  s = circuit(1000, 1000, 2200, 100);
  compute_correct_answers(s, 13);
  EXPECT_NEAR(s.correct_answers.get(4), 141.42, 1e-2);
  EXPECT_NEAR(s.correct_answers.get(2), 707.10, 1e-2);
  EXPECT_NEAR(s.correct_answers.get(10), 10, 1e-12);
}

// Series RLC with R 1000, XC 1500, XL 470 ohms on 100 V: the net reactance is 1030 ohms.
TEST(ReactiveAnswers, SeriesRlcWorkedExample) {
  SolveState s = circuit(1000, 1500, 470, 100);
  compute_correct_answers(s, 11);
  const double z = std::sqrt(1000.0 * 1000 + 1030.0 * 1030);
  const double it = 100 / z;
  expect_answers(s, {1500, 470, z, std::atan(1.03) * 57.2957795, it * 1000, it * 1000, it * 1000, it * 1000,
                     it * 1000, it * 1500, it * 470, it * 100, it * it * 1000});
}

// Swapping XC and XL swaps their blanks and voltages and leaves Z and the angle alone: the
// sign of the net reactance is dropped in both circuits.
TEST(ReactiveAnswers, SwappedReactancesKeepImpedanceAndAngle) {
  for (int exercise : {11, 12}) {
    SolveState a = circuit(1000, 1500, 470, 100);
    SolveState b = circuit(1000, 470, 1500, 100);
    compute_correct_answers(a, static_cast<std::int16_t>(exercise));
    compute_correct_answers(b, static_cast<std::int16_t>(exercise));
    SCOPED_TRACE("exercise " + std::to_string(exercise));
    EXPECT_EQ(a.correct_answers.get(3), b.correct_answers.get(3));
    EXPECT_EQ(a.correct_answers.get(4), b.correct_answers.get(4));
    EXPECT_GT(b.correct_answers.get(4), 0);
    EXPECT_EQ(a.correct_answers.get(1), b.correct_answers.get(2));
    EXPECT_EQ(a.correct_answers.get(2), b.correct_answers.get(1));
  }
}

// Parallel RLC with R 1000, XC 500, XL 1000 ohms on 100 V: IC 200 mA and IL 100 mA leave a net
// 100 mA, as much as IR, so the angle is the black box's 45 degrees.
TEST(ReactiveAnswers, ParallelRlcWorkedExample) {
  SolveState s = circuit(1000, 500, 1000, 100);
  compute_correct_answers(s, 12);
  expect_answers(s, {500, 1000, 1000 / root_two, forty_five, 100 * root_two, 100, 200, 100, 100, 100, 100,
                     10 * root_two, 10});
}

TEST(ReactiveAnswers, OtherNumbersComputeNothing) {
  SolveState s = circuit(1000, 1000, 1000, 100);
  compute_reactive_answers(s, 8);
  compute_reactive_answers(s, 15);
  EXPECT_EQ(s.correct_answers.get(1), 0);
}

}  // namespace
}  // namespace dcsolve
