// The judging of drill answers: right within 7 % of the typed answer, the formulas of both
// drills on worked examples, and the result box with the computed answer cut to five decimals.
#include <cmath>
#include <limits>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "convert/text_to_number.h"
#include "dcdrill/drill_items.h"
#include "frame/test_program.h"

namespace dcdrill {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct JudgingCase {
  const char* typed;  // as the student types it
  double expected;
  bool right;
};

// The edges: 20 ohms takes 18.7 to 21.5, 100 takes 93.5 to 107.5, 10 W takes 9.35 to 10.75,
// 192.08 W (98 V over 50 ohms) takes 180 but not 179. An empty answer, letters and an answer
// too large to hold read as 0 or infinity and are wrong.
constexpr JudgingCase judging_cases[] = {
    {"20", 20, true},       {"18.7", 20, true},     {"21.5", 20, true},   {"18.6", 20, false},
    {"21.6", 20, false},    {"93.5", 100, true},    {"107.5", 100, true}, {"93.4", 100, false},
    {"107.6", 100, false},  {"9.35", 10, true},     {"10.75", 10, true},  {"9.34", 10, false},
    {"10.76", 10, false},   {"180", 98.0 * 98 / 50, true},                {"179", 98.0 * 98 / 50, false},
    {"", 20, false},        {"0", 20, false},       {"ohms", 20, false},  {"1E999", 20, false},
    {"0.28571", 60.0 / 210, true},
};

TEST(Judging, RightWithinSevenPercentOfTheTypedAnswer) {
  for (const JudgingCase& c : judging_cases) {
    const double typed = convert::text_to_decimal(c.typed, 1);
    EXPECT_EQ(answer_is_right(error_percent_of(typed, c.expected)), c.right)
        << "typed \"" << c.typed << "\" against " << c.expected;
  }
}

TEST(Judging, ErrorIsCountedOnTheTypedAnswerAndAlwaysPositive) {
  EXPECT_NEAR(error_percent_of(180, 192.08), 6.7111, 1e-4);
  EXPECT_NEAR(error_percent_of(200, 192.08), 3.96, 1e-9);
  EXPECT_EQ(error_percent_of(0, 20), std::numeric_limits<double>::infinity());
}

struct FormulaCase {
  std::int16_t type, volts, ohms, amps;
  double ohms_law, power;
};

// Worked examples: the Ohm's law drill asks volts, amps, ohms by type; the power drill is given
// ohms and amps, volts and ohms, volts and amps.
constexpr FormulaCase formula_cases[] = {
    {1, 50, 345, 9, 3105, 27945},
    {2, 60, 210, 3, 60.0 / 210, 3600.0 / 210},
    {2, 98, 50, 4, 1.96, 192.08},
    {3, 20, 100, 1, 20, 20},
    {3, 10, 80, 1, 10, 10},
};

TEST(Judging, FormulasOfBothDrills) {
  for (const FormulaCase& c : formula_cases) {
    DrillState state;
    state.question_type = c.type;
    state.given_volts = c.volts;
    state.given_ohms = c.ohms;
    state.given_amps = c.amps;
    EXPECT_DOUBLE_EQ(ohms_law_answer(state), c.ohms_law) << "type " << c.type;
    EXPECT_DOUBLE_EQ(power_answer(state), c.power) << "type " << c.type;
  }
}

class ResultBox : public ::testing::Test, protected frame::test_support::TestProgram {
 protected:
  void judge(double typed, double expected) {
    m_drill.typed_value = typed;
    m_drill.expected_answer = expected;
    Drill drill{m_program, m_drill};
    judge_answer(drill);
  }
  DrillState m_drill;
};

// The computed answer stands after "CORRECT ANSWER = " with five decimals, cut, not rounded.
TEST_F(ResultBox, WrongAnswerShowsTheComputedAnswerWithFiveCutDecimals) {
  judge(0, 60.0 / 210);
  judge(0, 9.0 * 345);
  EXPECT_THAT(trace_text(), HasSubstr(R"("font":"Helv Normal 16","x":101,"y":247,"colour":1,"text":"INCORRECT ANSWER")"));
  EXPECT_THAT(trace_text(), HasSubstr(R"("font":"Helv Bold 12","x":68,"y":282,"colour":1,"text":"CORRECT ANSWER = ")"));
  EXPECT_THAT(trace_text(), HasSubstr(R"("x":298,"y":281,"colour":1,"text":"0.28571")"));
  EXPECT_THAT(trace_text(), HasSubstr(R"("x":298,"y":281,"colour":1,"text":"3105.00000")"));
  EXPECT_EQ(m_drill.number_wrong, 2);
  EXPECT_EQ(m_drill.number_right, 0);
}

TEST_F(ResultBox, RightAnswerShowsRightAndNoComputedAnswer) {
  judge(21.5, 20);
  EXPECT_THAT(trace_text(), HasSubstr(R"("font":"Helv Normal 36","x":84,"y":269,"colour":1,"text":"RIGHT ! !")"));
  EXPECT_THAT(trace_text(), Not(HasSubstr("CORRECT ANSWER")));
  EXPECT_EQ(m_drill.number_right, 1);
  EXPECT_EQ(m_drill.number_wrong, 0);
}

}  // namespace
}  // namespace dcdrill
