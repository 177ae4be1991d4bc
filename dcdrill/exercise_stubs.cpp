// Exercises still being built: each runs only its start and its time card until its loop lands.
// Each exercise replaces its stub here with a file of its own.
#include "dcdrill/drill_program.h"

namespace dcdrill {

void run_fuse_exercise(Drill& drill) {
  frame::take_start_time(drill.program);
  show_elapsed_time(drill);
}

}  // namespace dcdrill
