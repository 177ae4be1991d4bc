#pragma once
// Drawing the circuit of a run: the resistors, the source, the hidden resistor and the given
// kind, and the frequency of the reactive items, with the texts that show them. The order of the
// draws is part of the behaviour, since each draw advances the generator.
#include <array>
#include <cstdint>

#include "convert/random_integers.h"
#include "dcsolve/solve_state.h"

namespace dcsolve {

// The values a resistor may take, in ohms, in table order (elements 1 to 10).
constexpr std::array<double, 10> resistor_values{470, 560, 680, 1000, 1200, 1500, 2200, 2700, 3300, 3900};

// Fills every circuit value of the state and its display texts. Called once per run, after the
// instruction card and before the correct answers are computed.
void generate_values(SolveState& state, std::int16_t exercise_number, convert::RandomIntegers& random);

}  // namespace dcsolve
