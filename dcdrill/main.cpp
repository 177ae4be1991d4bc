// dcdrill: one drill or troubleshooting exercise per run, chosen by the course menu.
#include <span>

#include "frame/program.h"

namespace {

// The instruction cards of the exercises; each exercise brings its own card. Exercise 6 has
// none: only the READY window over the title card, without the "Component values" note.
constexpr frame::InstructionCard drill_cards[] = {
    {6, "", nullptr, frame::ComponentNote::Hidden},
};

void initialise(frame::Program&) {
  // dcdrill's own lists and variables come with its exercises.
}

void main_sequence(frame::Program& program) {
  frame::show_title_card(program);
  frame::show_instruction_card(program, drill_cards);
  // The exercise chosen by exercise_number runs here: 1 Ohm's law drill, 2 power drill,
  // 3 series troubleshooting, 4 fuse exercise, 5 series-parallel troubleshooting.
  frame::show_drill_completion_card(program);
  double score_percent = 0;
  frame::write_result_record(program, score_percent);
}

}  // namespace

int main(int argc, char** argv) {
  return frame::run(argc, argv, {"dcdrill", COURSEWARE_VERSION}, initialise, main_sequence);
}
