#include "dcsolve/givens.h"

#include "dcsolve/value_texts.h"

namespace dcsolve {
namespace {

// Each given is formed in the emptied given text: three digits after the point (cut), then
// "ma" for a current or " V" for a voltage.
Given current_given(SolveState& s, GivenItem item, int answer) {
  write_decimal_text(s.given_text, s.correct_answers.get(answer), 3, "ma");
  return {item, s.given_text.str()};
}

Given hidden_given(SolveState& s) {
  const int k = s.unknown_resistor;
  if (s.given_kind == 1) return current_given(s, GivenItem::HiddenResistor, 2 + k);
  write_decimal_text(s.given_text, s.correct_answers.get(6 + k), 3, " V");
  return {GivenItem::HiddenResistor, s.given_text.str()};
}

}  // namespace

std::vector<Given> givens_of(SolveState& s, std::int16_t exercise_number) {
  std::vector<Given> givens;
  if (exercise_number == 8) {
    const bool r1_by_voltage = s.unknown_resistor == 1 && s.given_kind == 2;
    const bool r1_by_current = s.unknown_resistor == 1 && s.given_kind == 1;
    if (!r1_by_voltage) givens.push_back(current_given(s, GivenItem::TotalCurrent, 2));
    if (r1_by_current) givens.push_back(current_given(s, GivenItem::CurrentOfR2, 4));
  }
  if (exercise_number == 7 || exercise_number == 8) givens.push_back(hidden_given(s));
  return givens;
}

}  // namespace dcsolve
