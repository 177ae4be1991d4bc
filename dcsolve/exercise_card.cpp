#include "dcsolve/exercise_card.h"

#include "dcsolve/answer_card.h"
#include "dcsolve/answers.h"
#include "dcsolve/schematic.h"

namespace dcsolve {
namespace {

enum class Hidden { None, OneResistor };

struct ExerciseCard {
  std::int16_t answer_count;
  AnswerCard card;
  Hidden hidden;
};

constexpr ExerciseCard exercise_cards[] = {
    {12, AnswerCard::ThreeResistors, Hidden::None},  // 1 series, three resistors
    {15, AnswerCard::FourResistors, Hidden::None},   // 2 series, four resistors
    {12, AnswerCard::ThreeResistors, Hidden::None},  // 3 parallel, three resistors
    {15, AnswerCard::FourResistors, Hidden::None},   // 4 four branches
    {15, AnswerCard::FourResistors, Hidden::None},   // 5 combination one
    {15, AnswerCard::FourResistors, Hidden::None},   // 6 combination two
    {15, AnswerCard::FourResistors, Hidden::OneResistor},  // 7 series, one resistor hidden
    {15, AnswerCard::FourResistors, Hidden::OneResistor},  // 8 combination two, one resistor hidden
};

}  // namespace

void show_exercise_card(frame::Program& program, SolveState& s) {
  const std::int16_t exercise_number = program.state().exercise_number;
  if (exercise_number < 1 || exercise_number > 8) return;
  const ExerciseCard& exercise = exercise_cards[exercise_number - 1];
  platform::Screen& screen = program.screen();
  {
    platform::DrawingBracket bracket(screen);
    draw_answer_screen(screen);
    s.answer_count = exercise.answer_count;
    draw_schematic(screen, s, exercise_number);
    draw_answer_labels(screen, exercise.card);
    if (exercise.hidden == Hidden::OneResistor) {
      relabel_hidden_blank(screen, s);
      hide_resistor(s);
    }
  }
  run_answer_card(program, s, exercise.card);
  for (int i = 1; i <= s.answer_count; ++i) s.typed_answers.set(i, s.blank_numbers[i - 1]);
}

}  // namespace dcsolve
