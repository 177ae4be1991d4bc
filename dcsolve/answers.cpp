#include "dcsolve/answers.h"

namespace dcsolve {
namespace {

// Answers 2 to `last` are currents: from amperes to milliamperes.
void scale_currents(SolveState& s, int last) {
  for (int i = 2; i <= last; ++i) s.correct_answers.set(i, s.correct_answers.get(i) * 1000);
}

}  // namespace

void compute_series_three(SolveState& s) {
  auto& a = s.correct_answers;
  const double Rt = s.R1 + s.R2 + s.R3;
  const double It = s.E / Rt;
  a.set(1, Rt);
  a.set(2, It);
  a.set(3, It);
  a.set(4, It);
  a.set(5, It);
  a.set(6, It * s.R1);
  a.set(7, It * s.R2);
  a.set(8, It * s.R3);
  a.set(9, It * It * s.R1);
  a.set(10, It * It * s.R2);
  a.set(11, It * It * s.R3);
  a.set(12, It * s.E);
  scale_currents(s, 5);
}

void compute_series_four(SolveState& s) {
  auto& a = s.correct_answers;
  const double Rt = s.R1 + s.R2 + s.R3 + s.R4;
  const double It = s.E / Rt;
  a.set(1, Rt);
  a.set(2, It);
  for (int k = 1; k <= 4; ++k) a.set(2 + k, It);
  for (int k = 1; k <= 4; ++k) a.set(6 + k, It * resistor_value(s, k));
  for (int k = 1; k <= 4; ++k) a.set(10 + k, It * It * resistor_value(s, k));
  a.set(15, It * s.E);
  scale_currents(s, 6);
}

// Powers of the parallel circuits are voltage times current, the branch currents come from E
// directly, and It from Rt (not as the sum of the branch currents).
void compute_parallel_three(SolveState& s) {
  auto& a = s.correct_answers;
  const double Rt = 1 / (1 / s.R1 + 1 / s.R2 + 1 / s.R3);
  const double It = s.E / Rt;
  const double IR1 = s.E / s.R1;
  const double IR2 = s.E / s.R2;
  const double IR3 = s.E / s.R3;
  a.set(1, Rt);
  a.set(2, It);
  a.set(3, IR1);
  a.set(4, IR2);
  a.set(5, IR3);
  a.set(6, s.E);
  a.set(7, s.E);
  a.set(8, s.E);
  a.set(9, s.E * IR1);
  a.set(10, s.E * IR2);
  a.set(11, s.E * IR3);
  a.set(12, s.E * It);
  scale_currents(s, 5);
}

void compute_parallel_four(SolveState& s) {
  auto& a = s.correct_answers;
  const double Rt = 1 / (1 / s.R1 + 1 / s.R2 + 1 / s.R3 + 1 / s.R4);
  const double It = s.E / Rt;
  a.set(1, Rt);
  a.set(2, It);
  for (int k = 1; k <= 4; ++k) {
    const double IRk = s.E / resistor_value(s, k);
    a.set(2 + k, IRk);
    a.set(6 + k, s.E);
    a.set(10 + k, s.E * IRk);
  }
  a.set(15, s.E * It);
  scale_currents(s, 6);
}

// R1 across the source, in parallel with R2 leading to R3 and R4 in parallel. Later answers are
// worked from earlier ones.
void compute_combination_one(SolveState& s) {
  auto& a = s.correct_answers;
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
  a.set(1, Rt);
  a.set(2, It);
  a.set(3, IR1);
  a.set(4, IR2);
  a.set(5, IR3);
  a.set(6, IR4);
  a.set(7, ER1);
  a.set(8, ER2);
  a.set(9, ER3);
  a.set(10, ER4);
  a.set(11, ER1 * IR1);
  a.set(12, ER2 * IR2);
  a.set(13, ER3 * IR3);
  a.set(14, ER4 * IR4);
  a.set(15, s.E * It);
  scale_currents(s, 6);
}

// R1 in series with the source, then R2 in parallel with the branch R3 in series with R4.
void compute_combination_two(SolveState& s) {
  auto& a = s.correct_answers;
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
  a.set(1, Rt);
  a.set(2, It);
  a.set(3, IR1);
  a.set(4, IR2);
  a.set(5, IR3);
  a.set(6, IR4);
  a.set(7, ER1);
  a.set(8, ER2);
  a.set(9, ER3);
  a.set(10, ER4);
  a.set(11, IR1 * ER1);
  a.set(12, ER2 * IR2);
  a.set(13, ER3 * IR3);
  a.set(14, ER4 * IR4);
  a.set(15, s.E * It);
  scale_currents(s, 6);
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
