// The AC exercises as a student works them: from the values the card shows, the capacitance and
// inductance turned into reactances, then the circuit solved with complex impedances (not with
// dcsolve's formulas). Every answer worked exactly from the card must count as right, for every
// seed the clock can give.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "dcsolve/generation.h"
#include "dcsolve/reactive_answers.h"
#include "dcsolve/value_texts.h"

namespace dcsolve {
namespace {

// What the card shows, read as the student reads it: the number before the unit.
struct Card {
  double R, E, f, C, L;  // ohms, volts, hertz, farads, henries
};

Card card_of(const SolveState& s) {
  return {std::stod(s.R1_text.str()), std::stod(s.E_text.str()), std::stod(s.frequency_text.str()),
          std::stod(s.capacitance_text.str()) * 1e-9, std::stod(s.inductance_text.str()) * 1e-3};
}

enum class Circuit { Series, Parallel };

// The answers in blank order: the reactances the exercise has, Z, the angle in degrees, the
// currents in mA (It, IR, then those of the reactances), the voltages (ER, then the
// reactances'), PA and PT.
std::vector<double> worked_answers(const Card& c, double pi, Circuit circuit, bool has_c, bool has_l) {
  using Complex = std::complex<double>;
  const double XC = has_c ? 1 / (2 * pi * c.f * c.C) : 0;
  const double XL = has_l ? 2 * pi * c.f * c.L : 0;
  Complex Z;
  if (circuit == Circuit::Series) {
    Z = Complex(c.R, XL - XC);
  } else {
    Complex Y(1 / c.R, 0);
    if (has_c) Y += Complex(0, 1 / XC);
    if (has_l) Y += Complex(0, -1 / XL);
    Z = 1.0 / Y;
  }
  const double It = c.E / std::abs(Z);
  const double angle = std::abs(std::arg(Z)) * 180 / std::numbers::pi;
  std::vector<double> reactances, currents{It, circuit == Circuit::Series ? It : c.E / c.R}, voltages;
  voltages.push_back(circuit == Circuit::Series ? It * c.R : c.E);
  for (auto [present, X] : {std::pair{has_c, XC}, std::pair{has_l, XL}}) {
    if (!present) continue;
    reactances.push_back(X);
    currents.push_back(circuit == Circuit::Series ? It : c.E / X);
    voltages.push_back(circuit == Circuit::Series ? It * X : c.E);
  }
  std::vector<double> answers = reactances;
  answers.push_back(std::abs(Z));
  answers.push_back(angle);
  for (double I : currents) answers.push_back(I * 1000);
  answers.insert(answers.end(), voltages.begin(), voltages.end());
  answers.push_back(It * c.E);
  answers.push_back(currents[1] * voltages[0]);  // PT = IR x ER
  return answers;
}

struct Exercise {
  std::int16_t number;
  Circuit circuit;
  bool has_c, has_l;
};
constexpr Exercise exercises[] = {{9, Circuit::Series, true, false},   {10, Circuit::Series, false, true},
                                  {11, Circuit::Series, true, true},   {12, Circuit::Parallel, true, true},
                                  {13, Circuit::Parallel, true, false}, {14, Circuit::Parallel, false, true}};

// Right when less than 7 % off, as the grading counts.
bool counts_as_right(double correct, double typed) { return std::fabs(correct - typed) / correct * 100 < 7; }

TEST(CardValues, EveryAnswerWorkedFromTheCardIsRightForEverySeed) {
  // The student's pi: the calculator's full one, or the 3.14159 the course teaches.
  for (double pi : {std::numbers::pi, 3.14159}) {
    for (const Exercise& e : exercises) {
      int missed = 0;
      for (std::uint32_t ticks = 0; ticks < 65536; ++ticks) {
        convert::RandomIntegers random([ticks] { return ticks; });
        SolveState s;
        generate_values(s, e.number, random);
        compute_reactive_answers(s, e.number);
        const std::vector<double> worked = worked_answers(card_of(s), pi, e.circuit, e.has_c, e.has_l);
        ASSERT_EQ(worked.size(), e.has_c && e.has_l ? 13u : 10u);
        for (std::size_t i = 0; i < worked.size(); ++i) {
          const double correct = s.correct_answers.get(i + 1);
          if (!counts_as_right(correct, worked[i]) && ++missed <= 3) {
            ADD_FAILURE() << "exercise " << e.number << " ticks " << ticks << " answer " << i + 1 << ": worked "
                          << worked[i] << ", correct " << correct << " (card: " << s.capacitance_text.str()
                          << ", " << s.inductance_text.str() << ", " << s.frequency_text.str() << ")";
          }
        }
      }
      EXPECT_EQ(missed, 0) << "exercise " << e.number << " with pi " << pi;
    }
  }
}

// Four significant digits, cut as every fixed-decimal text is, whatever the size.
TEST(CardValues, SignificantDigitsAreCut) {
  const std::pair<double, std::string> cases[] = {{41.6437, "41.64 nF"},   {1693.29, "1693 nF"},
                                                  {160.768, "160.7 nF"},   {999.999, "999.9 nF"},
                                                  {1000, "1000 nF"},       {5.2, "5.200 nF"},
                                                  {0.0416437, "0.04164 nF"}};
  for (const auto& [value, text] : cases) {
    values::Text target(80);
    write_significant_text(target, value, 4, " nF");
    EXPECT_EQ(target.str(), text) << value;
  }
}

}  // namespace
}  // namespace dcsolve
