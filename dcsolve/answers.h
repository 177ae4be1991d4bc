#pragma once
// The correct answers of the eight circuit exercises, computed once per run from the drawn
// values, in blank order (Rt, It, the branch currents, voltages and powers, Pt). Currents are
// worked in amperes and scaled to milliamperes last, so the voltage and power steps use amperes.
// The order of the operations is kept as the exercises teach it: it decides the last bits, and
// the shown digits and the 7 % test depend on them.
#include <cstdint>

#include "dcsolve/solve_state.h"

namespace dcsolve {

void compute_series_three(SolveState& state);
void compute_series_four(SolveState& state);
void compute_parallel_three(SolveState& state);
void compute_parallel_four(SolveState& state);
void compute_combination_one(SolveState& state);
void compute_combination_two(SolveState& state);

// Picks the computation by exercise number: 1 series of three; 2 and 7 series of four; 3 and 4
// parallel; 5 combination one; 6 and 8 combination two; 9 to 14 the alternating-current
// circuits. Other numbers compute nothing.
void compute_correct_answers(SolveState& state, std::int16_t exercise_number);

// The value of resistor k (1..4) in ohms.
double resistor_value(const SolveState& state, int k);

// The blank that asks for the hidden resistor in the two "THREE" exercises: the current blank of
// resistor k (2 + k) when its current is given, its voltage blank (6 + k) when its voltage is.
int hidden_blank(const SolveState& state);

// Turns that blank into the question for the hidden resistor's value in ohms. Run after the
// givens have been shown, so they show the computed current or voltage.
void hide_resistor(SolveState& state);

}  // namespace dcsolve
