#pragma once
// The exercise card: the schematic on the left, the answer card on the right, run until READY.
#include <cstdint>

#include "dcsolve/solve_state.h"
#include "frame/program.h"

namespace dcsolve {

// Draws the card of the exercise and runs its answer card; a number without a card does
// nothing and leaves answer_count at 0.
void show_exercise_card(frame::Program& program, SolveState& state);

}  // namespace dcsolve
