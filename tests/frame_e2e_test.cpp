// Whole runs of both programs, headless, driven by scripts: start-up, the command line, the
// shared cards and the result record.
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/run_program.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr std::string_view ready_twice = "button READY\nbutton READY\n";

std::string record_of(std::string_view name, std::string_view elapsed, std::string_view result) {
  return std::string(name) + "\x0A\x0D" + "ELAPSED TIME = " + std::string(elapsed) + "\x0A\x0D" +
         std::string(result) + "\x0A\x0D" + "printout\x0A\x0D";
}

// Index of the first trace line holding `part`, or -1.
int find_line(const std::vector<std::string>& trace, std::string_view part, int from = 0) {
  for (int i = from; i < static_cast<int>(trace.size()); ++i) {
    if (trace[i].find(part) != std::string::npos) return i;
  }
  return -1;
}

class BothPrograms : public ::testing::TestWithParam<std::string> {
 protected:
  const std::string& program() const { return GetParam(); }
  TempFolder m_folder;
};

INSTANTIATE_TEST_SUITE_P(Programs, BothPrograms, ::testing::Values("dcsolve", "dcdrill"));

TEST_P(BothPrograms, WholeRunShowsTheCardsInOrderAndWritesTheRecord) {
  ScriptedRun run = run_scripted(m_folder, program(), ready_twice, {"0,0,0,1"});
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  const auto& t = run.trace;
  int title = find_line(t, R"({"op":"text","font":"Parthenon 24","x":148,"y":273,"colour":10,"text":"K O R V A"})");
  int front = find_line(t, R"("font":"Parthenon 24","x":145,"y":273,"colour":11)", title);
  int start = find_line(t, R"({"op":"window","name":"start","row":38,"col":69})", front);
  int ready = find_line(t, R"({"op":"event","window":"start","kind":"button","label":"READY"})", start);
  int done = find_line(t, R"("text":"EXERCISE COMPLETE")", ready);
  int last = find_line(t, R"({"op":"event","window":"last","kind":"button","label":"READY"})", done);
  int record = find_line(t, R"({"op":"record","lines":[)", last);
  EXPECT_GE(title, 0);
  EXPECT_GT(front, title);
  EXPECT_GT(start, front);
  EXPECT_GT(ready, start);
  EXPECT_GT(done, ready);
  EXPECT_GT(last, done);
  EXPECT_EQ(record, static_cast<int>(t.size()) - 1);
  // The "Component values" note stands under a number without a card.
  EXPECT_GE(find_line(t, R"("text":"Component values  will ")"), 0);
}

TEST_P(BothPrograms, RecordGoesToStandardOutputWithoutAResultFile) {
  ScriptedRun run = run_scripted(m_folder, program(), ready_twice,
                                 {"--clock=10:00:00", "0,0,0,1"});
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  std::string elapsed = program() == "dcsolve" ? "00:00:00" : "";
  EXPECT_EQ(run.result.out, record_of("", elapsed, "0.0"));
  EXPECT_EQ(run.trace.back(), R"({"op":"record","lines":["","ELAPSED TIME = )" + elapsed +
                                  R"(","0.0","printout"]})");
}

TEST_P(BothPrograms, RecordGoesIntoTheResultBlockAtTheOffsetPlusSixteen) {
  std::string block = m_folder.write("block", std::string(300, '\x55'));
  ScriptedRun run = run_scripted(m_folder, program(), ready_twice,
                                 {"--result=" + block, "4096,128,0,3,Q"});
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(run.result.out, "");
  std::string bytes = read_bytes(block);
  ASSERT_EQ(bytes.size(), 300u);
  EXPECT_EQ(bytes.substr(0, 144), std::string(144, '\x55'));
  std::string elapsed = program() == "dcsolve" ? "00:00:00" : "";
  std::string record = record_of("", elapsed, "0.0");
  EXPECT_EQ(bytes.substr(144, record.size()), record);
  EXPECT_EQ(bytes.substr(144 + record.size()), std::string(300 - 144 - record.size(), '\x55'));
}

TEST_P(BothPrograms, MissingResultFileIsCreatedWithZerosBeforeTheRecord) {
  std::string block = m_folder.path("new_block");
  ScriptedRun run = run_scripted(m_folder, program(), ready_twice,
                                 {"--result=" + block, "4096,", "8,", "0,", "1"});
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  std::string bytes = read_bytes(block);
  EXPECT_EQ(bytes.substr(0, 24), std::string(24, '\0'));
  EXPECT_THAT(bytes.substr(24), StartsWith("\x0A\x0D" "ELAPSED TIME = "));
}

TEST_P(BothPrograms, RecordThatCannotBeWrittenEndsWithExitCodeOne) {
  std::string not_a_folder = m_folder.write("plain_file", "x");
  std::string block = not_a_folder + "/block";
  ScriptedRun run = run_scripted(m_folder, program(), ready_twice, {"--result=" + block, "0,0,0,1"});
  EXPECT_EQ(run.result.exit_code, 1);
  EXPECT_THAT(run.result.err, HasSubstr(block));
  EXPECT_THAT(run.result.err, HasSubstr("Not a directory"));
}

TEST_P(BothPrograms, EscOnTheInstructionCardEndsItLikeReady) {
  ScriptedRun run = run_scripted(m_folder, program(), "key Esc\nbutton READY\n", {"0,0,0,1"});
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  int esc = find_line(run.trace, R"({"op":"event","window":"start","kind":"none","label":""})");
  EXPECT_GE(esc, 0);
  EXPECT_GT(find_line(run.trace, R"({"op":"event","window":"last")", esc), esc);
}

TEST_P(BothPrograms, MissingScreenLayerPrintsTwoLinesAndDrawsNothing) {
  std::string trace = m_folder.path("trace");
  std::string block = m_folder.path("block");
  RunResult r = run_program(
      {program(), {"--screen=none", "--trace=" + trace, "--result=" + block, "0,0,0,1"}, "", 20});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "THE SCREEN DRIVER IS NOT PRESENT.\r\nTHIS PROGRAM CANNOT CONTINUE.\r\n");
  EXPECT_EQ(read_bytes(trace), "");
  EXPECT_FALSE(file_exists(block));
}

TEST_P(BothPrograms, CommandTailsOfAnyShapeNeverCrash) {
  const std::vector<std::vector<std::string>> tails = {
      {},
      {std::string(300, '7')},
      {"abc,def,ghi,jkl"},
      {",,,,,,", "- - -", ",-,-"},
      {"--", "-3,-4,-5,-6,-q"},
      {"\xFF\xFE\x01\x7F", "\t,\t"},
  };
  for (const auto& tail : tails) {
    ScriptedRun run = run_scripted(m_folder, program(), ready_twice, tail);
    EXPECT_EQ(run.result.exit_code, 0) << (tail.empty() ? "" : tail[0]) << run.result.err;
    EXPECT_THAT(run.result.out, HasSubstr("printout\x0A\x0D"));
  }
}

TEST_P(BothPrograms, BadOptionsGiveOneLineAndTheUsage) {
  for (std::string bad : {"--screen=tv", "--clock=25:00:00", "--ticks=x", "--colour=2"}) {
    RunResult r = run_program({program(), {bad, "0,0,0,1"}, "", 20});
    EXPECT_EQ(r.exit_code, 2) << bad;
    EXPECT_THAT(r.err, StartsWith(program() + ": ")) << bad;
    EXPECT_THAT(r.err, HasSubstr("usage: " + program())) << bad;
    EXPECT_EQ(r.out, "") << bad;
  }
}

TEST_P(BothPrograms, HelpAndVersion) {
  RunResult help = run_program({program(), {"--help"}, "", 20});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_THAT(help.out, HasSubstr("--script=FILE"));
  EXPECT_THAT(help.out, HasSubstr("button LABEL"));
  RunResult version = run_program({program(), {"--version"}, "", 20});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_THAT(version.out, StartsWith(program() + " "));
}

TEST_P(BothPrograms, ScriptErrorNamesTheLineAndEndsWithExitCodeTwo) {
  ScriptedRun bad_button = run_scripted(m_folder, program(), "# comment\nbutton NOSUCH\n", {"0,0,0,1"});
  EXPECT_EQ(bad_button.result.exit_code, 2);
  EXPECT_THAT(bad_button.result.err, HasSubstr("line 2"));
  EXPECT_EQ(bad_button.result.out, "");  // no record

  ScriptedRun bad_command = run_scripted(m_folder, program(), "button READY\njump 3\n", {"0,0,0,1"});
  EXPECT_EQ(bad_command.result.exit_code, 2);
  EXPECT_THAT(bad_command.result.err, HasSubstr("line 2"));
}

TEST_P(BothPrograms, ScriptThatEndsWhileAWindowWaitsNamesItAndEndsWithExitCodeThree) {
  ScriptedRun run = run_scripted(m_folder, program(), "", {"0,0,0,1"});
  EXPECT_EQ(run.result.exit_code, 3);
  EXPECT_THAT(run.result.err, HasSubstr("\"start\""));
  ScriptedRun later = run_scripted(m_folder, program(), "button READY\n", {"0,0,0,1"});
  EXPECT_EQ(later.result.exit_code, 3);
  EXPECT_THAT(later.result.err, HasSubstr("\"last\""));
}

TEST_P(BothPrograms, UnreadableScriptAndUnwritableTraceAreNamed) {
  std::string missing = m_folder.path("no_such_script");
  RunResult script = run_program({program(), {"--screen=headless", "--script=" + missing}, "", 20});
  EXPECT_EQ(script.exit_code, 2);
  EXPECT_THAT(script.err, HasSubstr(missing));

  std::string trace = m_folder.path("no/such/folder/trace");
  RunResult traced = run_program({program(), {"--screen=headless", "--trace=" + trace}, "", 20});
  EXPECT_EQ(traced.exit_code, 2);
  EXPECT_THAT(traced.err, HasSubstr(trace));
}

TEST_P(BothPrograms, ScriptOnStandardInput) {
  RunResult r = run_program({program(), {"--screen=headless", "--script=-", "0,0,0,1"},
                             std::string(ready_twice), 20});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("printout"));
}

// dcdrill's completion card stands where its exercise puts it, so the place shows which
// exercise number the command line gave.
TEST(DrillCommandLine, ExerciseNumberPlacesTheCompletionCard) {
  struct Case {
    std::vector<std::string> tail;
    std::string window;  // the trace line of the run of `last`, or empty for no card
  };
  const std::vector<Case> cases = {
      {{"4096,128,0,3,Q"}, R"({"op":"window","name":"last","row":35,"col":21})"},
      {{"4096,", "128,", "0,", "3"}, R"({"op":"window","name":"last","row":35,"col":21})"},
      {{"0-0-0-4"}, R"({"op":"window","name":"last","row":10,"col":25})"},
      {{"0 0 0 6 quiet"}, R"({"op":"window","name":"last","row":5,"col":28})"},
      {{"0,0,0,2"}, R"({"op":"window","name":"last","row":25,"col":55})"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    ScriptedRun run = run_scripted(folder, "dcdrill", ready_twice, c.tail);
    ASSERT_EQ(run.result.exit_code, 0) << c.tail[0] << run.result.err;
    EXPECT_GE(find_line(run.trace, c.window), 0) << c.tail[0];
  }
  // Exercise 7 has no completion card: after READY on the instruction card the record follows.
  ScriptedRun none = run_scripted(folder, "dcdrill", "button READY\n", {"0,0,0,7"});
  EXPECT_EQ(none.result.exit_code, 0) << none.result.err;
  EXPECT_EQ(find_line(none.trace, R"("name":"last")"), -1);
}

}  // namespace
}  // namespace e2e
