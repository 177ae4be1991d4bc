// What a screen reader is given of dcsolve's cards: the four-resistor card's blanks named by their
// labels and units, in the card's order, beside the schematic in words, as the window run sends
// them at its first wait; the graded card's column headings.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dcsolve/answers.h"
#include "dcsolve/exercise_card.h"
#include "dcsolve/generation.h"
#include "dcsolve/grading.h"
#include "frame/test_program.h"

namespace dcsolve {
namespace {

// The describe line of the trace holds each kind with a text that starts so, in this order.
void expect_in_order(const std::string& trace, const std::vector<std::pair<std::string, std::string>>& items) {
  const std::size_t line = trace.find("{\"op\":\"describe\"");
  ASSERT_NE(line, std::string::npos);
  std::size_t at = line;
  for (const auto& [kind, text] : items) {
    const std::string wanted = "{\"kind\":\"" + kind + "\",\"text\":\"" + text;
    const std::size_t found = trace.find(wanted, at);
    ASSERT_NE(found, std::string::npos) << wanted << " after " << trace.substr(at, 200);
    at = found + wanted.size();
  }
}

class CardDescription : public ::testing::Test, protected frame::test_support::TestProgram {
 protected:
  // Draws the card of the exercise and runs it until its first wait, which ends the test run.
  std::string first_description(std::int16_t exercise_number) {
    m_trace.set_describing(true);
    m_state.exercise_number = exercise_number;
    generate_values(m_solve, exercise_number, m_program.random());
    compute_correct_answers(m_solve, exercise_number);
    EXPECT_THROW(show_exercise_card(m_program, m_solve), platform::ScriptEnded);
    return trace_text();
  }
  SolveState m_solve;
};

TEST_F(CardDescription, FourResistorCardReadsCircuitThenBlanksInOrder) {
  const std::string trace = first_description(2);
  const std::string values = "R1 " + std::string(m_solve.R1_text.view().substr(0, m_solve.R1_text.view().size() - 1));
  std::vector<std::pair<std::string, std::string>> expected = {
      {"heading", "CIRCUIT"},
      {"picture", "Four resistors in series across a source of "},
      {"text", "YOUR\""},
      {"text", "ANSWERS\""},
  };
  for (const char* name :
       {"R T, ohms", "I T, milliamperes", "I R 1, milliamperes", "I R 2, milliamperes", "I R 3, milliamperes",
        "I R 4, milliamperes", "E R 1, volts", "E R 2, volts", "E R 3, volts", "E R 4, volts", "P R 1, watts",
        "P R 2, watts", "P R 3, watts", "P R 4, watts", "P T, watts"}) {
    expected.push_back({"textbox", name});
  }
  expected.push_back({"button", "READY"});
  expected.push_back({"button", "CALCULATOR"});
  expected.push_back({"text", "Type your answers in the blanks provided."});
  expect_in_order(trace, expected);
  // The labels are read as the blanks' names, not once more as texts.
  EXPECT_EQ(trace.find("\"text\":\"IR1=\""), std::string::npos);
  EXPECT_NE(trace.find(values + " ohms"), std::string::npos) << values;
}

// Graded, each column's heading is read whole, YOUR ANSWERS and then CORRECT ANSWERS, rather
// than row by row across both ("YOUR, CORRECT, ANSWERS, ANSWERS").
TEST_F(CardDescription, GradedCardReadsEachColumnsHeadingWhole) {
  m_trace.set_describing(true);
  m_solve.resistor_table.create(200);
  m_solve.correct_answers.create(300);
  m_solve.typed_answers.create(300);
  m_state.exercise_number = 1;
  generate_values(m_solve, 1, m_program.random());
  compute_correct_answers(m_solve, 1);
  queue({frame::test_support::select("READY")});
  show_exercise_card(m_program, m_solve);
  grade_answers(m_program, m_solve);
  const std::string json = described_screen();
  EXPECT_NE(json.find(R"("items":[{"kind":"text","text":"YOUR"},{"kind":"text","text":"ANSWERS"}]},)"
                      R"({"heading":"","popup":false,"items":[{"kind":"text","text":"CORRECT"},)"
                      R"({"kind":"text","text":"ANSWERS"}]})"),
            std::string::npos)
      << json;
}

TEST_F(CardDescription, RenamedBlanksAndTheAngleSayWhatTheyAsk) {
  // Series RL asks for XL, IL and EL in the blanks of XC, IC and EC; the phase angle is in degrees.
  expect_in_order(first_description(10), {{"picture", "A resistor and a coil in series across an alternating source of "},
                                          {"textbox", "X L, ohms"}, {"textbox", "Z, ohms"},
                                          {"textbox", "theta, degrees"}, {"textbox", "I T, milliamperes"},
                                          {"textbox", "I R, milliamperes"}, {"textbox", "I L, milliamperes"},
                                          {"textbox", "E R, volts"}, {"textbox", "E L, volts"},
                                          {"textbox", "P A, volt-amperes"}});
}

TEST_F(CardDescription, HiddenResistorIsAskedForAndItsGivenSaid) {
  const std::string trace = first_description(7);
  const std::string hidden = "R" + std::to_string(m_solve.unknown_resistor);
  expect_in_order(trace, {{"picture", "Four resistors in series across a source of "}});
  EXPECT_NE(trace.find(hidden + " unknown"), std::string::npos);
  EXPECT_NE(trace.find(m_solve.given_kind == 1 ? "urrent through " + hidden : "oltage across " + hidden),
            std::string::npos);
  EXPECT_NE(trace.find("\"kind\":\"textbox\",\"text\":\"R " + std::to_string(m_solve.unknown_resistor) + ", ohms\""),
            std::string::npos);
}

}  // namespace
}  // namespace dcsolve
