#include "dcsolve/exercise_card.h"

#include "dcsolve/answer_card.h"
#include "dcsolve/answers.h"
#include "dcsolve/reactive_answers.h"
#include "dcsolve/reactive_schematic.h"
#include "dcsolve/schematic.h"
#include "dcsolve/schematic_words.h"

namespace dcsolve {
namespace {

// What the card changes on its answer card: the hidden resistor's blank of the two "THREE"
// exercises, or XL, IL and EL for XC, IC and EC.
enum class Hidden { None, OneResistor, Inductive };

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
    {10, AnswerCard::ThreeResistorsReactive, Hidden::None},       // 9 series RC
    {10, AnswerCard::ThreeResistorsReactive, Hidden::Inductive},  // 10 series RL
    {13, AnswerCard::FourResistorsReactive, Hidden::None},        // 11 series RLC
    {13, AnswerCard::FourResistorsReactive, Hidden::None},        // 12 parallel RLC
    {10, AnswerCard::ThreeResistorsReactive, Hidden::None},       // 13 parallel RC
    {10, AnswerCard::ThreeResistorsReactive, Hidden::Inductive},  // 14 parallel RL
};

}  // namespace

void show_exercise_card(frame::Program& program, SolveState& s) {
  const std::int16_t exercise_number = program.state().exercise_number;
  if (exercise_number < 1 || exercise_number > last_reactive_exercise) return;
  const ExerciseCard& exercise = exercise_cards[exercise_number - 1];
  platform::Screen& screen = program.screen();
  {
    platform::DrawingBracket bracket(screen);
    draw_answer_screen(screen);
    s.answer_count = exercise.answer_count;
    if (is_reactive_exercise(exercise_number)) {
      draw_reactive_schematic(screen, s, exercise_number);
    } else {
      draw_schematic(screen, s, exercise_number);
    }
    screen.notes().describe(schematic_area, schematic_words(s, exercise_number));
    draw_answer_labels(screen, exercise.card);
    if (exercise.hidden == Hidden::OneResistor) {
      relabel_hidden_blank(screen, s);
      hide_resistor(s);
    }
    if (exercise.hidden == Hidden::Inductive) relabel_inductive_blanks(screen);
  }
  run_answer_card(program, s, exercise.card);
  for (int i = 1; i <= s.answer_count; ++i) s.typed_answers.set(i, s.blank_numbers[i - 1]);
}

}  // namespace dcsolve
