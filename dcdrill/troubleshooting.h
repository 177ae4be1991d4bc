#pragma once
// The troubleshooting exercises' pieces that other steps call: their instruction cards (drawn by
// the instruction-card step before the exercise) and the CIRCUIT FAULTS help (opened from the
// answer entry).
#include "dcdrill/drill_program.h"
#include "frame/program.h"

namespace dcdrill {

void draw_series_troubleshooting_card(frame::Program& program);
void draw_series_parallel_troubleshooting_card(frame::Program& program);

// The window `CONTINUE` with its one button PRESS ENTER, which ends a correction and each help
// card.
platform::Window continue_window();

// A value of answer_event that is not READY of `get user answer`: the first button of the window
// `print`, which dcdrill never runs. The answer entry goes on while answer_event is not READY.
platform::EventRecord answer_not_ready();

// The HELP popup with its three cards; returns after FINISHED with the screen restored and
// answer_event set to a value that is not READY, so that the answer entry goes on.
void run_circuit_faults_help(Drill& drill);

}  // namespace dcdrill
