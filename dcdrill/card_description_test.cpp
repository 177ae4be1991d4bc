// What a screen reader is given of dcdrill's cards at their first wait: an Ohm's law item with
// its givens read beside their labels and the blank named by the quantity asked, a power item,
// the drills' and the fuse exercise's instruction cards, and a troubleshooting card with its
// circuit in words, the meter readings, the list of faults and the blank for the fault's number.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dcdrill/drill_cards.h"
#include "dcdrill/drill_items.h"
#include "dcdrill/drill_program.h"
#include "dcdrill/fuse_exercise.h"
#include "frame/test_program.h"

namespace dcdrill {
namespace {

// The describe line of the trace holds each kind with a text that starts so, in this order.
void expect_in_order(const std::string& trace, const std::vector<std::pair<std::string, std::string>>& items) {
  std::size_t at = trace.find("{\"op\":\"describe\"");
  ASSERT_NE(at, std::string::npos);
  for (const auto& [kind, text] : items) {
    // ("context", name): a text read with that label's name.
    const std::string wanted = kind == "context" ? ",\"context\":\"" + text + "\""
                                                 : "{\"kind\":\"" + kind + "\",\"text\":\"" + text;
    const std::size_t found = trace.find(wanted, at);
    ASSERT_NE(found, std::string::npos) << wanted << " after " << trace.substr(at, 200);
    at = found + wanted.size();
  }
}

class CardDescription : public ::testing::Test, protected frame::test_support::TestProgram {
 protected:
  CardDescription() { m_trace.set_describing(true); }
  Drill drill() { return Drill{m_program, m_drill}; }
  DrillState m_drill;
};

TEST_F(CardDescription, OhmsLawItemNamesTheAskedBlankAndReadsTheGivensWithTheirLabels) {
  struct Case {
    std::int16_t question_type;
    std::vector<std::pair<std::string, std::string>> read;
  };
  const Case cases[] = {
      {1, {{"picture", "A source E drives the current I through the resistor R. R is 72 ohms, I is 8 amperes. Find E"},
           {"textbox", "volts"}, {"text", "72\",\"context\":\"ohms"}, {"text", "8\",\"context\":\"amps"}}},
      {2, {{"picture", "A source E drives the current I through the resistor R. E is 58 volts, R is 72 ohms. Find I"},
           {"textbox", "amps"}}},
      {3, {{"picture", "A source E drives the current I through the resistor R. E is 58 volts, I is 8 amperes. Find R"},
           {"textbox", "ohms"}}},
  };
  for (const Case& c : cases) {
    m_trace_text.str("");
    m_drill.given_volts = 58;
    m_drill.given_ohms = 72;
    m_drill.given_amps = 8;
    m_drill.question_type = c.question_type;
    Drill d = drill();
    EXPECT_THROW(work_ohms_law_item(d), platform::ScriptEnded);
    expect_in_order(trace_text(), c.read);
  }
}

// The power drill's givens stand beside the schematic and are said in its words; the question is
// read by itself (not with the label of the givens left of it on its row), the blank as "watts".
TEST_F(CardDescription, PowerItemSaysTheGivensInTheCircuitsWordsAndNamesTheBlankWatts) {
  const std::pair<std::int16_t, std::string> cases[] = {
      {1, "R is 72 ohms, I is 8 amperes"}, {2, "R is 72 ohms, E is 58 volts"}, {3, "I is 8 amperes, E is 58 volts"}};
  for (const auto& [type, givens] : cases) {
    m_trace_text.str("");
    m_drill.given_volts = 58;
    m_drill.given_ohms = 72;
    m_drill.given_amps = 8;
    m_drill.question_type = type;
    Drill d = drill();
    EXPECT_THROW(work_power_item(d), platform::ScriptEnded);
    expect_in_order(trace_text(),
                    {{"picture", "A source E drives the current I through the resistor R. " + givens +
                                     ". Find the power the circuit uses, in watts.\""},
                     {"text", "How much power does\"}"},
                     {"textbox", "watts\""}});
    EXPECT_EQ(trace_text().find("WATTS TEXT ANSWER"), std::string::npos);
  }
}

// The instruction cards' relationships are fractions drawn in pieces (a numerator, a bar of
// dashes, an exponent): they are said in words, and no piece is read by itself.
TEST_F(CardDescription, DrillInstructionsSayTheRelationshipsInWords) {
  const std::pair<void (*)(frame::Program&), std::string> cards[] = {
      {draw_ohms_law_instructions,
       "The three relationships: E equals I times R. I equals E divided by R. R equals E divided by I."},
      {draw_power_instructions, "The three relationships: P equals I times E. P equals E squared divided by R. "
                                "P equals I squared times R."}};
  for (const auto& [draw, words] : cards) {
    m_screen.setup_screen(0, 0xFFFF, 0);
    draw(m_program);
    const std::string json = described_screen();
    EXPECT_NE(json.find("{\"kind\":\"picture\",\"text\":\"" + words + "\"}"), std::string::npos) << json;
    EXPECT_EQ(json.find("-------"), std::string::npos) << json;
    EXPECT_EQ(json.find("\"text\":\"E R\""), std::string::npos) << json;
  }
}

// The fuse exercise's instruction card says its circuit, rather than its labels one by one.
TEST_F(CardDescription, FuseInstructionCardSaysTheCircuit) {
  draw_fuse_instruction_card(m_program);
  const std::string json = described_screen();
  EXPECT_NE(json.find("{\"kind\":\"picture\",\"text\":\"Three resistors, R1, R2 and R3, in parallel across a "
                      "source V. Five fuses: F1 in the supply line, F2 at the top of the R1 branch, F3 between "
                      "the R1 and R2 branches, F4 at the top of the R2 branch, F5 before R3.\"}"),
            std::string::npos)
      << json;
  for (const char* label : {"F1", "F3", "R2", "V"}) {
    EXPECT_EQ(json.find("\"text\":\"" + std::string(label) + "\"}"), std::string::npos) << label;
  }
}

TEST_F(CardDescription, TroubleshootingCardReadsCircuitReadingsFaultsAndTheBlank) {
  Drill d = drill();
  EXPECT_THROW(run_series_troubleshooting(d), platform::ScriptEnded);
  std::vector<std::pair<std::string, std::string>> expected = {
      {"heading", "SERIES CIRCUIT TROUBLESHOOTING"},
      {"text", "DIGITAL MULTIMETER READINGS"},
      {"picture", "Four resistors in series across a source of " + std::to_string(m_drill.E) + " volts: R1 " +
                      std::to_string(m_drill.R1) + " ohms"}};
  // Each reading with its name and unit.
  for (const char* reading : {"I R 1, amperes", "I R 2, amperes", "I R 3, amperes", "I R 4, amperes",
                              "E R 1, volts", "E R 2, volts", "E R 3, volts", "E R 4, volts"}) {
    expected.push_back({"context", reading});
  }
  // The faults in their order: down the left column, then down the right one.
  for (const char* fault : {"WHAT IS THE PROBLEM ?", "[1] R1 is shorted", "[2] R2 is shorted", "[5] R1 is open",
                            "[6] R2 is open", "[10] Normal operation"}) {
    expected.push_back({"text", fault});
  }
  for (const auto& control : std::vector<std::pair<std::string, std::string>>{
           {"textbox", "the number of the fault"}, {"button", "READY"}, {"button", "HELP"},
           {"button", "CALCULATOR"}}) {
    expected.push_back(control);
  }
  expect_in_order(trace_text(), expected);
}

// After an answer the score (RIGHT, WRONG and SCORE down the top left) is read as one, before
// the title whose lines stand beside its lines.
TEST_F(CardDescription, TroubleshootingScoreIsReadAsOneBeforeTheTitle) {
  platform::InputEvent five;
  five.character = '5';
  queue({five, frame::test_support::select("READY")});
  Drill d = drill();
  EXPECT_THROW(run_series_troubleshooting(d), platform::ScriptEnded);
  const std::string trace = trace_text();
  const std::string last = trace.substr(trace.rfind("{\"op\":\"describe\""));
  expect_in_order(last, {{"text", "RIGHT - "}, {"text", "WRONG - "}, {"text", "SCORE - "},
                         {"heading", "SERIES CIRCUIT TROUBLESHOOTING"}});
}

}  // namespace
}  // namespace dcdrill
