// dcdrill: one drill or troubleshooting exercise per run, chosen by the course menu.
#include <span>

#include "dcdrill/drill_cards.h"
#include "dcdrill/drill_program.h"
#include "dcdrill/fuse_exercise.h"
#include "dcdrill/troubleshooting.h"
#include "frame/program.h"

namespace {

// The instruction cards of the exercises; each exercise brings its own card. Exercise 6 has
// none: only the READY window over the title card, without the "Component values" note.
constexpr frame::InstructionCard drill_cards[] = {
    {1, "OHMS LAW               ", dcdrill::draw_ohms_law_instructions, frame::ComponentNote::Shown},
    {2, "POWER CALCULATIONS     ", dcdrill::draw_power_instructions, frame::ComponentNote::Shown},
    {3, "SERIES TROUBLESHOOTING   ", dcdrill::draw_series_troubleshooting_card,
     frame::ComponentNote::Shown},
    {4, "PARALLEL TROUBLESHOOTING ", dcdrill::draw_fuse_instruction_card,
     frame::ComponentNote::Hidden},
    {5, "COMBO TROUBLESHOOTING   ", dcdrill::draw_series_parallel_troubleshooting_card,
     frame::ComponentNote::Shown},
    {6, "", nullptr, frame::ComponentNote::Hidden},
};

// The exercise table: which loop each exercise number runs. Other numbers run nothing.
struct Exercise {
  std::int16_t exercise_number;
  void (*run)(dcdrill::Drill&);
};
constexpr Exercise exercises[] = {
    {1, dcdrill::run_ohms_law_drill},
    {2, dcdrill::run_power_drill},
    {3, dcdrill::run_series_troubleshooting},
    {4, dcdrill::run_fuse_exercise},
    {5, dcdrill::run_series_parallel_troubleshooting},
};

void run_exercise(dcdrill::Drill& drill) {
  for (const Exercise& exercise : exercises) {
    if (exercise.exercise_number == drill.program.state().exercise_number) exercise.run(drill);
  }
}

void main_sequence(frame::Program& program, dcdrill::DrillState& state) {
  dcdrill::Drill drill{program, state};
  frame::show_title_card(program);
  frame::show_instruction_card(program, drill_cards);
  run_exercise(drill);
  frame::show_drill_completion_card(program);
  frame::write_result_record(program, state.score_percent);
}

}  // namespace

namespace dcdrill {

// The program's entry, called by main below and, in the browser, by the dispatcher of the one
// module that carries every program (web/courseware_main.cpp).
int run_program(int argc, char** argv) {
  DrillState state;
  return frame::run(
      argc, argv, {"dcdrill", COURSEWARE_VERSION}, [](frame::Program&) {},
      [&state](frame::Program& program) { main_sequence(program, state); });
}

}  // namespace dcdrill

#ifndef __EMSCRIPTEN__
int main(int argc, char** argv) { return dcdrill::run_program(argc, argv); }
#endif
