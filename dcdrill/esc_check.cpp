#include "dcdrill/drill_program.h"

namespace dcdrill {

void reset_events(DrillState& state) {
  state.item_event = platform::EventRecord::reset_marker();
  state.answer_event = platform::EventRecord::reset_marker();
  state.fuse_event = platform::EventRecord::reset_marker();
}

void esc_check(Drill& drill) {
  const DrillState& state = drill.state;
  const platform::EventRecord none = platform::EventRecord::none();
  if (state.item_event != none && state.answer_event != none && state.fuse_event != none) return;
  // The calculator launch blanks the exercise's button corner itself for exercises above 2.
  frame::show_esc_options(drill.program, drill.state.score_percent, frame::Launcher::Drill, {});
}

}  // namespace dcdrill
