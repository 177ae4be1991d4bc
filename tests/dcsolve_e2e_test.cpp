// Whole dcsolve exercises, headless: the circuit drawn from a fixed tick count, answers typed
// into the blanks, grading with its pictures and tunes, and the record. Expected answers come
// from dcsolve's own library run on the same tick count; a few worked examples are written out.
#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "convert/random_integers.h"
#include "dcsolve/answers.h"
#include "dcsolve/generation.h"
#include "dcsolve/givens.h"
#include "dcsolve/solve_state.h"
#include "platform/screen/trace.h"
#include "tests/dcsolve_runs.h"
#include "tests/run_program.h"
#include "tests/trace_lines.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;

// The circuit and answers that a run with this tick count works.
struct Expected {
  dcsolve::SolveState state;
  std::vector<dcsolve::Given> givens;
};

Expected expected_run(int exercise, std::uint32_t ticks) {
  Expected e;
  convert::RandomIntegers random([ticks] { return ticks; });
  const auto number = static_cast<std::int16_t>(exercise);
  dcsolve::generate_values(e.state, number, random);
  dcsolve::compute_correct_answers(e.state, number);
  if (exercise == 7 || exercise == 8) {
    e.givens = dcsolve::givens_of(e.state, number);
    dcsolve::hide_resistor(e.state);
  }
  return e;
}

int blank_count(int exercise) { return exercise == 1 || exercise == 3 ? 12 : 15; }

std::string all_right_script(const Expected& e, int exercise) {
  std::vector<std::string> blanks;
  for (int i = 1; i <= blank_count(exercise); ++i) blanks.push_back(typed_answer(e.state.correct_answers.get(i)));
  return script_typing(blanks);
}

class EveryExercise : public ::testing::TestWithParam<int> {
 protected:
  int exercise() const { return GetParam(); }
  static constexpr std::uint32_t ticks = 4;  // R 470, 1000, 2200, 2700; E 71; R4 hidden, its current given
  TempFolder m_folder;
};

INSTANTIATE_TEST_SUITE_P(Exercises, EveryExercise, ::testing::Range(1, 9));

// Blanks left empty: every item is wrong and its correct value stands in the correct-answers
// column with four decimals; the grade is 0.
TEST_P(EveryExercise, EmptyBlanksShowTheCorrectAnswers) {
  const Expected e = expected_run(exercise(), ticks);
  ScriptedRun run = run_scripted(m_folder, "dcsolve", script_typing({}), run_args(ticks, exercise()));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  for (int i = 1; i <= blank_count(exercise()); ++i) {
    EXPECT_TRUE(has_cells(run.trace, blank_row(i), 67, with_decimals(e.state.correct_answers.get(i), 4)))
        << "blank " << i;
  }
  EXPECT_EQ(count_lines(run.trace, R"({"op":"tone","hz":116,"ms":200})"), blank_count(exercise()));
  EXPECT_THAT(run.result.out, HasSubstr("\n\rELAPSED TIME = 00:00:00\n\r0.0\n\rprintout"));
}

// The values drawn from the tick count stand on the schematic: the source always, the
// resistors except the hidden one of exercises 7 and 8.
TEST_P(EveryExercise, SchematicShowsTheDrawnValues) {
  const Expected e = expected_run(exercise(), ticks);
  ScriptedRun run = run_scripted(m_folder, "dcsolve", script_typing({}), run_args(ticks, exercise()));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_GE(count_lines(run.trace, platform::json_string(e.state.E_text.view())), 1);
  const values::Text* values[] = {&e.state.R1_text, &e.state.R2_text, &e.state.R3_text, &e.state.R4_text};
  const int shown = exercise() == 1 || exercise() == 3 ? 3 : 4;
  const int hidden = exercise() == 7 || exercise() == 8 ? e.state.unknown_resistor : 0;
  // Values may repeat (R3 and R4 of one circuit), so count the lines of each text.
  for (int k = 1; k <= shown; ++k) {
    int wanted = 0;
    for (int j = 1; j <= shown; ++j) wanted += (j != hidden && values[j - 1]->str() == values[k - 1]->str());
    EXPECT_EQ(count_texts(run.trace, values[k - 1]->view()), wanted) << "R" << k;
  }
}

// Every answer typed right: RIGHT ! on every row, the right tune once an item, grade 100.0.
TEST_P(EveryExercise, AllRightGivesOneHundred) {
  const Expected e = expected_run(exercise(), ticks);
  ScriptedRun run = run_scripted(m_folder, "dcsolve", all_right_script(e, exercise()), run_args(ticks, exercise()));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  expect_every_answer_right(run, blank_count(exercise()));
}

// Quiet mode: the same run without a single tone, but with its pictures and pauses.
TEST_P(EveryExercise, QuietModePlaysNoTunes) {
  const Expected e = expected_run(exercise(), ticks);
  ScriptedRun run =
      run_scripted(m_folder, "dcsolve", all_right_script(e, exercise()), run_args(ticks, exercise(), "Q"));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(count_lines(run.trace, R"("op":"tone")"), 0);
  EXPECT_EQ(count_lines(run.trace, R"({"op":"pause","ms":500})"), blank_count(exercise()));
  EXPECT_EQ(count_lines(run.trace, R"({"op":"picture","name":"right_overlay","x":226,"y":212})"),
            blank_count(exercise()));
  EXPECT_THAT(run.result.out, HasSubstr("\n\r100.0\n\r"));
}

class OneExercise : public ::testing::Test {
 protected:
  TempFolder m_folder;
};

// SERIES CIRCUITS ONE with 470, 560 and 680 ohms on 50 V, as the exercise's own worked example.
TEST_F(OneExercise, SeriesWorkedExampleShowsCutDigits) {
  constexpr std::uint32_t worked_series = 50543;
  ScriptedRun run = run_scripted(m_folder, "dcsolve", script_typing({}), run_args(worked_series, 1));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_TRUE(has_cells(run.trace, 8, 13, "470\xEA"));
  EXPECT_TRUE(has_cells(run.trace, 8, 30, "560\xEA"));
  EXPECT_TRUE(has_cells(run.trace, 20, 22, "680\xEA"));
  EXPECT_TRUE(has_cells(run.trace, 12, 8, "50V"));
  EXPECT_TRUE(has_cells(run.trace, 5, 67, "1710.0000"));
  EXPECT_TRUE(has_cells(run.trace, 7, 67, "29.2397"));   // It in mA, cut not rounded
  EXPECT_TRUE(has_cells(run.trace, 15, 67, "13.7426"));  // ER1
  EXPECT_TRUE(has_cells(run.trace, 21, 67, "0.4018"));   // PR1
  EXPECT_TRUE(has_cells(run.trace, 27, 67, "1.4619"));   // Pt
}

// PARALLEL CIRCUITS ONE with three 1000-ohm resistors on 50 V: every ER is 50 V, every IR 50 mA.
// Exactly 7 % off is wrong, just inside is right; amperes for milliamperes and a minus sign are
// wrong; a unit after the number is ignored.
TEST_F(OneExercise, SevenPerCentBoundaryAndTypedForms) {
  constexpr std::uint32_t three_kilohms_on_50_volts = 53348;
  // Rt, It, IR1, IR2, IR3, ER1, ER2, ER3, PR1, PR2, PR3, Pt
  const std::vector<std::string> typed{"333.3", "150",   "53.5", "53.49", "0.05",  "46.5",
                                       "46.51", "50 V", "2.5W", "-2.5",  "2.5 W", ""};
  ScriptedRun run = run_scripted(m_folder, "dcsolve", script_typing(typed), run_args(three_kilohms_on_50_volts, 3));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  const std::vector<std::string> shown{"RIGHT !", "RIGHT !", "50.0000", "RIGHT !", "50.0000", "50.0000",
                                       "RIGHT !", "RIGHT !", "RIGHT !", "2.5000",  "RIGHT !", "7.5000"};
  for (int i = 1; i <= 12; ++i) EXPECT_TRUE(has_cells(run.trace, blank_row(i), 67, shown[i - 1])) << "blank " << i;
  // 7 of 12 right: 58.333... cut to one decimal, and the wrong picture stays.
  EXPECT_TRUE(has_cells(run.trace, 34, 29, "58.3"));
  EXPECT_THAT(run.trace.back(), HasSubstr(R"("58.3","printout")"));
}

// The hidden resistor of SERIES CIRCUITS THREE is 1200 ohms here (R3, its current given):
// 1,200, 1.2E3 and the signed exponents of the calculator's SCI. line (1.2E+003, 12000E-1) read
// as 1200; 1.2k reads as 1.2.
TEST_F(OneExercise, ResistanceTypedWithCommaExponentOrPrefix) {
  constexpr std::uint32_t hidden_1200 = 6;
  const Expected e = expected_run(7, hidden_1200);
  ASSERT_EQ(e.state.R3, 1200);
  ASSERT_EQ(dcsolve::hidden_blank(e.state), 5);
  struct Case {
    std::string typed;
    std::string shown;
  };
  for (const Case& c : {Case{"1,200", "RIGHT !"}, Case{"1.2E3", "RIGHT !"}, Case{"1.2E+003", "RIGHT !"},
                        Case{"12000E-1", "RIGHT !"}, Case{"1.2k", "1200.0000"}}) {
    ScriptedRun run = run_scripted(m_folder, "dcsolve", script_typing({"", "", "", "", c.typed}), run_args(hidden_1200, 7));
    ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
    EXPECT_TRUE(has_cells(run.trace, blank_row(5), 67, c.shown)) << c.typed;
    EXPECT_TRUE(has_cells(run.trace, blank_row(5), 48, "R3"));
  }
}

// The givens of the two THREE exercises stand where the hidden resistor's value would, and its
// blank asks for its value in ohms.
TEST_F(OneExercise, GivensAndRelabelledBlankOfTheThreeExercises) {
  struct Case {
    int exercise;
    std::uint32_t ticks;  // gives the hidden resistor k and the given kind g
    int k, g;
    std::vector<std::pair<int, int>> places;  // of the givens, in their order
  };
  const std::vector<Case> cases{
      {7, 7, 1, 1, {{9, 12}}},   {7, 13, 1, 2, {{8, 12}}},   {7, 8, 2, 1, {{8, 31}}},
      {7, 15, 3, 2, {{19, 12}}}, {7, 11, 4, 2, {{19, 29}}},
      {8, 7, 1, 1, {{9, 12}, {12, 24}, {9, 12}}},          {8, 13, 1, 2, {{8, 12}}},
      {8, 8, 2, 1, {{9, 12}, {11, 24}}},  {8, 1, 2, 2, {{9, 12}, {11, 24}}},
      {8, 3, 3, 1, {{9, 12}, {8, 31}}},   {8, 4, 4, 1, {{9, 12}, {13, 41}}},
      {8, 11, 4, 2, {{9, 12}, {13, 41}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("exercise " + std::to_string(c.exercise) + " ticks " + std::to_string(c.ticks));
    const Expected e = expected_run(c.exercise, c.ticks);
    ASSERT_EQ(e.state.unknown_resistor, c.k);
    ASSERT_EQ(e.state.given_kind, c.g);
    ASSERT_EQ(e.givens.size(), c.places.size());
    ScriptedRun run = run_scripted(m_folder, "dcsolve", script_typing({}), run_args(c.ticks, c.exercise));
    ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
    for (std::size_t i = 0; i < c.places.size(); ++i) {
      const auto [row, col] = c.places[i];
      // The givens of the far right end one cell before their place.
      const bool right_aligned = c.exercise == 8 && c.k == 4 && i + 1 == c.places.size();
      const int start = right_aligned ? col - static_cast<int>(e.givens[i].text.size()) : col;
      EXPECT_TRUE(has_cells(run.trace, row, start, e.givens[i].text)) << e.givens[i].text;
    }
    const std::string unit = c.g == 1 ? "ma" : " V";
    EXPECT_THAT(e.givens.back().text, ::testing::EndsWith(unit));
    const int blank = c.g == 1 ? 2 + c.k : 6 + c.k;
    EXPECT_TRUE(has_cells(run.trace, blank_row(blank), 48, "R" + std::to_string(c.k)));
    EXPECT_TRUE(has_cells(run.trace, blank_row(blank), 64, "\xEA"));
    EXPECT_TRUE(has_cells(run.trace, blank_row(blank), 67,
                          with_decimals(dcsolve::resistor_value(e.state, c.k), 4)));
  }
}

TEST_F(OneExercise, ElapsedTimeGoesIntoTheRecordAndOnTheScreen) {
  const std::string script = "button READY\nclock 10:12:05\nbutton READY\nbutton READY\n";
  ScriptedRun run = run_scripted(m_folder, "dcsolve", script, run_args(4, 2));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_TRUE(has_cells(run.trace, 38, 32, "00:12:05"));
  EXPECT_EQ(run.result.out, "SERIES CIRCUITS TWO    \n\rELAPSED TIME = 00:12:05\n\r0.0\n\rprintout\n\r");

  // From 23:50:00 to 00:10:00 over midnight: twenty minutes, not -24 hours.
  std::vector<std::string> args = run_args(4, 2);
  for (std::string& arg : args) {
    if (arg.starts_with("--clock=")) arg = "--clock=23:50:00";
  }
  ScriptedRun midnight = run_scripted(m_folder, "dcsolve", "button READY\nclock 00:10:00\nbutton READY\nbutton READY\n", args);
  ASSERT_EQ(midnight.result.exit_code, 0) << midnight.result.err;
  EXPECT_TRUE(has_cells(midnight.trace, 38, 32, "00:20:00"));
  EXPECT_THAT(midnight.result.out, HasSubstr("\n\rELAPSED TIME = 00:20:00\n\r"));
}

// ESC on the answer card, then CONTINUE (and ESC inside the options, and the calculator from the
// options and from the card's button, each closed with OFF): the typed answers are still there
// when READY grades them.
TEST_F(OneExercise, EscOptionsAndCalculatorKeepTheTypedAnswers) {
  const Expected e = expected_run(1, 4);
  const std::string rt = typed_answer(e.state.correct_answers.get(1));
  const std::string script = "button READY\ntype " + rt + "\nkey Enter\nkey Esc\nbutton CONTINUE\n" +
                             "key Esc\nkey Esc\nkey Esc\nbutton CALCULATOR\nbutton OFF\n" +
                             "button CALCULATOR\nbutton OFF\n" +
                             "button READY\nbutton READY\n";
  ScriptedRun run = run_scripted(m_folder, "dcsolve", script, run_args(4, 1));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(count_lines(run.trace, R"({"op":"window","name":"yes or no","row":9,"col":36})"), 3);
  EXPECT_EQ(count_lines(run.trace, R"({"op":"window","name":"3 RES CARD","row":5,"col":54})"), 5);
  EXPECT_GE(count_lines(run.trace, R"("op":"run")"), 2);
  EXPECT_TRUE(has_cells(run.trace, 5, 67, "RIGHT !"));
  EXPECT_THAT(run.result.out, HasSubstr("\n\r8.3\n\r"));  // 1 of 12
}

// After the options and after the calculator the student goes on in the blank they were in,
// here the second and then the third, not the first.
TEST_F(OneExercise, OptionsAndCalculatorComeBackToTheBlankTheStudentWasIn) {
  const Expected e = expected_run(1, 4);
  const std::string it = typed_answer(e.state.correct_answers.get(2));
  const std::string ir1 = typed_answer(e.state.correct_answers.get(3));
  const std::string script = "button READY\nkey Enter\nkey Esc\nbutton CONTINUE\ntype " + it +
                             "\nkey Enter\nbutton calculator\nbutton OFF\ntype " + ir1 +
                             "\nbutton READY\nbutton READY\n";
  ScriptedRun run = run_scripted(m_folder, "dcsolve", script, run_args(4, 1));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_TRUE(has_cells(run.trace, 7, 67, "RIGHT !"));
  EXPECT_TRUE(has_cells(run.trace, 9, 67, "RIGHT !"));
  EXPECT_THAT(run.result.out, HasSubstr("\n\r16.6\n\r"));  // 2 of 12, cut to one decimal
}

TEST_F(OneExercise, QuitRecordsTheAbandonMarkerWithoutElapsedTime) {
  const std::string script = "button READY\ntype 1000\nkey Esc\nbutton QUIT\n";
  ScriptedRun run = run_scripted(m_folder, "dcsolve", script, run_args(4, 4));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(run.result.out, "PARALLEL CIRCUITS TWO  \n\rELAPSED TIME = \n\r333.0\n\rprintout\n\r");
  EXPECT_EQ(count_lines(run.trace, R"("op":"picture","name":"waiting")"), 0) << "nothing was graded";
}

// 12 of 15 right is 80, not above 80: the wrong picture ends the grading; 13 of 15 is 86.66...,
// cut to 86.6, and the waiting picture ends it.
TEST_F(OneExercise, GradeOfEightyShowsTheWrongPicture) {
  const Expected e = expected_run(2, 4);
  struct Case {
    int right;
    std::string grade;
    std::string last_picture;
  };
  for (const Case& c : {Case{12, "80.0", R"({"op":"picture","name":"wrong","x":165,"y":196})"},
                        Case{13, "86.6", R"({"op":"picture","name":"waiting","x":162,"y":194})"}}) {
    std::vector<std::string> blanks;
    for (int i = 1; i <= c.right; ++i) blanks.push_back(typed_answer(e.state.correct_answers.get(i)));
    ScriptedRun run = run_scripted(m_folder, "dcsolve", script_typing(blanks), run_args(4, 2));
    ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
    int last = -1;
    for (int i = 0; i < static_cast<int>(run.trace.size()); ++i) {
      if (run.trace[i].find(R"("op":"picture")") != std::string::npos) last = i;
    }
    ASSERT_GE(last, 0);
    EXPECT_EQ(run.trace[last], c.last_picture) << c.right;
    EXPECT_TRUE(has_cells(run.trace, 34, 29, c.grade));
  }
}

// The instruction card names the exercise for the record; PARALLEL CIRCUITS ONE writes
// " parallel." over "series." and COMBINATION CIRCUITS THREE has no "Component values" note.
TEST_F(OneExercise, InstructionCardsNameTheExercise) {
  const std::vector<std::string> names{
      "SERIES CIRCUITS ONE    ",  "SERIES CIRCUITS TWO    ",  "PARALLEL CIRCUITS ONE ",
      "PARALLEL CIRCUITS TWO  ",  "COMBINATION CIRCUITS ONE", "COMBINATION CIRCUITS TWO",
      "SERIES CIRCUITS THREE  ",  "COMBINATION CIRCUITS THREE"};
  for (int n = 1; n <= 8; ++n) {
    ScriptedRun run = run_scripted(m_folder, "dcsolve", script_typing({}), run_args(4, n));
    ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
    EXPECT_EQ(run.result.out.substr(0, names[n - 1].size() + 2), names[n - 1] + "\n\r") << n;
    EXPECT_EQ(count_lines(run.trace, R"("text":"Component values  will ")"), n == 8 ? 0 : 1) << n;
    EXPECT_EQ(count_lines(run.trace, R"({"op":"picture","name":"resistor_h","x":361,"y":85})"), 1) << n;
    EXPECT_EQ(has_cells(run.trace, 15, 20, " parallel."), n == 3 || n == 4) << n;
    EXPECT_EQ(has_cells(run.trace, 14, 71, "  four"), n == 2 || n == 4 || n == 7) << n;
  }
}

// A number without a card: no exercise card, nothing graded, and a grade of 0 in the record.
TEST_F(OneExercise, NumberWithoutACardRecordsZero) {
  ScriptedRun run = run_scripted(m_folder, "dcsolve", "button READY\nbutton READY\n", run_args(4, 15));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(run.result.out, "\n\rELAPSED TIME = 00:00:00\n\r0.0\n\rprintout\n\r");
}

}  // namespace
}  // namespace e2e
