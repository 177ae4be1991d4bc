#pragma once
// The instruction cards of the Ohm's law and power drills, for the instruction-card table.
#include "frame/program.h"

namespace dcdrill {

void draw_ohms_law_instructions(frame::Program& program);
void draw_power_instructions(frame::Program& program);

}  // namespace dcdrill
