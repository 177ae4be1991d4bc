// dcsolve: one DC circuit calculation exercise per run, chosen by the course menu.
#include "dcsolve/answers.h"
#include "dcsolve/exercise_card.h"
#include "dcsolve/generation.h"
#include "dcsolve/grading.h"
#include "dcsolve/instruction_cards.h"
#include "dcsolve/solve_state.h"
#include "frame/program.h"

namespace {

void initialise(dcsolve::SolveState& solve) {
  solve.tolerance_percent = 7;
  solve.resistor_table.create(200);
  solve.correct_answers.create(300);
  solve.typed_answers.create(300);
}

void main_sequence(frame::Program& program, dcsolve::SolveState& solve) {
  const std::int16_t exercise_number = program.state().exercise_number;
  frame::show_title_card(program);
  frame::show_instruction_card(program, dcsolve::instruction_cards());
  dcsolve::generate_values(solve, exercise_number, program.random());
  dcsolve::compute_correct_answers(solve, exercise_number);
  frame::take_start_time(program);
  dcsolve::show_exercise_card(program, solve);
  frame::compute_elapsed_time(program);
  dcsolve::grade_answers(program, solve);
  frame::show_solve_completion_card(program);
  frame::write_result_record(program, solve.grade);
}

}  // namespace

namespace dcsolve {

// The program's entry, called by main below and, in the browser, by the dispatcher of the one
// module that carries every program (web/courseware_main.cpp).
int run_program(int argc, char** argv) {
  SolveState solve;
  return frame::run(
      argc, argv, {"dcsolve", COURSEWARE_VERSION},
      [&solve](frame::Program&) { initialise(solve); },
      [&solve](frame::Program& program) { main_sequence(program, solve); });
}

}  // namespace dcsolve

#ifndef __EMSCRIPTEN__
int main(int argc, char** argv) { return dcsolve::run_program(argc, argv); }
#endif
