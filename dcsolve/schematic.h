#pragma once
// The circuit drawings of the exercise cards, with the resistor names, their values and the
// source, and the givens of the two "THREE" exercises; also the row of resistors that ends
// every instruction card.
#include <cstdint>

#include "dcsolve/solve_state.h"
#include "platform/screen.h"

namespace dcsolve {

// Draws the schematic of the exercise with its labels, values and (exercises 7 and 8) givens.
// A number without an exercise card draws nothing.
void draw_schematic(platform::Screen& screen, SolveState& state, std::int16_t exercise_number);

// Four horizontal resistors drawn one after another, with a pause between them.
void draw_resistor_animation(platform::Screen& screen);

// The picture of the store by name; a missing picture is a broken build and stops the program.
using platform::picture_named;

}  // namespace dcsolve
