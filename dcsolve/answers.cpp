#include "dcsolve/answers.h"

#include <initializer_list>

#include "dcsolve/reactive_answers.h"

namespace dcsolve {
namespace {

// Stores the answers in blank order from element 1, then scales answers 2 to `last_current`
// (It and the branch currents) from amperes to milliamperes.
void store_answers(SolveState& s, std::initializer_list<double> answers, int last_current) {
  int i = 1;
  for (double answer : answers) s.correct_answers.set(i++, answer);
  for (int k = 2; k <= last_current; ++k) {
    s.correct_answers.set(k, s.correct_answers.get(k) * 1000);
  }
}

constexpr int last_current_of_three = 5;  // It, IR1..IR3
constexpr int last_current_of_four = 6;   // It, IR1..IR4

}  // namespace

void compute_series_three(SolveState& s) {
  const double Rt = s.R1 + s.R2 + s.R3;
  const double It = s.E / Rt;
  store_answers(s,
                {Rt, It, It, It, It,                                 // Rt, It, IR1..IR3
                 It * s.R1, It * s.R2, It * s.R3,                    // ER1..ER3
                 It * It * s.R1, It * It * s.R2, It * It * s.R3,     // PR1..PR3
                 It * s.E},                                          // Pt
                last_current_of_three);
}

void compute_series_four(SolveState& s) {
  const double Rt = s.R1 + s.R2 + s.R3 + s.R4;
  const double It = s.E / Rt;
  store_answers(s,
                {Rt, It, It, It, It, It,
                 It * s.R1, It * s.R2, It * s.R3, It * s.R4,
                 It * It * s.R1, It * It * s.R2, It * It * s.R3, It * It * s.R4,
                 It * s.E},
                last_current_of_four);
}

// Powers of the parallel circuits are voltage times current, the branch currents come from E
// directly, and It from Rt (not as the sum of the branch currents).
void compute_parallel_three(SolveState& s) {
  const double Rt = 1 / (1 / s.R1 + 1 / s.R2 + 1 / s.R3);
  const double It = s.E / Rt;
  const double IR1 = s.E / s.R1;
  const double IR2 = s.E / s.R2;
  const double IR3 = s.E / s.R3;
  store_answers(s,
                {Rt, It, IR1, IR2, IR3,
                 s.E, s.E, s.E,
                 s.E * IR1, s.E * IR2, s.E * IR3,
                 s.E * It},
                last_current_of_three);
}

void compute_parallel_four(SolveState& s) {
  const double Rt = 1 / (1 / s.R1 + 1 / s.R2 + 1 / s.R3 + 1 / s.R4);
  const double It = s.E / Rt;
  const double IR1 = s.E / s.R1;
  const double IR2 = s.E / s.R2;
  const double IR3 = s.E / s.R3;
  const double IR4 = s.E / s.R4;
  store_answers(s,
                {Rt, It, IR1, IR2, IR3, IR4,
                 s.E, s.E, s.E, s.E,
                 s.E * IR1, s.E * IR2, s.E * IR3, s.E * IR4,
                 s.E * It},
                last_current_of_four);
}

// R1 across the source, in parallel with R2 leading to R3 and R4 in parallel. Later answers are
// worked from earlier ones.
void compute_combination_one(SolveState& s) {
  const double Rt = 1 / (1 / (1 / (1 / s.R3 + 1 / s.R4) + s.R2) + 1 / s.R1);
  const double It = s.E / Rt;
  const double IR1 = s.E / s.R1;
  const double IR2 = It - IR1;
  const double ER1 = s.E;
  const double ER2 = IR2 * s.R2;
  const double ER3 = s.E - ER2;
  const double ER4 = ER3;
  const double IR3 = ER3 / s.R3;
  const double IR4 = ER4 / s.R4;
  store_answers(s,
                {Rt, It, IR1, IR2, IR3, IR4,
                 ER1, ER2, ER3, ER4,
                 ER1 * IR1, ER2 * IR2, ER3 * IR3, ER4 * IR4,
                 s.E * It},
                last_current_of_four);
}

// R1 in series with the source, then R2 in parallel with the branch R3 in series with R4.
void compute_combination_two(SolveState& s) {
  const double Rt = 1 / (1 / (s.R3 + s.R4) + 1 / s.R2) + s.R1;
  const double It = s.E / Rt;
  const double IR1 = It;
  const double ER1 = IR1 * s.R1;
  const double ER2 = s.E - ER1;
  const double IR2 = ER2 / s.R2;
  const double IR3 = ER2 / (s.R3 + s.R4);
  const double IR4 = IR3;
  const double ER3 = s.R3 * IR3;
  const double ER4 = s.R4 * IR4;
  store_answers(s,
                {Rt, It, IR1, IR2, IR3, IR4,
                 ER1, ER2, ER3, ER4,
                 IR1 * ER1, ER2 * IR2, ER3 * IR3, ER4 * IR4,
                 s.E * It},
                last_current_of_four);
}

void compute_correct_answers(SolveState& s, std::int16_t exercise_number) {
  switch (exercise_number) {
    case 1: compute_series_three(s); break;
    case 2:
    case 7: compute_series_four(s); break;
    case 3: compute_parallel_three(s); break;
    case 4: compute_parallel_four(s); break;
    case 5: compute_combination_one(s); break;
    case 6:
    case 8: compute_combination_two(s); break;
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14: compute_reactive_answers(s, exercise_number); break;
    default: break;
  }
}

double resistor_value(const SolveState& s, int k) {
  switch (k) {
    case 1: return s.R1;
    case 2: return s.R2;
    case 3: return s.R3;
    case 4: return s.R4;
    default: return 0;
  }
}

int hidden_blank(const SolveState& s) {
  return s.given_kind == 1 ? 2 + s.unknown_resistor : 6 + s.unknown_resistor;
}

void hide_resistor(SolveState& s) {
  s.correct_answers.set(hidden_blank(s), resistor_value(s, s.unknown_resistor));
}

}  // namespace dcsolve
