#include "dcsolve/generation.h"

#include <string>

#include "dcsolve/pc_signs.h"
#include "dcsolve/value_texts.h"

namespace dcsolve {
namespace {

// The value 3.14159 stands for pi in the reactance formulas, as the exercises print it.
constexpr double pi_as_taught = 3.14159;

void draw_resistors_and_source(SolveState& s, convert::RandomIntegers& random) {
  s.R1 = s.resistor_table.get(random.draw(10) + 1);
  s.R2 = s.resistor_table.get(random.draw(10) + 1);
  s.R3 = s.resistor_table.get(random.draw(10) + 1);
  s.R4 = s.resistor_table.get(random.draw(10) + 1);
  s.E = random.draw(75) + 50;
}

// The two reactive items that take R2 and R3 as reactances need three different values.
bool needs_distinct_values(std::int16_t exercise_number) {
  return exercise_number == 11 || exercise_number == 12;
}

}  // namespace

void generate_values(SolveState& s, std::int16_t exercise_number, convert::RandomIntegers& random) {
  for (std::size_t i = 0; i < resistor_values.size(); ++i) s.resistor_table.set(i + 1, resistor_values[i]);

  draw_resistors_and_source(s, random);
  if (needs_distinct_values(exercise_number)) {
    while (values::Condition(s.R1 == s.R2).or_(s.R2 == s.R3).or_(s.R1 == s.R3)) {
      draw_resistors_and_source(s, random);
    }
  }

  write_whole_text(s.R1_text, s.R1, ohm_sign);
  write_whole_text(s.R2_text, s.R2, ohm_sign);
  write_whole_text(s.R3_text, s.R3, ohm_sign);
  write_whole_text(s.R4_text, s.R4, ohm_sign);
  write_whole_text(s.E_text, s.E, "V");

  s.unknown_resistor = static_cast<std::int16_t>(random.draw(4) + 1);
  s.given_kind = static_cast<std::int16_t>(random.draw(2) + 1);

  const int n = random.draw(80) + 20;
  s.frequency = n * 10;
  write_whole_text(s.frequency_text, n * 10, " HZ");

  // In nanofarads with four significant digits: cut to three decimals of a microfarad, a
  // capacitance of 0.0416 uF lost up to 2.4 % of its value, and a student who worked XC from it
  // could miss the 7 % on the angle, Z or PT where XC and XL nearly cancel.
  const double capacitance = (1 / (2 * pi_as_taught * s.frequency * s.R2)) * 1000000000;
  write_significant_text(s.capacitance_text, capacitance, 4, " nF");
  const double inductance = (s.R3 / (2 * pi_as_taught * s.frequency)) * 1000;
  write_decimal_text(s.inductance_text, inductance, 3, " mH");
}

}  // namespace dcsolve
