#pragma once
// The circuit drawings of the alternating-current exercises: the resistor R with its value, the
// capacitor C and/or the coil L with their capacitance and inductance, and the source with its
// voltage and frequency. The reactances and everything after them are the student's to find.
#include <cstdint>

#include "dcsolve/solve_state.h"
#include "platform/screen/screen.h"

namespace dcsolve {

// Draws the schematic of exercise 9 to 14 with its names and values; other numbers draw
// nothing.
void draw_reactive_schematic(platform::Screen& screen, const SolveState& state, std::int16_t exercise_number);

}  // namespace dcsolve
