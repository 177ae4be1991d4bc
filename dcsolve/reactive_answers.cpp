#include "dcsolve/reactive_answers.h"

#include <cmath>
#include <initializer_list>

#include "dcsolve/angle.h"

namespace dcsolve {
namespace {

// Stores the answers in blank order from element 1, then scales the currents, answers
// `first_current` to `last_current`, from amperes to milliamperes.
void store_answers(SolveState& s, std::initializer_list<double> answers, int first_current, int last_current) {
  int i = 1;
  for (double answer : answers) s.correct_answers.set(i++, answer);
  for (int k = first_current; k <= last_current; ++k) {
    s.correct_answers.set(k, s.correct_answers.get(k) * 1000);
  }
}

// Two components: XC (or XL), Z, the angle, It, IR, IC (or IL), ER, EC (or EL), PA, PT.
constexpr int first_current_of_two = 4;
constexpr int last_current_of_two = 6;
// Three components: XC, XL, Z, the angle, It, IR, IC, IL, ER, EC, EL, PA, PT.
constexpr int first_current_of_three = 5;
constexpr int last_current_of_three = 8;

// R with the reactance X in series.
void compute_series_two(SolveState& s, double X) {
  const double Z = std::sqrt(s.R1 * s.R1 + X * X);
  s.angle_work = X / s.R1;
  angle_black_box(angle_arctangent, s.angle_work, s.angle_work);
  const double It = s.E / Z;
  const double ER = It * s.R1;
  const double EX = It * X;
  store_answers(s, {X, Z, s.angle_work, It, It, It, ER, EX, It * s.E, It * ER}, first_current_of_two,
                last_current_of_two);
}

// R with the reactance X in parallel: the angle from the branch currents, Z from It.
void compute_parallel_two(SolveState& s, double X) {
  const double IR = s.E / s.R1;
  const double IX = s.E / X;
  s.angle_work = IX / IR;
  angle_black_box(angle_arctangent, s.angle_work, s.angle_work);
  const double It = std::sqrt(IR * IR + IX * IX);
  const double Z = s.E / It;
  const double ER = s.E;
  const double EX = s.E;
  store_answers(s, {X, Z, s.angle_work, It, IR, IX, ER, EX, It * s.E, IR * ER}, first_current_of_two,
                last_current_of_two);
}

}  // namespace

void compute_series_rc(SolveState& s) { compute_series_two(s, s.R2); }
void compute_series_rl(SolveState& s) { compute_series_two(s, s.R3); }
void compute_parallel_rc(SolveState& s) { compute_parallel_two(s, s.R2); }
void compute_parallel_rl(SolveState& s) { compute_parallel_two(s, s.R3); }

// The net reactance is the magnitude of XC - XL: the angle is never negative.
void compute_series_rlc(SolveState& s) {
  const double X = std::sqrt((s.R2 - s.R3) * (s.R2 - s.R3));
  const double Z = std::sqrt(s.R1 * s.R1 + X * X);
  s.angle_argument = X / s.R1;
  angle_black_box(angle_arctangent, s.angle_argument, s.angle_work);
  const double It = s.E / Z;
  const double ER = It * s.R1;
  store_answers(s,
                {s.R2, s.R3, Z, s.angle_work, It, It, It, It, ER, It * s.R2, It * s.R3, It * s.E, It * ER},
                first_current_of_three, last_current_of_three);
}

// Value generation keeps R2 and R3 apart here, so 1/R2 - 1/R3 is never 0.
void compute_parallel_rlc(SolveState& s) {
  const double X = 1 / std::sqrt((1 / s.R2 - 1 / s.R3) * (1 / s.R2 - 1 / s.R3));
  const double Z = 1 / std::sqrt(1 / (s.R1 * s.R1) + 1 / (X * X));
  s.angle_argument = (1 / X) / (1 / s.R1);
  angle_black_box(angle_arctangent, s.angle_argument, s.angle_work);
  const double It = s.E / Z;
  const double IR = s.E / s.R1;
  const double IC = s.E / s.R2;
  const double IL = s.E / s.R3;
  const double ER = s.E;
  store_answers(s, {s.R2, s.R3, Z, s.angle_work, It, IR, IC, IL, ER, s.E, s.E, It * s.E, IR * ER},
                first_current_of_three, last_current_of_three);
}

void compute_reactive_answers(SolveState& s, std::int16_t exercise_number) {
  switch (exercise_number) {
    case 9: compute_series_rc(s); break;
    case 10: compute_series_rl(s); break;
    case 11: compute_series_rlc(s); break;
    case 12: compute_parallel_rlc(s); break;
    case 13: compute_parallel_rc(s); break;
    case 14: compute_parallel_rl(s); break;
    default: break;
  }
}

}  // namespace dcsolve
