// The fuse exercise of dcdrill, headless: ten circuits drawn from a fixed tick count, each
// answered with a button and corrected at once, the running score, ESC on the answer window, and
// the record. The answers are worked out here as a student would: from the values and the ammeter
// reading that the card shows, with Ohm's law for each branch, not with dcdrill's own code.
#include <array>
#include <cmath>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/run_program.h"
#include "tests/trace_lines.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;

constexpr int circuits = 10;
constexpr std::string_view continue_button = "button PRESS ENTER TO CONTINUE\n";
// 1 to 5: F1 to F5 blown; 6: no fuse blown. The answer buttons by the same numbers.
const std::array<std::string, 7> answer_buttons{"", "F1", "F2", "F3", "F4", "F5", "NONE"};

// What one circuit's card shows.
struct Card {
  double E = 0, R1 = 0, R2 = 0, R3 = 0;
  std::string reading;  // the ammeter's display
};

// The cell texts and pixel texts of a trace, in order, after the instruction card (its circuit
// shows zeros at the same cells).
struct Written {
  enum Kind { Cells, Text } kind;
  int a, b;  // row and column, or x and y
  std::string text;
};

std::vector<Written> written_after_instruction_card(const std::vector<std::string>& trace) {
  static const std::regex cells(R"re(^\{"op":"cells","row":(\d+),"col":(\d+),"colour":\d+,"text":"(.*)"\}$)re");
  static const std::regex text(R"re(^\{"op":"text","font":"[^"]*","x":(\d+),"y":(\d+),"colour":\d+,"text":"(.*)"\}$)re");
  std::vector<Written> out;
  bool started = false;
  for (const std::string& line : trace) {
    if (line.find(R"("op":"event","window":"start")") != std::string::npos) started = true;
    std::smatch m;
    if (!started) continue;
    if (std::regex_match(line, m, cells)) out.push_back({Written::Cells, std::stoi(m[1]), std::stoi(m[2]), m[3]});
    if (std::regex_match(line, m, text)) out.push_back({Written::Text, std::stoi(m[1]), std::stoi(m[2]), m[3]});
  }
  return out;
}

std::vector<Card> cards_of(const std::vector<std::string>& trace) {
  std::vector<Card> cards;
  for (const Written& w : written_after_instruction_card(trace)) {
    if (w.kind == Written::Cells && w.a == 20 && w.b == 1) cards.push_back({std::stod(w.text), 0, 0, 0, ""});
    if (cards.empty()) continue;
    Card& card = cards.back();
    if (w.kind == Written::Cells && w.a == 24 && w.b == 16) card.R1 = std::stod(w.text);
    if (w.kind == Written::Cells && w.a == 24 && w.b == 30) card.R2 = std::stod(w.text);
    if (w.kind == Written::Cells && w.a == 24 && w.b == 45) card.R3 = std::stod(w.text);
    if (w.kind == Written::Text && w.a == 149 && w.b == 294) card.reading = w.text;
  }
  return cards;
}

// The student's reasoning: the current each fuse would leave, compared with the display, which
// shows four decimals cut. Returns 0 when no outcome or more than one fits.
int blown_fuse_from(const Card& c) {
  const double i1 = c.E / c.R1, i2 = c.E / c.R2, i3 = c.E / c.R3;
  const std::array<double, 7> current_with{0, 0, i2 + i3, i1, i1 + i3, i1 + i2, i1 + i2 + i3};
  const double shown = std::stod(c.reading);
  int found = 0;
  for (int k = 1; k <= 6; ++k) {
    const double cut_off = current_with[k] - shown;
    if (cut_off > -1e-9 && cut_off < 1e-4 - 1e-9) found = found == 0 ? k : -1;
  }
  return found < 0 ? 0 : found;
}

// READY on the instruction card, one button line per circuit (with its PRESS ENTER), READY on
// the completion card. `before_last` goes before the last PRESS ENTER.
std::string script_answering(const std::vector<std::string>& answers, std::string_view before_last = "") {
  std::string script = "button READY\n";
  for (std::size_t i = 0; i < answers.size(); ++i) {
    script += answers[i];
    if (i + 1 == answers.size()) script += before_last;
    script += continue_button;
  }
  return script + "button READY\n";
}

std::vector<std::string> buttons_for(const std::vector<int>& fuses) {
  std::vector<std::string> lines;
  for (int fuse : fuses) lines.push_back("button " + answer_buttons[fuse] + "\n");
  return lines;
}

std::vector<std::string> run_args(std::uint32_t ticks) {
  return {"--ticks=" + std::to_string(ticks), "--clock=10:00:00", "0,0,0,4"};
}

// The trace cut into the stretches of the circuits: each ends with its PRESS ENTER.
std::vector<std::vector<std::string>> per_circuit(const std::vector<std::string>& trace) {
  std::vector<std::vector<std::string>> parts(1);
  for (const std::string& line : trace) {
    parts.back().push_back(line);
    if (line.find(R"("op":"event","window":"to continue")") != std::string::npos) parts.emplace_back();
  }
  return parts;
}

constexpr std::string_view correct_text = R"("x":444,"y":283,"colour":2,"text":"CORRECT !")";
constexpr std::string_view wrong_text = R"("x":464,"y":280,"colour":2,"text":"WRONG")";

// Ten NONE answers show the circuits; their cards give the answers a student works out.
struct Worked {
  ScriptedRun none_run;
  std::vector<Card> cards;
  std::vector<int> fuses;
};

Worked work_out(const TempFolder& folder, std::uint32_t ticks) {
  Worked w;
  w.none_run = run_scripted(folder, "dcdrill", script_answering(buttons_for(std::vector<int>(circuits, 6))),
                            run_args(ticks));
  w.cards = cards_of(w.none_run.trace);
  for (const Card& card : w.cards) w.fuses.push_back(blown_fuse_from(card));
  return w;
}

class WholeRun : public ::testing::TestWithParam<std::uint32_t> {
 protected:
  TempFolder m_folder;
};

// Ticks 4 blow F2, none, F2, F3, F3, none, F5, F1, F4, F4; the others mix them differently.
INSTANTIATE_TEST_SUITE_P(Ticks, WholeRun, ::testing::Values(4u, 1u, 17u, 30u, 1000u));

// Every circuit answered from its card is CORRECT, the score ends at 100.0 and the record says so.
// The circuits themselves: three different resistors in their ranges, no outcome more than twice.
TEST_P(WholeRun, AnsweringFromTheCardsIsRightEveryTime) {
  const Worked w = work_out(m_folder, GetParam());
  ASSERT_EQ(w.none_run.result.exit_code, 0) << w.none_run.result.err;
  ASSERT_EQ(w.cards.size(), static_cast<std::size_t>(circuits));
  std::array<int, 7> uses{};
  for (int i = 0; i < circuits; ++i) {
    const Card& c = w.cards[i];
    ASSERT_NE(w.fuses[i], 0) << "circuit " << i + 1 << " reads " << c.reading << ": no single fuse fits";
    EXPECT_TRUE(c.R1 != c.R2 && c.R2 != c.R3 && c.R1 != c.R3) << "circuit " << i + 1;
    EXPECT_TRUE(c.R1 >= 25 && c.R1 <= 98 && c.R2 >= 40 && c.R2 <= 286 && c.R3 >= 15 && c.R3 <= 123);
    EXPECT_TRUE(c.E >= 15 && c.E <= 261);
    EXPECT_LE(++uses[w.fuses[i]], 2) << "outcome " << w.fuses[i];
  }

  ScriptedRun run = run_scripted(m_folder, "dcdrill", script_answering(buttons_for(w.fuses)), run_args(GetParam()));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(count_lines(run.trace, correct_text), circuits);
  EXPECT_EQ(count_lines(run.trace, wrong_text), 0);
  EXPECT_TRUE(has_cells(run.trace, 6, 67, "10"));
  EXPECT_TRUE(has_cells(run.trace, 10, 67, "100.0"));
  EXPECT_EQ(run.result.out, "PARALLEL TROUBLESHOOTING \n\rELAPSED TIME = 00:00:00\n\r100.0\n\rprintout\n\r");
}

// NONE is right only where no fuse is blown; elsewhere the card names the blown fuse.
TEST_P(WholeRun, NoneEverywhereNamesEachBlownFuse) {
  const Worked w = work_out(m_folder, GetParam());
  ASSERT_EQ(w.none_run.result.exit_code, 0) << w.none_run.result.err;
  const auto parts = per_circuit(w.none_run.trace);
  ASSERT_GE(parts.size(), static_cast<std::size_t>(circuits + 1));
  int right = 0;
  for (int i = 0; i < circuits; ++i) {
    const auto& part = parts[i];
    if (w.fuses[i] == 6) {
      ++right;
      EXPECT_EQ(count_lines(part, correct_text), 1) << "circuit " << i + 1;
    } else {
      EXPECT_TRUE(has_cells(part, 37, 56, "FUSE " + std::to_string(w.fuses[i]))) << "circuit " << i + 1;
      EXPECT_TRUE(has_cells(part, 37, 64, "IS BLOWN")) << "circuit " << i + 1;
      EXPECT_EQ(count_lines(part, wrong_text), 1) << "circuit " << i + 1;
    }
  }
  const std::string score = std::to_string(right * 100 / circuits) + ".0";  // ten circuits: whole per cents
  EXPECT_THAT(w.none_run.result.out, HasSubstr("\n\r" + score + "\n\rprintout"));
}

// Ticks 4: F2, NONE, F2, F3, F3, NONE, F5, F1, F4, F4.
constexpr std::uint32_t known_ticks = 4;

TEST(FuseExercise, KnownCircuitsReadAsWorkedOut) {
  TempFolder folder;
  const Worked w = work_out(folder, known_ticks);
  ASSERT_EQ(w.fuses, (std::vector<int>{2, 6, 2, 3, 3, 6, 5, 1, 4, 4}));
  // F1 blown: nothing flows, whatever the values.
  EXPECT_EQ(w.cards[7].reading, "0.0000");
  // F3 blown: only the R1 branch draws current.
  const Card& f3 = w.cards[3];
  EXPECT_NEAR(std::stod(f3.reading), f3.E / f3.R1, 1e-4);
  // "FUSE 3" and "IS BLOWN" on row 37 and WRONG, in colour 2, after NONE.
  const auto parts = per_circuit(w.none_run.trace);
  EXPECT_GE(count_lines(parts[3], R"({"op":"cells","row":37,"col":56,"colour":2,"text":"FUSE 3"})"), 1);
  EXPECT_GE(count_lines(parts[3], R"({"op":"cells","row":37,"col":64,"colour":2,"text":"IS BLOWN"})"), 1);
  EXPECT_EQ(count_lines(parts[3], R"({"op":"text","font":"Helv Normal 16","x":464,"y":280,"colour":2,"text":"WRONG"})"), 1);
}

// The running score after a right, a wrong and a right answer: 1 and 0 for 100.0, 1 and 1 for
// 50.0, 2 and 1 for 66.6 (cut, not rounded); nine of ten at the end give 90.0.
TEST(FuseExercise, ScoreFollowsEachAnswer) {
  TempFolder folder;
  const Worked w = work_out(folder, known_ticks);
  std::vector<int> answers = w.fuses;
  answers[1] = answers[1] == 1 ? 2 : 1;
  ScriptedRun run = run_scripted(folder, "dcdrill", script_answering(buttons_for(answers)), run_args(known_ticks));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  const auto parts = per_circuit(run.trace);
  struct Score {
    std::string right, wrong, percent;
  };
  const Score scores[] = {{"1", "0", "100.0"}, {"1", "1", "50.0"}, {"2", "1", "66.6"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(has_cells(parts[i], 6, 51, " NUMBER  RIGHT")) << i;
    EXPECT_TRUE(has_cells(parts[i], 8, 51, " NUMBER  WRONG")) << i;
    EXPECT_TRUE(has_cells(parts[i], 10, 51, " CURRENT SCORE")) << i;
    EXPECT_TRUE(has_cells(parts[i], 6, 67, scores[i].right)) << i;
    EXPECT_TRUE(has_cells(parts[i], 8, 67, scores[i].wrong)) << i;
    EXPECT_TRUE(has_cells(parts[i], 10, 67, scores[i].percent)) << i;
  }
  EXPECT_THAT(run.result.out, HasSubstr("\n\r90.0\n\rprintout"));
}

// After the tenth circuit the ELAPSED TIME line stands under the circuit, and the record carries
// the same time: 1 hour, 2 minutes and 5 seconds from 10:00:00.
TEST(FuseExercise, EndsWithTheElapsedTimeLine) {
  TempFolder folder;
  const Worked w = work_out(folder, known_ticks);
  ScriptedRun run = run_scripted(folder, "dcdrill", script_answering(buttons_for(w.fuses), "clock 11:02:05\n"),
                                 run_args(known_ticks));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  const auto parts = per_circuit(run.trace);
  ASSERT_EQ(parts.size(), static_cast<std::size_t>(circuits + 1));
  EXPECT_TRUE(has_cells(parts[circuits], 41, 4, "ELAPSED TIME ="));
  EXPECT_TRUE(has_cells(parts[circuits], 41, 20, "01:02:05"));
  EXPECT_THAT(run.result.out, HasSubstr("\n\rELAPSED TIME = 01:02:05\n\r100.0\n\r"));
}

// The calculator button under NONE opens the calculator, as CALCULATOR in the ESC options does,
// and the same circuit waits for its answer again: nothing is judged until a fuse is chosen.
TEST(FuseExercise, CalculatorButtonOpensTheCalculatorAndJudgesNothing) {
  TempFolder folder;
  const Worked w = work_out(folder, known_ticks);
  std::vector<std::string> answers = buttons_for(w.fuses);
  answers[0] = "button calculator c\nbutton OFF\nbutton calculator c\nbutton OFF\n" + answers[0];
  ScriptedRun run = run_scripted(folder, "dcdrill", script_answering(answers), run_args(known_ticks));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  const auto parts = per_circuit(run.trace);
  EXPECT_EQ(count_lines(parts[0], R"({"op":"run","name":"ZUMEX2","found":true)"), 2);
  EXPECT_EQ(count_lines(parts[0], R"({"op":"window","name":"get fuse number","row":19,"col":62})"), 3);
  EXPECT_EQ(count_lines(parts[0], correct_text), 1);
  EXPECT_EQ(count_lines(run.trace, wrong_text), 0);
  EXPECT_THAT(run.result.out, HasSubstr("\n\r100.0\n\rprintout"));
}

// ESC on the answer window opens the options; CONTINUE and CALCULATOR come back to the same
// circuit, which is answered as before.
TEST(FuseExercise, EscOptionsReturnToTheSameCircuit) {
  TempFolder folder;
  const Worked w = work_out(folder, known_ticks);
  std::vector<std::string> answers = buttons_for(w.fuses);
  answers[0] = "key Esc\nbutton CONTINUE\nkey Esc\nbutton CALCULATOR\nbutton OFF\n" + answers[0];
  ScriptedRun run = run_scripted(folder, "dcdrill", script_answering(answers), run_args(known_ticks));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  const auto parts = per_circuit(run.trace);
  EXPECT_EQ(count_lines(parts[0], R"({"op":"window","name":"yes or no")"), 2);
  EXPECT_EQ(count_lines(parts[0], R"({"op":"window","name":"get fuse number","row":19,"col":62})"), 3);
  EXPECT_EQ(count_lines(parts[0], R"({"op":"run","name":"ZUMEX2","found":true)"), 1);
  EXPECT_EQ(count_lines(parts[0], R"({"op":"cells","row":20,"col":1,)"), 2);  // the instruction card's and one circuit
  EXPECT_EQ(count_lines(parts[0], correct_text), 1);
  EXPECT_EQ(count_lines(run.trace, correct_text), circuits);
}

// QUIT in the options ends the run at once: 333.0 and no elapsed time in the record, no
// completion card.
TEST(FuseExercise, QuitRecordsTheAbandonMarker) {
  TempFolder folder;
  ScriptedRun run = run_scripted(folder, "dcdrill", "button READY\nbutton F1\n" + std::string(continue_button) +
                                                        "key Esc\nbutton QUIT\n",
                                 run_args(known_ticks));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(run.result.out, "PARALLEL TROUBLESHOOTING \n\rELAPSED TIME = \n\r333.0\n\rprintout\n\r");
  EXPECT_EQ(count_lines(run.trace, R"("name":"last")"), 0);
}

// The instruction card: the two title lines in both copies, the circuit without numbers (the
// values written as 0 and cleared again), WHERE IS THE BLOWN FUSE ?, and no "Component values"
// note.
TEST(FuseExercise, InstructionCardShowsTheCircuitWithoutNumbers) {
  TempFolder folder;
  ScriptedRun run = run_scripted(folder, "dcdrill", "button READY\n", run_args(known_ticks));
  EXPECT_EQ(run.result.exit_code, 3);  // the script ends at the first circuit
  std::vector<std::string> card_lines;
  for (const std::string& line : run.trace) {
    if (line.find(R"("op":"window","name":"start")") != std::string::npos) break;
    card_lines.push_back(line);
  }
  const std::string texts[] = {
      R"({"op":"text","font":"Helv Normal 36","x":32,"y":8,"colour":11,"text":"TROUBLESHOOTING"})",
      R"({"op":"text","font":"Helv Normal 36","x":30,"y":35,"colour":11,"text":"PARALLEL CIRCUITS"})",
      R"({"op":"text","font":"Helv Normal 36","x":29,"y":6,"colour":4,"text":"TROUBLESHOOTING"})",
      R"({"op":"text","font":"Helv Normal 36","x":28,"y":33,"colour":4,"text":"PARALLEL CIRCUITS"})",
      R"({"op":"text","font":"Helv Normal 16","x":474,"y":122,"colour":5,"text":"WHERE"})",
      R"({"op":"text","font":"Helv Normal 16","x":517,"y":232,"colour":5,"text":"?"})",
      R"({"op":"cells","row":13,"col":12,"colour":12,"text":"   F1            F3            F5"})",
      R"({"op":"cells","row":24,"col":16,"colour":12,"text":"0"})",
  };
  for (const std::string& text : texts) EXPECT_EQ(count_lines(card_lines, text), 1) << text;
  EXPECT_EQ(count_lines(run.trace, "Component values"), 0);

  TempFolder dump_folder;
  const std::string dump = dump_folder.path("card.txt");
  ScriptedRun card = run_scripted(dump_folder, "dcdrill", "text " + dump + "\nbutton READY\n", run_args(known_ticks));
  const std::vector<std::string> rows = read_lines(dump);
  ASSERT_EQ(rows.size(), 43u);
  EXPECT_EQ(rows[20].substr(0, 8), "     V  ");      // the unit stays, the 0 is gone
  EXPECT_EQ(rows[24].substr(15, 35), std::string(35, ' '));  // values and ohm signs are gone
}

}  // namespace
}  // namespace e2e
