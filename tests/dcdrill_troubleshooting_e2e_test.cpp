// The two troubleshooting exercises of dcdrill, headless: 20 faulty circuits drawn from a fixed
// tick count, the fault typed from the answer list, the correction and the score box, the
// CIRCUIT FAULTS help and the ESC options, and the record. The faults the runs must be answered
// with are drawn here with dcdrill's own generator on the same tick count; the readings of a card
// are worked out in the test itself.
#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "convert/number_to_text.h"
#include "convert/random_integers.h"
#include "dcdrill/drill_state.h"
#include "dcdrill/fault_model.h"
#include "tests/run_program.h"
#include "tests/trace_lines.h"

namespace e2e {
namespace {

using dcdrill::FaultCircuit;
using ::testing::HasSubstr;

constexpr int problem_count = 20;

struct Problem {
  int R1, R2, R3, R4, E;
  int fault_code;
  std::vector<double> readings;  // meter_readings 1 to 10
};

// The 20 problems a run with this tick count presents.
std::vector<Problem> problems_of(FaultCircuit circuit, std::uint32_t ticks) {
  convert::RandomIntegers random([ticks] { return ticks; });
  dcdrill::DrillState s;
  dcdrill::create_meter_readings(s, circuit);
  std::vector<Problem> problems;
  for (int i = 0; i < problem_count; ++i) {
    dcdrill::generate_problem(s, random, circuit);
    dcdrill::compute_readings(s, circuit);
    Problem p{s.R1, s.R2, s.R3, s.R4, s.E, s.fault_code, {}};
    for (std::size_t k = 1; k <= 10; ++k) p.readings.push_back(s.meter_readings.get(k));
    problems.push_back(p);
  }
  return problems;
}

int exercise_of(FaultCircuit circuit) { return circuit == FaultCircuit::Series ? 3 : 5; }

std::vector<std::string> run_args(std::uint32_t ticks, FaultCircuit circuit) {
  return {"--ticks=" + std::to_string(ticks), "--clock=10:00:00", "0,0,0," + std::to_string(exercise_of(circuit))};
}

// The script lines that answer one problem with `typed` and go on.
std::string answer(const std::string& typed) {
  return (typed.empty() ? "" : "type " + typed + "\n") + "button READY\nbutton PRESS ENTER\n";
}

// READY on the instruction card, the given answers, the right answer to every problem after
// them, and READY on the completion card.
std::string whole_run(const std::vector<Problem>& problems, const std::vector<std::string>& first_answers = {}) {
  std::string script = "button READY\n";
  for (std::size_t i = 0; i < problems.size(); ++i) {
    script += answer(i < first_answers.size() ? first_answers[i] : std::to_string(problems[i].fault_code));
  }
  return script + "button READY\n";
}

// The trace lines that hold `part`, in order.
std::vector<std::string> lines_with(const std::vector<std::string>& trace, std::string_view part) {
  std::vector<std::string> found;
  for (const std::string& line : trace) {
    if (line.find(part) != std::string::npos) found.push_back(line);
  }
  return found;
}

std::string window_line(std::string_view name) { return R"({"op":"window","name":")" + std::string(name) + "\""; }

// The start of a trace line's text written at a pixel point, up to its colour.
std::string pixel_text(std::string_view font, int x, int y) {
  return R"("font":")" + std::string(font) + R"(","x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) +
         R"(,"colour":)";
}

constexpr std::string_view correct_text = R"("text":"CORRECT !")";

// The first tick count from `from` whose first problem has this fault.
std::uint32_t ticks_with_first_fault(FaultCircuit circuit, int fault_code, std::uint32_t from = 0) {
  for (std::uint32_t ticks = from; ticks < from + 5000; ++ticks) {
    convert::RandomIntegers random([ticks] { return ticks; });
    dcdrill::DrillState s;
    dcdrill::generate_problem(s, random, circuit);
    if (s.fault_code == fault_code) return ticks;
  }
  ADD_FAILURE() << "no tick count gives fault " << fault_code;
  return 0;
}

class BothExercises : public ::testing::TestWithParam<FaultCircuit> {
 protected:
  FaultCircuit circuit() const { return GetParam(); }
  static constexpr std::uint32_t ticks = 4;
  TempFolder m_folder;
};

INSTANTIATE_TEST_SUITE_P(Exercises, BothExercises,
                         ::testing::Values(FaultCircuit::Series, FaultCircuit::SeriesParallel),
                         [](const auto& info) {
                           return info.param == FaultCircuit::Series ? "Series" : "SeriesParallel";
                         });

// Every fault answered with its number: CORRECT ! 20 times, 20 right, 0 wrong and 100.0 in the
// score box and in the record.
TEST_P(BothExercises, WholeRunAnsweredFromTheDrawnFault) {
  const std::vector<Problem> problems = problems_of(circuit(), ticks);
  ScriptedRun run = run_scripted(m_folder, "dcdrill", whole_run(problems), run_args(ticks, circuit()));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(count_lines(run.trace, correct_text), problem_count);
  EXPECT_EQ(count_lines(run.trace, "IS WRONG"), 0);
  EXPECT_EQ(count_lines(run.trace, window_line("get user answer")), problem_count);
  EXPECT_TRUE(has_cells(run.trace, 1, 9, "20"));
  EXPECT_TRUE(has_cells(run.trace, 5, 9, "100.0"));
  const std::string name = circuit() == FaultCircuit::Series ? "SERIES TROUBLESHOOTING   " : "COMBO TROUBLESHOOTING   ";
  EXPECT_THAT(run.result.out, HasSubstr(name + "\n\rELAPSED TIME = 00:00:00\n\r100.0\n\rprintout"));
}

// Every card shows the nominal values and the readings IR1 to ER4 with three decimals, cut.
TEST_P(BothExercises, EveryCardShowsItsValuesAndReadings) {
  const std::vector<Problem> problems = problems_of(circuit(), ticks);
  ScriptedRun run = run_scripted(m_folder, "dcdrill", whole_run(problems), run_args(ticks, circuit()));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  const std::vector<std::string> readings = lines_with(run.trace, R"("col":61,"colour":1,)");
  ASSERT_EQ(readings.size(), std::size_t{8 * problem_count});
  for (int i = 0; i < problem_count; ++i) {
    for (int k = 3; k <= 10; ++k) {
      const std::string shown = convert::format_decimal(problems[i].readings[k - 1], convert::format_word(3, 0));
      EXPECT_THAT(readings[8 * i + (k - 3)], HasSubstr(R"("row":)" + std::to_string(11 + 2 * (k - 3)) +
                                                       R"(,"col":61,"colour":1,"text":")" + shown + "\""))
          << "problem " << i + 1 << ", reading " << k;
    }
  }
  const int e_col = 3;
  EXPECT_TRUE(has_cells(run.trace, 18, e_col, std::to_string(problems[0].E)));
  const int r2_row = circuit() == FaultCircuit::Series ? 14 : 18;
  const int r2_col = circuit() == FaultCircuit::Series ? 33 : 21;
  EXPECT_TRUE(has_cells(run.trace, r2_row, r2_col, std::to_string(problems[0].R2)));
}

// The first card's readings worked out here from its drawn values, with each circuit's offset.
TEST_P(BothExercises, FirstCardReadingsMatchTheCircuit) {
  const Problem p = problems_of(circuit(), ticks)[0];
  ASSERT_EQ(p.fault_code, 10) << "the worked example assumes the first circuit works";
  ScriptedRun run = run_scripted(m_folder, "dcdrill", "button READY\n", run_args(ticks, circuit()));
  EXPECT_EQ(run.result.exit_code, 3);
  double ir[4], er[4];
  if (circuit() == FaultCircuit::Series) {
    const double it = (p.E + 0.04) / (p.R1 + p.R2 + p.R3 + p.R4);
    const int r[] = {p.R1, p.R2, p.R3, p.R4};
    for (int k = 0; k < 4; ++k) ir[k] = it, er[k] = it * r[k];
  } else {
    const double it = (p.E + 0.001) / (1 / (1 / double(p.R3 + p.R4) + 1.0 / p.R2) + p.R1);
    const double er2 = p.E - it * p.R1;
    const double ir3 = er2 / (p.R3 + p.R4);
    ir[0] = it, ir[1] = er2 / p.R2, ir[2] = ir3, ir[3] = ir3;
    er[0] = it * p.R1, er[1] = er2, er[2] = ir3 * p.R3, er[3] = ir3 * p.R4;
  }
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(has_cells(run.trace, 11 + 2 * k, 61, convert::format_decimal(ir[k], convert::format_word(3, 0))))
        << "IR" << k + 1;
    EXPECT_TRUE(has_cells(run.trace, 19 + 2 * k, 61, convert::format_decimal(er[k], convert::format_word(3, 0))))
        << "ER" << k + 1;
  }
}

// A run of 1 hour, 2 minutes and 5 seconds: the series exercise ends with the TOTAL card, the
// series-parallel one with the ELAPSED TIME line; both record the time.
TEST_P(BothExercises, TimeCardAfterTheTwentiethCircuit) {
  const std::vector<Problem> problems = problems_of(circuit(), ticks);
  std::string script = whole_run(problems);
  const std::string last = "button PRESS ENTER\nbutton READY\n";
  ASSERT_EQ(script.substr(script.size() - last.size()), last);
  script.insert(script.size() - last.size(), "clock 11:02:05\n");
  ScriptedRun run = run_scripted(m_folder, "dcdrill", script, run_args(ticks, circuit()));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  if (circuit() == FaultCircuit::Series) {
    EXPECT_TRUE(has_cells(run.trace, 8, 53, "  TOTAL HOURS---"));
    EXPECT_TRUE(has_cells(run.trace, 8, 70, "1"));
    EXPECT_TRUE(has_cells(run.trace, 10, 70, "2"));
    EXPECT_TRUE(has_cells(run.trace, 12, 70, "5"));
    EXPECT_EQ(count_lines(run.trace, R"("text":"ELAPSED TIME =")"), 0);
  } else {
    EXPECT_TRUE(has_cells(run.trace, 41, 4, "ELAPSED TIME ="));
    EXPECT_TRUE(has_cells(run.trace, 41, 20, "01:02:05"));
    EXPECT_EQ(count_lines(run.trace, "TOTAL HOURS"), 0);
  }
  EXPECT_THAT(run.result.out, HasSubstr("\n\rELAPSED TIME = 01:02:05\n\r100.0\n\rprintout"));
}

// One wrong, then one right (50.0), then another right (66.6, cut).
TEST_P(BothExercises, ScoreBoxCountsAndCutsTheScore) {
  const std::vector<Problem> problems = problems_of(circuit(), ticks);
  const std::string wrong = std::to_string(problems[0].fault_code % 10 + 1);
  ScriptedRun run = run_scripted(m_folder, "dcdrill", whole_run(problems, {wrong}), run_args(ticks, circuit()));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  const std::vector<std::string> scores = lines_with(run.trace, R"("row":5,"col":9,"colour":5,)");
  ASSERT_EQ(scores.size(), std::size_t{problem_count});
  EXPECT_THAT(scores[0], HasSubstr(R"("text":"0.0")"));
  EXPECT_THAT(scores[1], HasSubstr(R"("text":"50.0")"));
  EXPECT_THAT(scores[2], HasSubstr(R"("text":"66.6")"));
  EXPECT_THAT(scores[19], HasSubstr(R"("text":"95.0")"));
  const std::vector<std::string> wrongs = lines_with(run.trace, R"("row":3,"col":9,"colour":5,)");
  EXPECT_THAT(wrongs[0], HasSubstr(R"("text":"1")"));
  EXPECT_TRUE(has_cells(run.trace, 1, 9, "0"));
  EXPECT_THAT(run.result.out, HasSubstr("\n\r95.0\n\rprintout"));
}

// The correction of a wrong answer: the right number in both exercises, the typed one in front
// of "IS WRONG" only in the series exercise (the series-parallel entry stays in view).
TEST_P(BothExercises, WrongAnswerShowsTheRightNumber) {
  const std::uint32_t t = ticks_with_first_fault(circuit(), 6);
  ScriptedRun run = run_scripted(m_folder, "dcdrill", "button READY\n" + answer("4"), run_args(t, circuit()));
  EXPECT_EQ(run.result.exit_code, 3);
  EXPECT_EQ(count_lines(run.trace, correct_text), 0);
  const std::string right = pixel_text("Helv Normal 16", 505, 256);
  EXPECT_EQ(count_lines(run.trace, right + R"(1,"text":"6")"), 1);
  if (circuit() == FaultCircuit::Series) {
    EXPECT_EQ(count_lines(run.trace, R"("x":426,"y":232,"colour":1,"text":"      IS WRONG")"), 1);
    EXPECT_EQ(count_lines(run.trace, R"("font":"Helv Normal 12","x":434,"y":232,"colour":1,"text":"4")"), 1);
  } else {
    EXPECT_EQ(count_lines(run.trace, R"("x":424,"y":235,"colour":1,"text":"    WRONG")"), 1);
    EXPECT_EQ(count_lines(run.trace, R"("font":"Helv Normal 12","x":)"), 2);  // the two lines only
  }
}

// A circuit that works is answered right only by 10: an empty entry, another number, a number
// outside the list (65546 would read as 10 kept to 16 bits) and letters are all wrong.
TEST_P(BothExercises, NormalOperationIsAnsweredOnlyByTen) {
  const std::uint32_t t = ticks_with_first_fault(circuit(), 10);
  struct Case {
    std::string typed;
    bool right;
  };
  const Case cases[] = {{"10", true}, {"010", true}, {"", false}, {"1", false}, {"9", false},
                        {"65546", false}, {"0", false}, {"abc", false}, {"-10", false}};
  for (const Case& c : cases) {
    ScriptedRun run = run_scripted(m_folder, "dcdrill", "button READY\n" + answer(c.typed), run_args(t, circuit()));
    EXPECT_EQ(run.result.exit_code, 3) << c.typed;
    EXPECT_EQ(count_lines(run.trace, correct_text), c.right ? 1 : 0) << "typed \"" << c.typed << "\"";
    EXPECT_TRUE(has_cells(run.trace, c.right ? 1 : 3, 9, "1")) << c.typed;
  }
}

// HELP, then FINISHED: the entry runs again over the same card and answer list (the screen is
// as it was before HELP), and the circuit is corrected only after READY.
TEST_P(BothExercises, HelpThenFinishedBringsTheEntryBack) {
  const std::vector<Problem> problems = problems_of(circuit(), ticks);
  const std::string before = m_folder.path("before.txt");
  const std::string after = m_folder.path("after.txt");
  const std::string script = "button READY\ntext " + before + "\nbutton HELP\nbutton FINISHED\ntext " + after +
                             "\n" + answer(std::to_string(problems[0].fault_code));
  ScriptedRun run = run_scripted(m_folder, "dcdrill", script, run_args(ticks, circuit()));
  EXPECT_EQ(run.result.exit_code, 3);
  EXPECT_EQ(count_lines(run.trace, window_line("get user answer")), 3);  // before, after, next card
  EXPECT_EQ(count_lines(run.trace, window_line("first window")), 1);
  EXPECT_EQ(count_lines(run.trace, correct_text), 1);
  const std::vector<std::string> screen_before = read_lines(before);
  ASSERT_EQ(screen_before.size(), 43u);
  const std::string list[] = {
      "              WHAT IS THE PROBLEM ?",          "",
      "  [1] R1 is shorted        [6] R2 is open",     "",
      "  [2] R2 is shorted        [7] R3 is open",     "",
      "  [3] R3 is shorted        [8] R4 is open",     "",
      "  [4] R4 is shorted        [9] E is low",       "",
      "  [5] R1 is open          [10] Normal operation"};
  for (int i = 0; i < 11; ++i) {
    const std::string& line = list[i];
    EXPECT_EQ(screen_before[29 + i].substr(1, line.size() + 1), line + " ") << "row " << 29 + i;
  }
  EXPECT_EQ(read_lines(after), screen_before);
}

// The HELP popup stays open between cards: a card opened twice shows twice; ESC on the menu
// shows the menu again and ESC on a card closes it; the help never shows the ESC options.
TEST_P(BothExercises, HelpCardsAndEscInsideTheHelp) {
  const std::string script =
      "button READY\nbutton HELP\nbutton FIND SHORTS\nbutton PRESS ENTER\nbutton FIND SHORTS\n"
      "key Esc\nkey Esc\nbutton FIND OPENS\nkey Enter\nbutton LOW VOLTAGE\nkey Esc\nbutton FINISHED\n"
      "button HELP\nbutton FINISHED\n";
  ScriptedRun run = run_scripted(m_folder, "dcdrill", script, run_args(ticks, circuit()));
  EXPECT_EQ(run.result.exit_code, 3);
  EXPECT_EQ(count_lines(run.trace, window_line("first window")), 7);
  EXPECT_EQ(count_lines(run.trace, R"("text":"                       SHORTS")"), 2);
  EXPECT_EQ(count_lines(run.trace, R"("text":"                       OPENS")"), 1);
  EXPECT_EQ(count_lines(run.trace, R"("text":"                       LOW VOLTAGE")"), 1);
  EXPECT_EQ(count_lines(run.trace, R"("text":" CIRCUIT FAULTS ")"), 4);
  EXPECT_EQ(count_lines(run.trace, R"("text":" HELP ")"), 2);
  EXPECT_EQ(count_lines(run.trace, window_line("yes or no")), 0);
  EXPECT_EQ(count_lines(run.trace, window_line("get user answer")), 3);
  EXPECT_EQ(count_lines(run.trace, R"("text":"IS WRONG")"), 0);
}

// The calculator picture opens the calculator, as CALCULATOR in the ESC options does; the same
// entry comes back with what was typed, nothing judged and no help shown, and READY corrects it.
TEST_P(BothExercises, CalculatorPictureOpensTheCalculatorAndReturnsToTheEntry) {
  const std::vector<Problem> problems = problems_of(circuit(), ticks);
  const std::string script = "button READY\ntype " + std::to_string(problems[0].fault_code) +
                             "\nbutton calculator c\nbutton OFF\nbutton READY\nbutton PRESS ENTER\n";
  ScriptedRun run = run_scripted(m_folder, "dcdrill", script, run_args(ticks, circuit()));
  EXPECT_EQ(run.result.exit_code, 3);
  EXPECT_EQ(count_lines(run.trace, R"({"op":"run","name":"ZUMEX2","found":true)"), 1);
  const std::vector<std::string> windows = lines_with(run.trace, R"({"op":"window")");
  ASSERT_GE(windows.size(), 5u);
  EXPECT_THAT(windows[1], HasSubstr("get user answer"));
  EXPECT_THAT(windows[2], HasSubstr("CALC BUTTONS"));
  EXPECT_THAT(windows[3], HasSubstr("get user answer"));
  EXPECT_THAT(windows[4], HasSubstr("CONTINUE"));
  EXPECT_EQ(count_lines(run.trace, R"("text":" CIRCUIT FAULTS ")"), 0);
  EXPECT_EQ(count_lines(run.trace, correct_text), 1);
}

// ESC, then CONTINUE: the same entry runs again with what was typed, and READY corrects it.
TEST_P(BothExercises, EscThenContinueReturnsToTheSameEntry) {
  const std::vector<Problem> problems = problems_of(circuit(), ticks);
  const std::string script = "button READY\ntype " + std::to_string(problems[0].fault_code) +
                             "\nkey Esc\nbutton CONTINUE\nbutton READY\nbutton PRESS ENTER\n";
  ScriptedRun run = run_scripted(m_folder, "dcdrill", script, run_args(ticks, circuit()));
  EXPECT_EQ(run.result.exit_code, 3);
  const std::vector<std::string> windows = lines_with(run.trace, R"({"op":"window")");
  ASSERT_GE(windows.size(), 5u);
  EXPECT_THAT(windows[1], HasSubstr("get user answer"));
  EXPECT_THAT(windows[2], HasSubstr("yes or no"));
  EXPECT_THAT(windows[3], HasSubstr("get user answer"));
  EXPECT_THAT(windows[4], HasSubstr("CONTINUE"));
  EXPECT_EQ(count_lines(run.trace, correct_text), 1);
}

// QUIT in the options ends the exercise at once with the abandon marker.
TEST_P(BothExercises, QuitRecordsTheAbandonMarker) {
  ScriptedRun run = run_scripted(m_folder, "dcdrill", "button READY\nkey Esc\nbutton QUIT\n", run_args(ticks, circuit()));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_THAT(run.result.out, HasSubstr("\n\rELAPSED TIME = \n\r333.0\n\rprintout"));
}

// The instruction cards: their titles, the first line of the introduction and the note.
TEST_P(BothExercises, InstructionCardNamesTheExercise) {
  ScriptedRun run = run_scripted(m_folder, "dcdrill", "", run_args(ticks, circuit()));
  EXPECT_EQ(run.result.exit_code, 3);
  const bool series = circuit() == FaultCircuit::Series;
  EXPECT_EQ(count_lines(run.trace, R"("text":"TROUBLESHOOTING")"), 2);
  EXPECT_EQ(count_lines(run.trace, series ? R"("text":"SERIES CIRCUITS")" : R"("text":"SERIES-PARALLEL")"), 2);
  EXPECT_TRUE(has_cells(run.trace, series ? 9 : 12, 1,
                        "This exercise presents a test or practice on diagnosis of problems in series "));
  EXPECT_TRUE(has_cells(run.trace, 27, 55, "Component values  will "));
}

}  // namespace
}  // namespace e2e
