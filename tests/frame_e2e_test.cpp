// Whole runs of both programs, headless, driven by scripts: start-up, the command line, the
// shared cards and the result record.
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/run_program.h"
#include "tests/trace_lines.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// One READY for the instruction card and one for the completion card. A run that shows only one of
// them needs a script of its own.
constexpr std::string_view ready_twice = "button READY\nbutton READY\n";

// Index of the first trace line holding `part`, or -1.
int find_line(const std::vector<std::string>& trace, std::string_view part, int from = 0) {
  // The search includes `from` itself, so passing on an index already found can give the same line
  // again. Callers that check an order therefore compare the two indexes with "greater than".
  for (int i = from; i < static_cast<int>(trace.size()); ++i) {
    if (trace[i].find(part) != std::string::npos) return i;
  }
  return -1;
}

// The runs below use exercise numbers that work no exercise (dcsolve 15, dcdrill 6), so that the
// frame's steps follow each other: title, instruction card, completion card, record.
class BothPrograms : public ::testing::TestWithParam<std::string> {
 protected:
  const std::string& program() const { return GetParam(); }
  std::string no_exercise() const { return program() == "dcsolve" ? "15" : "6"; }
  // The fourth field is the exercise number. The second is the record's offset, here 0.
  std::string tail() const { return "0,0,0," + no_exercise(); }
  // dcsolve times its (empty) exercise from the main sequence; dcdrill's exercises time themselves.
  std::string elapsed() const { return program() == "dcsolve" ? "00:00:00" : ""; }
  // GoogleTest makes a new fixture object for each test and program, so no two of them share a
  // folder; runs within one test do.
  TempFolder m_folder;
};

// The parameter is both the name of the program to start and the switch for what is expected of
// it, so each TEST_P here runs twice.
INSTANTIATE_TEST_SUITE_P(Programs, BothPrograms, ::testing::Values("dcsolve", "dcdrill"));

// Each search starts at the line the one before it found, so the indexes rise only if the steps
// came in this order. A step that is not found gives -1 and fails its comparison.
TEST_P(BothPrograms, WholeRunShowsTheCardsInOrderAndWritesTheRecord) {
  ScriptedRun run = run_scripted(m_folder, program(), ready_twice, {tail()});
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
  // Nothing may follow the record in the trace: its index has to be that of the last line.
  EXPECT_EQ(record, static_cast<int>(t.size()) - 1);
}

TEST_P(BothPrograms, NumberWithoutAnyCardShowsTheNoteAndRecordsAnEmptyName) {
  std::string beyond = program() == "dcsolve" ? "0,0,0,99" : "0,0,0,7";
  // dcdrill shows no completion card for number 7, so its script has a single READY.
  std::string script = program() == "dcsolve" ? std::string(ready_twice) : "button READY\n";
  ScriptedRun run = run_scripted(m_folder, program(), script, {beyond});
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_GE(find_line(run.trace, R"({"op":"cells","row":27,"col":55,"colour":1,"text":"Component values  will "})"), 0);
  // An empty name puts the line break at the very start of the output. The literal is split
  // because E is a hexadecimal digit: unsplit, \x0D would take it in as part of the escape.
  EXPECT_THAT(run.result.out, StartsWith("\x0A\x0D" "ELAPSED TIME = "));
}

// The window's title names the program and the exercise, blanks trimmed, once the instruction
// card has named it; a number without a card leaves the program's name alone.
TEST_P(BothPrograms, TheWindowTitleNamesTheExercise) {
  // The empty script leaves the run waiting at the instruction card, which is far enough for the
  // title to be set. Such a run does not end with 0, so its exit code is not checked.
  ScriptedRun named = run_scripted(m_folder, program(), "", {"0,0,0,1"});
  const std::string title = program() == "dcsolve" ? "dcsolve: SERIES CIRCUITS ONE" : "dcdrill: OHMS LAW";
  // The closing quote and brace belong to the searched text, so a title with blanks left at its
  // end would not match.
  EXPECT_GE(find_line(named.trace, R"({"op":"title","text":")" + title + "\"}"), 0) << named.result.err;
  ScriptedRun unnamed = run_scripted(m_folder, program(), ready_twice, {tail()});
  EXPECT_EQ(find_line(unnamed.trace, R"({"op":"title")"), -1);
}

TEST_P(BothPrograms, RecordGoesToStandardOutputWithoutAResultFile) {
  ScriptedRun run = run_scripted(m_folder, program(), ready_twice, {"--clock=10:00:00", tail()});
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  // The local variable hides the method of the same name from its own initialiser on, hence the
  // this->.
  std::string elapsed = this->elapsed();
  EXPECT_EQ(run.result.out, record_of("", elapsed, "0.0"));
  // The trace holds the record as four separate lines, name, elapsed time, grade and "printout",
  // without the line breaks that standard output gets.
  EXPECT_EQ(run.trace.back(), R"({"op":"record","lines":["","ELAPSED TIME = )" + elapsed +
                                  R"(","0.0","printout"]})");
}

TEST_P(BothPrograms, RecordGoesIntoTheResultBlockAtTheOffsetPlusSixteen) {
  // The block is filled with one byte value that the record does not contain, so a byte written
  // outside the record's place shows up in the comparisons below.
  std::string block = m_folder.write("block", std::string(300, '\x55'));
  ScriptedRun run = run_scripted(m_folder, program(), ready_twice,
                                 {"--result=" + block, "4096,128,0," + no_exercise() + ",Q"});
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(run.result.out, "");
  std::string bytes = read_bytes(block);
  ASSERT_EQ(bytes.size(), 300u);
  // Offset 128 plus 16 gives 144: bytes 0 to 143 stay as they were, and the record starts at byte
  // 144.
  EXPECT_EQ(bytes.substr(0, 144), std::string(144, '\x55'));
  std::string record = record_of("", elapsed(), "0.0");
  EXPECT_EQ(bytes.substr(144, record.size()), record);
  // The block keeps its 300 bytes, and the part behind the record is left alone rather than cut
  // off or cleared.
  EXPECT_EQ(bytes.substr(144 + record.size()), std::string(300 - 144 - record.size(), '\x55'));
}

// The segment's offset wraps: a block at offset 65530 takes its record at 10, not past 65535.
TEST_P(BothPrograms, WritePositionWrapsAtTheSegmentsEnd) {
  std::string block = m_folder.write("block", std::string(300, '\x55'));
  // 65530 + 16 = 65546, and less 65536 that leaves 10.
  ScriptedRun run = run_scripted(m_folder, program(), ready_twice,
                                 {"--result=" + block, "4096,65530,0," + no_exercise()});
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  std::string bytes = read_bytes(block);
  // Without the wrap the record would land beyond the block's end and the file would grow, which
  // this size check catches before the contents are compared.
  ASSERT_EQ(bytes.size(), 300u);
  std::string record = record_of("", elapsed(), "0.0");
  EXPECT_EQ(bytes.substr(0, 10), std::string(10, '\x55'));
  EXPECT_EQ(bytes.substr(10, record.size()), record);
}

TEST_P(BothPrograms, MissingResultFileIsCreatedWithZerosBeforeTheRecord) {
  // path() only gives the name, while write() would create the file; the program has to create
  // this one itself.
  std::string block = m_folder.path("new_block");
  // The command line comes in four arguments here, which have to be read as one list of fields.
  ScriptedRun run = run_scripted(m_folder, program(), ready_twice,
                                 {"--result=" + block, "4096,", "8,", "0,", no_exercise()});
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  std::string bytes = read_bytes(block);
  // The record belongs at 8 + 16 = 24, so the new file begins with 24 zero bytes.
  EXPECT_EQ(bytes.substr(0, 24), std::string(24, '\0'));
  EXPECT_THAT(bytes.substr(24), StartsWith("\x0A\x0D" "ELAPSED TIME = "));
}

TEST_P(BothPrograms, RecordThatCannotBeWrittenEndsWithExitCodeOne) {
  // A plain file used as a folder makes the path fail for every user. A folder without write
  // permission would not stop a run as root.
  std::string not_a_folder = m_folder.write("plain_file", "x");
  std::string block = not_a_folder + "/block";
  ScriptedRun run = run_scripted(m_folder, program(), ready_twice, {"--result=" + block, tail()});
  EXPECT_EQ(run.result.exit_code, 1);
  EXPECT_THAT(run.result.err, HasSubstr(block));
  EXPECT_THAT(run.result.err, HasSubstr("Not a directory"));
}

TEST_P(BothPrograms, EscOnTheInstructionCardEndsItLikeReady) {
  ScriptedRun run = run_scripted(m_folder, program(), "key Esc\nbutton READY\n", {tail()});
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  // Esc leaves an event of kind "none" with an empty label where the button would give "READY".
  // The script's one READY is then left for the completion card.
  int esc = find_line(run.trace, R"({"op":"event","window":"start","kind":"none","label":""})");
  EXPECT_GE(esc, 0);
  EXPECT_GT(find_line(run.trace, R"({"op":"event","window":"last")", esc), esc);
}

TEST_P(BothPrograms, MissingScreenLayerPrintsTwoLinesAndDrawsNothing) {
  std::string trace = m_folder.path("trace");
  std::string block = m_folder.path("block");
  // The missing screen layer is reported on standard output with exit code 0, so the checks that
  // tell this run from a finished one are the text, the empty trace and the absent result file.
  RunResult r = run_program(
      {program(), {"--screen=none", "--trace=" + trace, "--result=" + block, "0,0,0,1"}, "", 20});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "THE SCREEN DRIVER IS NOT PRESENT.\r\nTHIS PROGRAM CANNOT CONTINUE.\r\n");
  EXPECT_EQ(read_bytes(trace), "");
  EXPECT_FALSE(file_exists(block));
}

// A window asked for where no display can be opened: the same two lines and exit code, and on
// standard error why and how to run without a window.
TEST_P(BothPrograms, NoDisplayPrintsTheTwoLinesAndSaysHowToRunHeadless) {
  RunRequest request{program(), {"0,0,0,1"}, "", 20};
  // Every way to a window has to be closed: a Wayland display or a video driver chosen by
  // SDL_VIDEODRIVER could let SDL open one even though this X display does not exist.
  request.environment = {"DISPLAY=:4321", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  RunResult r = run_program(request);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "THE SCREEN DRIVER IS NOT PRESENT.\r\nTHIS PROGRAM CANNOT CONTINUE.\r\n");
  EXPECT_THAT(r.err, HasSubstr(program() + ": no display found (DISPLAY=:4321 cannot be opened)"));
  EXPECT_THAT(r.err, HasSubstr("--screen=headless --script=FILE"));
  // The whole explanation has to fit on one line, so exactly one line break is counted.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST_P(BothPrograms, CommandTailsOfAnyShapeNeverCrash) {
  // Every tail here gives an exercise number without an exercise: 0, except the one after "--".
  struct Case {
    std::vector<std::string> tail;
    int readies;  // READY windows the run shows
  };
  int readies_at_zero = program() == "dcsolve" ? 2 : 1;  // dcdrill has no completion card for 0
  // The three hundred digits all sit in the first field, so the fourth is absent and counts as 0.
  // In the last case "--" ends the options, and the minus signs before the fields do not stop the
  // fourth from being read as 15 or 6, which is why both programs show two READY windows.
  const std::vector<Case> cases = {
      {{}, readies_at_zero},
      {{std::string(300, '7')}, readies_at_zero},
      {{"abc,def,ghi,jkl"}, readies_at_zero},
      {{",,,,,,", "- - -", ",-,-"}, readies_at_zero},
      {{"\xFF\xFE\x01\x7F", "\t,\t"}, readies_at_zero},
      {{"--", "-3,-4,-5,-" + no_exercise() + ",-q"}, 2},
  };
  for (const Case& c : cases) {
    std::string script;
    // The script has exactly as many READY lines as the run has windows; with too few the run
    // would end with exit code 3 at a waiting window.
    for (int i = 0; i < c.readies; ++i) script += "button READY\n";
    ScriptedRun run = run_scripted(m_folder, program(), script, c.tail);
    // back() on an empty vector is undefined, so the case without arguments gets a label of its
    // own.
    std::string shown = c.tail.empty() ? "(none)" : c.tail.back();
    EXPECT_EQ(run.result.exit_code, 0) << shown << ": " << run.result.err;
    // "printout" with its line break is the end of the record, so finding it shows that the record
    // was written to its end.
    EXPECT_THAT(run.result.out, HasSubstr("printout\x0A\x0D")) << shown;
  }
}

TEST_P(BothPrograms, BadOptionsGiveOneLineAndTheUsage) {
  // The options are refused before anything runs: the valid command line beside them leaves no
  // record on standard output.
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
  // Help that was asked for goes to standard output with exit code 0, whereas the usage after a
  // bad option goes to standard error with 2.
  EXPECT_THAT(help.out, HasSubstr("--script=FILE"));
  EXPECT_THAT(help.out, HasSubstr("button LABEL"));
  RunResult version = run_program({program(), {"--version"}, "", 20});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_THAT(version.out, StartsWith(program() + " "));
}

TEST_P(BothPrograms, ScriptErrorNamesTheLineAndEndsWithExitCodeTwo) {
  ScriptedRun bad_button = run_scripted(m_folder, program(), "# comment\nbutton NOSUCH\n", {tail()});
  EXPECT_EQ(bad_button.result.exit_code, 2);
  EXPECT_THAT(bad_button.result.err, HasSubstr("line 2"));
  EXPECT_EQ(bad_button.result.out, "");  // no record

  // The first line is valid and takes the run past the instruction card, so here the error comes
  // in the middle of a run.
  ScriptedRun bad_command = run_scripted(m_folder, program(), "button READY\njump 3\n", {tail()});
  EXPECT_EQ(bad_command.result.exit_code, 2);
  EXPECT_THAT(bad_command.result.err, HasSubstr("line 2"));
}

TEST_P(BothPrograms, ScriptThatEndsWhileAWindowWaitsNamesItAndEndsWithExitCodeThree) {
  ScriptedRun run = run_scripted(m_folder, program(), "", {tail()});
  EXPECT_EQ(run.result.exit_code, 3);
  EXPECT_THAT(run.result.err, HasSubstr("\"start\""));
  // One READY gets past "start", so the window named in the message moves on to "last".
  ScriptedRun later = run_scripted(m_folder, program(), "button READY\n", {tail()});
  EXPECT_EQ(later.result.exit_code, 3);
  EXPECT_THAT(later.result.err, HasSubstr("\"last\""));
}

TEST_P(BothPrograms, UnreadableScriptAndUnwritableTraceAreNamed) {
  // The name is only formed, never written, so opening the script has to fail.
  std::string missing = m_folder.path("no_such_script");
  RunResult script = run_program({program(), {"--screen=headless", "--script=" + missing}, "", 20});
  EXPECT_EQ(script.exit_code, 2);
  EXPECT_THAT(script.err, HasSubstr(missing));

  std::string trace = m_folder.path("no/such/folder/trace");
  RunResult traced = run_program({program(), {"--screen=headless", "--trace=" + trace}, "", 20});
  EXPECT_EQ(traced.exit_code, 2);
  EXPECT_THAT(traced.err, HasSubstr(trace));

  // A trace that opens but takes no bytes (a full disk) is named at the end of the run.
  if (file_exists("/dev/full")) {
    std::string script = m_folder.write("ready.script", ready_twice);
    RunResult full = run_program(
        {program(), {"--screen=headless", "--script=" + script, "--trace=/dev/full", tail()}, "", 20});
    EXPECT_EQ(full.exit_code, 2);
    EXPECT_THAT(full.err, HasSubstr("cannot write the trace file /dev/full"));
  }
}

TEST_P(BothPrograms, ScriptOnStandardInput) {
  RunResult r = run_program({program(), {"--screen=headless", "--script=-", tail()},
                             std::string(ready_twice), 20});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("printout"));
}

TEST(DrillInstructionCard, ExerciseSixShowsOnlyTheReadyWindowWithoutTheNote) {
  TempFolder folder;
  ScriptedRun run = run_scripted(folder, "dcdrill", ready_twice, {"0,0,0,6"});
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  // Number 6 shows neither a card nor the note, unlike number 7, which gets the note.
  EXPECT_EQ(find_line(run.trace, "Component values"), -1);
  EXPECT_GE(find_line(run.trace, R"({"op":"window","name":"start","row":38,"col":69})"), 0);
  EXPECT_THAT(run.result.out, StartsWith("\x0A\x0D" "ELAPSED TIME = "));
}

// dcdrill's exercise 6 works nothing but has a completion card, so its place shows that the
// command line's fourth field was read, whatever the separators. (The other places of the card are
// checked on the card itself in the frame's own tests.)
TEST(DrillCommandLine, ExerciseNumberPlacesTheCompletionCard) {
  const std::string card_six = R"({"op":"window","name":"last","row":5,"col":28})";
  TempFolder folder;
  // The fields are separated by commas, by commas across arguments, by minus signs and by blanks;
  // two of the tails also carry something after the number, which must not change it.
  for (std::vector<std::string> tail : std::vector<std::vector<std::string>>{
           {"4096,128,0,6,Q"}, {"4096,", "128,", "0,", "6"}, {"0-0-0-6"}, {"0 0 0 6 quiet"}}) {
    ScriptedRun run = run_scripted(folder, "dcdrill", ready_twice, tail);
    ASSERT_EQ(run.result.exit_code, 0) << tail[0] << run.result.err;
    EXPECT_GE(find_line(run.trace, card_six), 0) << tail[0];
  }
  // Exercise 7 has no completion card: after READY on the instruction card the record follows.
  ScriptedRun none = run_scripted(folder, "dcdrill", "button READY\n", {"0,0,0,7"});
  // With one READY in the script, exit code 0 already shows that no second window waited; a
  // completion card would have ended the run with 3.
  EXPECT_EQ(none.result.exit_code, 0) << none.result.err;
  EXPECT_EQ(find_line(none.trace, R"("name":"last")"), -1);
}

}  // namespace
}  // namespace e2e
