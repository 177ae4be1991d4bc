// dcsolve: one DC circuit calculation exercise per run, chosen by the course menu.
#include <span>

#include "frame/program.h"

namespace {

// dcsolve's own program-global variables.
struct SolveVariables {
  double tolerance_percent = 0;
  frame::List<double> resistor_table;
  frame::List<double> correct_answers;
  frame::List<double> typed_answers;
  double grade = 0;
};

// The instruction cards of the exercises.
constexpr std::span<const frame::InstructionCard> solve_cards{};

void initialise(SolveVariables& solve) {
  solve.tolerance_percent = 7;
  solve.resistor_table.create(200);
  solve.correct_answers.create(300);
  solve.typed_answers.create(300);
}

void main_sequence(frame::Program& program, SolveVariables& solve) {
  frame::show_title_card(program);
  frame::show_instruction_card(program, solve_cards);
  // Generate the circuit values and compute the correct answers.
  frame::take_start_time(program);
  // Exercise card and answer entry.
  frame::compute_elapsed_time(program);
  // Grade.
  frame::show_solve_completion_card(program);
  frame::write_result_record(program, solve.grade);
}

}  // namespace

int main(int argc, char** argv) {
  SolveVariables solve;
  return frame::run(
      argc, argv, {"dcsolve", COURSEWARE_VERSION},
      [&solve](frame::Program&) { initialise(solve); },
      [&solve](frame::Program& program) { main_sequence(program, solve); });
}
