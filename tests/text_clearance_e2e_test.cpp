// Every card of every program reads cleanly: runs through the exercises, the help cards, the
// calculator and the course menu, many circuits each, are looked at screen by screen, and no
// text may come within a pixel of ink that is not its own (tests/text_ink.h says how a text's
// ink is told from the rest).
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/random_integers.h"
#include "dcsolve/answers.h"
#include "dcsolve/generation.h"
#include "dcsolve/reactive_answers.h"
#include "dcsolve/solve_state.h"
#include "tests/dcsolve_runs.h"
#include "tests/screen_steps.h"
#include "tests/text_ink.h"

namespace e2e {
namespace {

// The tick counts the circuits are drawn from.
constexpr std::uint32_t seeds[] = {1, 4, 7, 12, 2083, 12345, 23456, 40000, 65535, 987654};

// Every touch on every screen of one run, each with the screen it was first seen on.
std::string touches_in(const TempFolder& folder, const std::string& program,
                       const std::string& script, const std::vector<std::string>& args) {
  const SteppedRun run = run_screen_by_screen(folder, program, script, args);
  std::string found;
  if (run.result.exit_code != 0 && run.result.exit_code != 3) {
    found += "  the run ended with exit code " + std::to_string(run.result.exit_code) + ": " +
             run.result.err + "\n";
  }
  if (run.screens.empty()) found += "  the run showed no screen\n";
  TextClearance clearance;
  std::vector<WrittenText> texts;
  std::size_t read = 0;
  for (std::size_t n = 0; n < run.screens.size(); ++n) {
    const Screenful& screen = run.screens[n];
    for (; read < screen.trace_lines; ++read) {
      // The maker's logo is written on its hatched band by design.
      auto text = written_text(run.trace[read]);
      if (text && text->font != "Parthenon 24") texts.push_back(std::move(*text));
    }
    for (const std::string& touch : clearance.check(screen.pixels, texts)) {
      found += "  screen " + std::to_string(n + 1) + ": " + touch + "\n";
    }
  }
  return found;
}

std::string run_args_text(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) text += " " + arg;
  return text;
}

// The exercise card with every third blank right, every third nine digits and every third left
// empty; the ESC options, the calculator both ways, grading and the completion card.
std::string dcsolve_script(int exercise, std::uint32_t ticks) {
  dcsolve::SolveState s;
  s.resistor_table.create(200);
  s.correct_answers.create(300);
  s.typed_answers.create(300);
  convert::RandomIntegers random([ticks] { return ticks; });
  const auto number = static_cast<std::int16_t>(exercise);
  dcsolve::generate_values(s, number, random);
  dcsolve::compute_correct_answers(s, number);
  const int blanks = exercise <= 8 ? (exercise == 1 || exercise == 3 ? 12 : 15)
                                   : (exercise == 11 || exercise == 12 ? 13 : 10);
  std::string script = "button READY\n";
  for (int i = 1; i <= blanks; ++i) {
    if (i % 3 == 1) script += "type " + typed_answer(s.correct_answers.get(i)) + "\n";
    if (i % 3 == 2) script += "type 123456789\n";
    script += "key Enter\n";
  }
  script +=
      "key Esc\nbutton CALCULATOR\ntype 12*3=\nbutton SQR\nbutton OFF\n"
      "button calculator\ntype 1/7=\nbutton OFF\nclock 10:07:42\nbutton READY\nbutton READY\n";
  return script;
}

// Checks each run of a program and says, for every run that has them, where texts touch.
std::string touches_in_runs(const std::string& program, const std::vector<std::string>& scripts,
                            const std::vector<std::vector<std::string>>& args) {
  TempFolder folder;
  std::string found;
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    const std::string touches = touches_in(folder, program, scripts[i], args[i]);
    if (!touches.empty()) found += program + run_args_text(args[i]) + ":\n" + touches;
  }
  return found;
}

class Dcsolve : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Exercises, Dcsolve, ::testing::Range(1, 15));

TEST_P(Dcsolve, NoTextTouchesInkNotItsOwn) {
  std::vector<std::string> scripts;
  std::vector<std::vector<std::string>> args;
  for (std::uint32_t ticks : seeds) {
    scripts.push_back(dcsolve_script(GetParam(), ticks));
    args.push_back(run_args(ticks, GetParam()));
  }
  const std::string found = touches_in_runs("dcsolve", scripts, args);
  EXPECT_TRUE(found.empty()) << found;
}

// The drills: 25 items answered wrong (a short and a long number by turns), each judged with its
// score card; the ESC options and the calculator on the way.
std::string drill_script() {
  std::string script = "button READY\nkey Esc\nbutton CALCULATOR\ntype 9.75/3=\nbutton OFF\n";
  for (int item = 0; item < 25; ++item) {
    script += item % 2 == 0 ? "type 5\n" : "type 123456.789\n";
    script += "key Enter\nbutton CONTINUE\n";
  }
  return script + "button READY\n";
}

// The troubleshooting exercises: 20 problems answered with each number of the answer list by
// turns (right some times, wrong others), each corrected; the help cards and the calculator in
// the first problem.
std::string troubleshooting_script() {
  std::string script =
      "button READY\nbutton HELP\nbutton FIND SHORTS\nbutton PRESS ENTER\nbutton FIND OPENS\n"
      "key Enter\nbutton LOW VOLTAGE\nkey Esc\nbutton FINISHED\nkey Esc\nbutton CALCULATOR\n"
      "type 124.039/7=\nbutton OFF\n";
  for (int problem = 0; problem < 20; ++problem) {
    script += "type " + std::to_string(problem % 10 + 1) + "\nbutton READY\nbutton PRESS ENTER\n";
  }
  return script + "button READY\n";
}

// The fuse exercise: 10 circuits answered with each button by turns, each corrected.
std::string fuse_script() {
  constexpr const char* answers[] = {"F1", "F2", "F3", "F4", "F5", "NONE"};
  std::string script = "button READY\nkey Esc\nbutton CALCULATOR\ntype 193/25=\nbutton OFF\n";
  for (int circuit = 0; circuit < 10; ++circuit) {
    script += std::string("button ") + answers[circuit % 6] + "\nbutton PRESS ENTER TO CONTINUE\n";
  }
  return script + "button READY\n";
}

class Dcdrill : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Exercises, Dcdrill, ::testing::Range(1, 6));

TEST_P(Dcdrill, NoTextTouchesInkNotItsOwn) {
  const int exercise = GetParam();
  const std::string script = exercise <= 2 ? drill_script() : exercise == 4 ? fuse_script() : troubleshooting_script();
  std::vector<std::string> scripts;
  std::vector<std::vector<std::string>> args;
  for (std::uint32_t ticks : seeds) {
    scripts.push_back(script);
    args.push_back(run_args(ticks, exercise));
  }
  const std::string found = touches_in_runs("dcdrill", scripts, args);
  EXPECT_TRUE(found.empty()) << found;
}

// The calculator over an exercise card, with values that fill its lines: a long product, a
// tiny quotient (UNDER RANGE), a division by zero (OVER RANGE), the functions and the memory.
TEST(Calculator, NoTextTouchesInkNotItsOwn) {
  const std::string keys[] = {
      "type 99999999*99999999=\n", "type 1/7=\nbutton X^2\nbutton SQR\nbutton 1/X\n",
      "type 0.0000001/123456789=\n", "type 5/0=\n",
      "type 30\nbutton SIN\nbutton STO\nbutton CLR\nbutton RCL\nbutton e^X\nbutton ln\n",
      "type 2\nbutton +/-\nbutton SQR\nbutton CE\ntype 45\nbutton TAN\nbutton ATN\nbutton COS\n",
  };
  std::vector<std::string> scripts;
  std::vector<std::vector<std::string>> args;
  for (const std::string& typed : keys) {
    scripts.push_back("button READY\nbutton calculator\n" + typed + "button OFF\nkey Esc\nbutton CALCULATOR\n" +
                      typed + "button OFF\n");
    args.push_back(run_args(4, 2));
  }
  const std::string found = touches_in_runs("dcsolve", scripts, args);
  EXPECT_TRUE(found.empty()) << found;
}

// The course menu: the welcome card, the menu before and after a name, the ESC card, the result
// cards of an exercise worked and one quit, and the results card, with a short name and one of
// the longest.
TEST(CourseMenu, NoTextTouchesInkNotItsOwn) {
  TempFolder folder;
  const std::string child = folder.write("child.script", "button READY\nkey Esc\nbutton QUIT\n");
  const std::string worked = folder.write(
      "worked.script", "button READY\ntype 3670\nkey Tab\ntype 19.35\nbutton READY\nbutton READY\n");
  std::string found;
  for (const std::string& name : {std::string("Ann"), std::string(60, 'W')}) {
    const std::string script = "button READY\nkey Esc\nbutton CONTINUE\ntype " + name +
                               "\nkey Enter\nbutton SERIES CIRCUITS ONE\nbutton MENU\n"
                               "button OHMS LAW\nbutton MENU\nbutton RESULTS\nbutton MENU\n"
                               "key Esc\nbutton QUIT\n";
    std::vector<std::string> args{"--ticks=4", "--child-script=" + worked, "--child-script=" + child};
    found += touches_in(folder, "course", script, args);
  }
  EXPECT_TRUE(found.empty()) << found;
}

}  // namespace
}  // namespace e2e
