#pragma once
// The correct answers of the six alternating-current exercises. R1 is the resistance R, R2 the
// capacitive reactance XC and R3 the inductive reactance XL, all in ohms. The answers stand in
// blank order: the reactances, Z, the phase angle in degrees, the currents (worked in amperes,
// scaled to milliamperes last), the voltages, PA and PT. The operations keep the order the
// exercises teach, as for the DC circuits: the last bits decide the shown digits.
#include <cstdint>

#include "dcsolve/solve_state.h"

namespace dcsolve {

inline constexpr std::int16_t first_reactive_exercise = 9;
inline constexpr std::int16_t last_reactive_exercise = 14;

constexpr bool is_reactive_exercise(std::int16_t exercise_number) {
  return exercise_number >= first_reactive_exercise && exercise_number <= last_reactive_exercise;
}

// The reactance a two-component exercise works with: XL in 10 and 14, XC in 9 and 13.
constexpr bool is_inductive_exercise(std::int16_t exercise_number) {
  return exercise_number == 10 || exercise_number == 14;
}

void compute_series_rc(SolveState& state);     // 9; 10 with R3 in place of R2
void compute_series_rl(SolveState& state);     // 10
void compute_series_rlc(SolveState& state);    // 11
void compute_parallel_rlc(SolveState& state);  // 12
void compute_parallel_rc(SolveState& state);   // 13; 14 with R3 in place of R2
void compute_parallel_rl(SolveState& state);   // 14

// Picks the computation of exercises 9 to 14; other numbers compute nothing.
void compute_reactive_answers(SolveState& state, std::int16_t exercise_number);

}  // namespace dcsolve
