#pragma once
// The variables of dcsolve: one struct, named as the exercises speak of them, passed by
// reference to every step. Everything starts at 0 or empty and lives for the whole run; nothing
// is reset within a run.
#include <array>
#include <cstdint>

#include "values/values.h"
#include "platform/windows/window_service.h"

namespace dcsolve {

// The answer cards hold at most fifteen blanks.
constexpr int most_blanks = 15;

// Capacity of a blank's text: nine characters and the terminator.
constexpr std::size_t blank_capacity = 10;

struct SolveState {
  // Circuit values (drawn once per run).
  values::List<double> resistor_table{200};
  double R1 = 0;
  double R2 = 0;
  double R3 = 0;
  double R4 = 0;
  double E = 0;
  values::Text R1_text;
  values::Text R2_text;
  values::Text R3_text;
  values::Text R4_text;
  values::Text E_text;
  std::int16_t unknown_resistor = 0;  // 1..4: the resistor hidden in the two "THREE" exercises
  std::int16_t given_kind = 0;        // 1: its current is given, 2: its voltage is given
  double frequency = 0;
  values::Text frequency_text;
  values::Text capacitance_text;
  values::Text inductance_text;

  // The given current or voltage of the "THREE" exercises, formed afresh for each given.
  values::Text given_text;

  // Answers.
  values::List<double> correct_answers{300};
  values::List<double> typed_answers{300};
  std::int16_t answer_count = 0;
  std::array<values::Text, most_blanks> blank_texts = make_blank_texts();
  std::array<double, most_blanks> blank_numbers{};

  // The phase angle of the alternating-current exercises: the argument goes into the angle black
  // box and the angle comes out in angle_work; the series and parallel RLC exercises pass the
  // argument in angle_argument.
  double angle_work = 0;
  double angle_argument = 0;

  // Grading.
  double tolerance_percent = 7;
  double right_count = 0;
  double wrong_count = 0;
  double grade = 0;
  std::int16_t answer_row = 0;

  // Event variables of the answer card.
  platform::EventRecord answer_event;

  // 3 on the three-resistor card, 4 on the four-resistor card: tells the options card which
  // button area to clear.
  std::int16_t card_resistors = 0;

 private:
  static std::array<values::Text, most_blanks> make_blank_texts() {
    std::array<values::Text, most_blanks> texts;
    texts.fill(values::Text(blank_capacity));
    return texts;
  }
};

}  // namespace dcsolve
