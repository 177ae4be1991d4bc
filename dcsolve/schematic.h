#pragma once
// The circuit drawings of the exercise cards, with the resistor names, their values and the
// source, and the givens of the two "THREE" exercises; also the row of resistors that ends
// every instruction card.
#include <cstdint>
#include <span>

#include "dcsolve/solve_state.h"
#include "platform/screen/screen.h"

namespace dcsolve {

// Draws the schematic of the exercise with its labels, values and (exercises 7 and 8) givens.
// A number without an exercise card draws nothing.
void draw_schematic(platform::Screen& screen, SolveState& state, std::int16_t exercise_number);

// Four horizontal resistors drawn one after another, with a pause between them.
void draw_resistor_animation(platform::Screen& screen);

// The colours of every schematic, direct and alternating current: wires, symbols and the names
// beside them in black, the values in blue.
inline constexpr int wire_colour = 0;
inline constexpr int value_colour = 1;

// A wire of a schematic: a solid line.
struct Wire {
  platform::PixelPoint from;
  platform::PixelPoint to;
};
void draw_wires(platform::Screen& screen, std::span<const Wire> wires);

// A symbol standing between the rails of the parallel circuits (y 49 and 145), the top-left of its
// picture at `at`, joined to both rails from its middle column.
void draw_branch(platform::Screen& screen, const platform::Picture& picture, platform::PixelPoint at);

// The picture of the store by name; a missing picture is a broken build and stops the program.
using platform::picture_named;

}  // namespace dcsolve
