// The drill loop of the Ohm's law and power drills.
#include "dcdrill/drill_program.h"

namespace dcdrill {

void run_ohms_law_drill(Drill& drill) {
  frame::take_start_time(drill.program);
  show_elapsed_time(drill);
}

void run_power_drill(Drill& drill) {
  frame::take_start_time(drill.program);
  show_elapsed_time(drill);
}

}  // namespace dcdrill
