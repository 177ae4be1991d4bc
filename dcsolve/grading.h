#pragma once
// Grading: each typed answer against the correct one, right when it is less than 7 % off, shown
// one by one with the cartoon, a tune and RIGHT ! or the correct value; then the grade.
#include "dcsolve/solve_state.h"
#include "frame/program.h"

namespace dcsolve {

enum class Verdict { Right, Wrong };

// Right when |correct - typed| / correct * 100 is below the tolerance (strictly).
Verdict judge(double correct, double typed, double tolerance_percent);

// right / (right + wrong) * 100; 0 when nothing was graded (an exercise without a card), so that
// the record carries a number.
double grade_of(double right_count, double wrong_count);

// Draws the grading screen over the exercise card and sets right_count, wrong_count and grade.
void grade_answers(frame::Program& program, SolveState& state);

}  // namespace dcsolve
