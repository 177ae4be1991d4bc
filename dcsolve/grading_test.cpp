#include "dcsolve/grading.h"

#include <gtest/gtest.h>

#include "dcsolve/answers.h"
#include "dcsolve/exercise_card.h"
#include "dcsolve/generation.h"
#include "frame/test_program.h"

namespace dcsolve {
namespace {

TEST(Judge, StrictlyBelowSevenPerCentEitherSide) {
  struct Case {
    double correct, typed;
    Verdict verdict;
  };
  const Case cases[] = {
      {50, 53.49, Verdict::Right}, {50, 46.51, Verdict::Right},  {50, 53.5, Verdict::Wrong},
      {50, 46.5, Verdict::Wrong},  {29.24, 0.0292, Verdict::Wrong},  // amperes where mA are asked
      {29.24, 0, Verdict::Wrong},  {1200, 1200, Verdict::Right},
  };
  for (const Case& c : cases) EXPECT_EQ(judge(c.correct, c.typed, 7), c.verdict) << c.correct << " " << c.typed;
}

TEST(GradeOf, PerCentOfTheItemsGraded) {
  EXPECT_EQ(grade_of(15, 0), 100);
  EXPECT_EQ(grade_of(12, 3), 80);
  EXPECT_NEAR(grade_of(13, 2), 86.666666, 1e-5);
  EXPECT_EQ(grade_of(0, 12), 0);
  EXPECT_EQ(grade_of(0, 0), 0) << "nothing graded records 0, not 0 / 0";
}

// The student presses Enter again and again while the grading shows its pictures and plays
// its tunes: none of it answers the completion card, which still waits when the input ends.
TEST(Grading, EnterPressedDuringTheGradingDoesNotAnswerTheCompletionCard) {
  frame::test_support::TestProgram run;
  SolveState s;
  s.resistor_table.create(200);
  s.correct_answers.create(300);
  s.typed_answers.create(300);
  run.m_state.exercise_number = 1;
  generate_values(s, 1, run.m_program.random());
  compute_correct_answers(s, 1);
  run.queue({frame::test_support::select("READY")});
  show_exercise_card(run.m_program, s);
  platform::InputEvent enter;
  enter.key = platform::Key::Enter;
  run.m_backend.pressed_during_pauses = {enter};
  grade_answers(run.m_program, s);
  EXPECT_FALSE(run.m_backend.arrived.empty());
  try {
    frame::show_solve_completion_card(run.m_program);
    FAIL() << "the completion card was answered by a key pressed during the grading";
  } catch (const platform::ScriptEnded& ended) {
    EXPECT_EQ(ended.window_name(), "last");
  }
}

}  // namespace
}  // namespace dcsolve
