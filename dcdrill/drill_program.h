#pragma once
// What every step of dcdrill is handed: the frame's program context and dcdrill's variables.
#include "dcdrill/drill_state.h"
#include "frame/program.h"

namespace dcdrill {

struct Drill {
  frame::Program& program;
  DrillState& state;
};

// Stores the reset marker into item_event, answer_event and fuse_event: done before every run of
// an answer window.
void reset_events(DrillState& state);

// Called right after each run of an answer window: shows the ESC options only when one of the
// three event records is "none" (the student pressed ESC), and returns at once otherwise.
// CALCULATOR and CONTINUE return, and the caller runs the same window again; QUIT records 333
// and ends the run (frame::QuitExercise).
void esc_check(Drill& drill);

// The exercises of the exercise table, each a whole loop from its start time to its time card.
void run_ohms_law_drill(Drill& drill);
void run_power_drill(Drill& drill);
void run_series_troubleshooting(Drill& drill);
void run_fuse_exercise(Drill& drill);
void run_series_parallel_troubleshooting(Drill& drill);

// The time card that ends every exercise: computes the elapsed time, then the TOTAL card
// (exercises 1 to 3) or the ELAPSED TIME line (4 and 5).
void show_elapsed_time(Drill& drill);

}  // namespace dcdrill
