#pragma once
// The instruction cards of the fourteen exercises: each sets the exercise name the record carries
// and draws a large title, the instructions and the row of resistors.
#include <span>

#include "frame/program.h"

namespace dcsolve {

std::span<const frame::InstructionCard> instruction_cards();

}  // namespace dcsolve
