// The six alternating-current exercises of dcsolve, headless: the circuit drawn from a fixed tick
// count, the schematic with R, the capacitance and/or inductance, the source and its frequency,
// the answer cards with their label sets, grading, and the record. Expected answers come from
// dcsolve's own library run on the same tick count; the worked examples are computed here.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "convert/random_integers.h"
#include "dcsolve/answers.h"
#include "dcsolve/generation.h"
#include "dcsolve/solve_state.h"
#include "tests/dcsolve_runs.h"
#include "tests/run_program.h"
#include "tests/trace_lines.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;

dcsolve::SolveState expected_run(int exercise, std::uint32_t ticks) {
  dcsolve::SolveState state;
  convert::RandomIntegers random([ticks] { return ticks; });
  const auto number = static_cast<std::int16_t>(exercise);
  dcsolve::generate_values(state, number, random);
  dcsolve::compute_correct_answers(state, number);
  return state;
}

bool on_four_resistor_card(int exercise) { return exercise == 11 || exercise == 12; }
int blank_count(int exercise) { return on_four_resistor_card(exercise) ? 13 : 10; }

std::string all_right_script(const dcsolve::SolveState& s, int exercise) {
  std::vector<std::string> blanks;
  for (int i = 1; i <= blank_count(exercise); ++i) blanks.push_back(typed_answer(s.correct_answers.get(i)));
  return script_typing(blanks);
}

class EveryReactiveExercise : public ::testing::TestWithParam<int> {
 protected:
  int exercise() const { return GetParam(); }
  static constexpr std::uint32_t ticks = 4;  // R 470, XC 1000, XL 2200 ohms; 71 V at 690 Hz
  TempFolder m_folder;
};

INSTANTIATE_TEST_SUITE_P(Exercises, EveryReactiveExercise, ::testing::Range(9, 15));

// Blanks left empty: every item is wrong and its correct value stands in the correct-answers
// column with four decimals; the grade is 0.
TEST_P(EveryReactiveExercise, EmptyBlanksShowTheCorrectAnswers) {
  const dcsolve::SolveState e = expected_run(exercise(), ticks);
  ScriptedRun run = run_scripted(m_folder, "dcsolve", script_typing({}), run_args(ticks, exercise()));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  for (int i = 1; i <= blank_count(exercise()); ++i) {
    EXPECT_GT(e.correct_answers.get(i), 0) << "blank " << i;
    EXPECT_TRUE(has_cells(run.trace, blank_row(i), 67, with_decimals(e.correct_answers.get(i), 4))) << "blank " << i;
  }
  EXPECT_FALSE(has_cells(run.trace, blank_row(blank_count(exercise()) + 1), 67, "0.0000"));
  EXPECT_EQ(count_lines(run.trace, R"({"op":"tone","hz":116,"ms":200})"), blank_count(exercise()));
  EXPECT_THAT(run.result.out, HasSubstr("\n\rELAPSED TIME = 00:00:00\n\r0.0\n\rprintout"));
}

// The schematic shows R in ohms, the capacitance and/or inductance, the source and its
// frequency; never the reactances, which are the first answers.
TEST_P(EveryReactiveExercise, SchematicShowsTheDrawnValues) {
  const dcsolve::SolveState e = expected_run(exercise(), ticks);
  ScriptedRun run = run_scripted(m_folder, "dcsolve", script_typing({}), run_args(ticks, exercise()));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  const bool capacitor = exercise() != 10 && exercise() != 14;
  const bool coil = exercise() != 9 && exercise() != 13;
  EXPECT_EQ(count_texts(run.trace, e.E_text.view()), 1);
  EXPECT_EQ(count_texts(run.trace, e.frequency_text.view()), 1);
  EXPECT_EQ(count_texts(run.trace, e.R1_text.view()), 1);
  EXPECT_EQ(count_texts(run.trace, e.capacitance_text.view()), capacitor ? 1 : 0);
  EXPECT_EQ(count_texts(run.trace, e.inductance_text.view()), coil ? 1 : 0);
  EXPECT_EQ(count_texts(run.trace, e.R2_text.view()), 0);
  EXPECT_EQ(count_texts(run.trace, e.R3_text.view()), 0);
  EXPECT_EQ(count_lines(run.trace, R"("op":"picture","name":"ac_source")"), 1);
  EXPECT_EQ(count_lines(run.trace, R"("op":"picture","name":"capacitor_)"), capacitor ? 1 : 0);
  EXPECT_EQ(count_lines(run.trace, R"("op":"picture","name":"coil_)"), coil ? 1 : 0);
  EXPECT_EQ(count_lines(run.trace, R"("op":"picture","name":"battery")"), 0);
}

// Every answer typed right: RIGHT ! on every row, the right tune once an item, grade 100.0.
TEST_P(EveryReactiveExercise, AllRightGivesOneHundred) {
  const dcsolve::SolveState e = expected_run(exercise(), ticks);
  ScriptedRun run = run_scripted(m_folder, "dcsolve", all_right_script(e, exercise()), run_args(ticks, exercise()));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  expect_every_answer_right(run, blank_count(exercise()));
}

TEST_P(EveryReactiveExercise, QuietModePlaysNoTunes) {
  const dcsolve::SolveState e = expected_run(exercise(), ticks);
  ScriptedRun run =
      run_scripted(m_folder, "dcsolve", all_right_script(e, exercise()), run_args(ticks, exercise(), "q"));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(count_lines(run.trace, R"("op":"tone")"), 0);
  EXPECT_EQ(count_lines(run.trace, R"({"op":"pause","ms":500})"), blank_count(exercise()));
  EXPECT_THAT(run.result.out, HasSubstr("\n\r100.0\n\r"));
}

// The label set of the card: XL, IL and EL in place of XC, IC and EC for the coil circuits, and
// the note on PA and PT on the four-resistor card.
TEST_P(EveryReactiveExercise, LabelsAndNoteOfTheAnswerCard) {
  ScriptedRun run = run_scripted(m_folder, "dcsolve", script_typing({}), run_args(ticks, exercise()));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  const std::string window = on_four_resistor_card(exercise()) ? R"("name":"card 4 resistor","row":5,"col":54)"
                                                               : R"("name":"3 RES CARD","row":5,"col":54)";
  EXPECT_EQ(count_lines(run.trace, window), 1);
  const bool note = on_four_resistor_card(exercise());
  EXPECT_EQ(has_cells(run.trace, 32, 4, "             NOTE"), note);
  EXPECT_EQ(has_cells(run.trace, 34, 4, R"(PA - means "apparent power")"), note);
  EXPECT_EQ(has_cells(run.trace, 35, 4, R"(PT - means "true power")"), note);
  if (on_four_resistor_card(exercise())) {
    const std::vector<std::string> labels{"XC", "XL", "Z", "\xE9", "It", "IR", "IC", "IL", "ER", "EC", "EL", "PA", "PT"};
    for (int i = 1; i <= 13; ++i) {
      EXPECT_TRUE(has_cells(run.trace, blank_row(i), 49, labels[i - 1])) << labels[i - 1];
      EXPECT_TRUE(has_cells(run.trace, blank_row(i), 51, "="));
    }
    return;
  }
  const std::vector<std::string> labels{"XC", "Z", "\xE9", "It", "IR", "IC", "ER", "EC", "Pa", "Pt"};
  for (int i = 1; i <= 10; ++i) {
    EXPECT_TRUE(has_cells(run.trace, blank_row(i), 50, labels[i - 1])) << labels[i - 1];
    EXPECT_TRUE(has_cells(run.trace, blank_row(i), 52, "="));
  }
  const bool coil = exercise() == 10 || exercise() == 14;
  EXPECT_EQ(has_cells(run.trace, blank_row(1), 49, " XL="), coil);
  EXPECT_EQ(has_cells(run.trace, blank_row(6), 49, " IL="), coil);
  EXPECT_EQ(has_cells(run.trace, blank_row(8), 50, "EL="), coil);
  EXPECT_TRUE(has_cells(run.trace, blank_row(9), 64, "VA"));
}

class OneReactiveExercise : public ::testing::Test {
 protected:
  TempFolder m_folder;
};

// 57.2957795 x pi / 4: the angle black box's 45 degrees, shown cut as 44.9999.
const double forty_five = std::atan(1.0) * 57.2957795;

// SERIES RC CIRCUITS with R = XC = 470 ohms on 73 V at 930 Hz.
TEST_F(OneReactiveExercise, SeriesRcWorkedExample) {
  constexpr std::uint32_t r_equals_xc = 0;
  ScriptedRun run = run_scripted(m_folder, "dcsolve", script_typing({}), run_args(r_equals_xc, 9));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_TRUE(has_cells(run.trace, 8, 13, "470\xEA"));
  EXPECT_TRUE(has_cells(run.trace, 8, 29, "364.1 nF"));  // 1 / (2 x 3.14159 x 930 x 470), in nF
  EXPECT_TRUE(has_cells(run.trace, 12, 8, "73V"));
  EXPECT_TRUE(has_cells(run.trace, 14, 8, "930 HZ"));
  const double z = std::sqrt(2.0) * 470;
  const double it = 73 / z;
  const std::vector<double> answers{470, z, forty_five, it * 1000, it * 1000, it * 1000, it * 470, it * 470,
                                    it * 73, it * it * 470};
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(has_cells(run.trace, blank_row(i), 67, with_decimals(answers[i - 1], 4))) << i;
  EXPECT_TRUE(has_cells(run.trace, blank_row(3), 67, "44.9999"));
  EXPECT_TRUE(has_cells(run.trace, blank_row(4), 67, "109.8272"));
}

// PARALLEL RC CIRCUITS with the same circuit: IR = IC, so It is root 2 times IR.
TEST_F(OneReactiveExercise, ParallelRcWorkedExample) {
  ScriptedRun run = run_scripted(m_folder, "dcsolve", script_typing({}), run_args(0, 13));
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  const double ir = 73.0 / 470;
  const std::vector<double> answers{470, 470 / std::sqrt(2.0), forty_five, std::sqrt(2.0) * ir * 1000, ir * 1000,
                                    ir * 1000, 73, 73, std::sqrt(2.0) * ir * 73, ir * 73};
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(has_cells(run.trace, blank_row(i), 67, with_decimals(answers[i - 1], 4))) << i;
  EXPECT_TRUE(has_cells(run.trace, blank_row(2), 67, "332.3401"));
  EXPECT_TRUE(has_cells(run.trace, blank_row(10), 67, "11.3382"));
}

// The angle is 44.99999998972... degrees, not 45: 7 % of it is a hair under 3.15 degrees, so
// 41.85 is just inside and 48.15 just outside.
TEST_F(OneReactiveExercise, SevenPerCentBoundaryOnTheAngle) {
  struct Case {
    std::string typed;
    std::string shown;
  };
  for (const Case& c : {Case{"41.85", "RIGHT !"}, Case{"48.15", "44.9999"}, Case{"48.14", "RIGHT !"},
                        Case{"41.84", "44.9999"}, Case{"45 deg", "RIGHT !"}}) {
    ScriptedRun run = run_scripted(m_folder, "dcsolve", script_typing({"", "", c.typed}), run_args(0, 9));
    ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
    EXPECT_TRUE(has_cells(run.trace, blank_row(3), 67, c.shown)) << c.typed;
    EXPECT_THAT(run.result.out, HasSubstr(c.shown == "RIGHT !" ? "\n\r10.0\n\r" : "\n\r0.0\n\r")) << c.typed;
  }
}

// The instruction cards name the exercise for the record, show the circuit's letters under the
// title and the "Component values" note, and say how the parts are connected and that the angle
// goes in without a sign (a minus sign makes a blank read as 0), down to the last words of the
// text in its box.
TEST_F(OneReactiveExercise, InstructionCardsNameTheExercise) {
  struct Card {
    int exercise;
    std::string name;
    std::string title;
    std::string letters;
    std::string connected;
  };
  const std::vector<Card> cards{
      {9, "SERIES RC CIRCUITS     ", "SERIES CIRCUITS", "RC", "capacitor connected in series."},
      {10, "SERIES RL CIRCUITS     ", "SERIES CIRCUITS", "RL", "coil connected in series."},
      {11, "SERIES RLC CIRCUITS    ", "SERIES CIRCUITS", "RLC", "a coil connected in series."},
      {12, "PARALLEL RLC CIRCUITS  ", "PARALLEL CIRCUITS", "RLC", "a coil connected in parallel."},
      {13, "PARALLEL RC CIRCUITS   ", "PARALLEL CIRCUITS", "RC", "capacitor connected in parallel."},
      {14, "PARALLEL RL CIRCUITS   ", "PARALLEL CIRCUITS", "RL", "coil connected in parallel."},
  };
  for (const Card& c : cards) {
    SCOPED_TRACE("exercise " + std::to_string(c.exercise));
    ScriptedRun run = run_scripted(m_folder, "dcsolve", "button READY\nkey Esc\nbutton QUIT\n", run_args(4, c.exercise));
    ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
    EXPECT_EQ(run.result.out, c.name + "\n\rELAPSED TIME = \n\r333.0\n\rprintout\n\r");
    EXPECT_EQ(count_lines(run.trace, R"("font":"Helv Normal 36")"), 4);
    EXPECT_EQ(count_lines(run.trace, "\"text\":\"" + c.title + "\"}"), 2);
    EXPECT_EQ(count_lines(run.trace, "\"y\":63,\"colour\":3,\"text\":\"" + c.letters + "\"}"), 1);
    EXPECT_EQ(count_lines(run.trace, R"("text":"Component values  will ")"), 1);
    EXPECT_EQ(count_lines(run.trace, R"({"op":"picture","name":"resistor_h","x":361,"y":85})"), 1);
    EXPECT_EQ(count_lines(run.trace, "in degrees"), 1) << "the card says in which unit the angle goes";
    EXPECT_EQ(count_lines(run.trace, c.connected), 1);
    EXPECT_EQ(count_lines(run.trace, "in degrees without a sign"), 1) << "a minus sign would read as 0";
    EXPECT_EQ(count_lines(run.trace, R"({"op":"cells","row":22,"col":1,)"), 1) << "ten lines fill the box";
    EXPECT_EQ(count_lines(run.trace, "make item selections. \"}"), 1) << "the last words stand in the box";
  }
}

}  // namespace
}  // namespace e2e
