#pragma once
// Exercise 4, the fuse exercise: ten parallel circuits, in each of which one fuse may be blown;
// the student reads the digital ammeter and the values and names the blown fuse, or NONE. The
// loop itself is run_fuse_exercise (drill_program.h).
#include "frame/program.h"

namespace dcdrill {

// The instruction card: TROUBLESHOOTING / PARALLEL CIRCUITS over the circuit without numbers,
// and WHERE IS THE BLOWN FUSE ? down the right side.
void draw_fuse_instruction_card(frame::Program& program);

}  // namespace dcdrill
