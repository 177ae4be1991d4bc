// Whole sessions of the course menu, headless: the menu's own script, one child script for each
// exercise it starts, and the user's folders in a folder of the test.
#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/run_program.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Plays whole sessions of the course menu and checks what they leave behind. A test writes a menu
// script and scripts for the exercises into its temporary folder, runs the program to its end, and
// then reads the text dumps the script asked for, the two results logs, the state folder and
// standard error. Where a test must control an exercise's record or see its arguments, a small
// shell script takes the real program's place. Dumps and logs exist once a run has ended, so the
// checks follow the run. Sessions started in one test share its folder, which is how results and
// the remembered name pass from one to the next.
constexpr std::string_view date_time = "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}";

// SERIES CIRCUITS ONE drawn from tick count 4: 470, 1000 and 2200 ohms on 71 V. The total
// resistance and the total current are typed right, 2 of the 12 blanks: 16.6 %.
constexpr std::string_view solve_two_right =
    "button READY\n"
    "type 3670\n"
    "key Tab\n"
    "type 19.35\n"
    "clock 08:04:12\n"
    "button READY\n"
    "button READY\n";
// The Ohm's law drill with every answer left empty: READY, 25 items judged wrong (Enter, then the
// score card's CONTINUE), then the completion card's READY. The score is 0.0.
std::string drill_through() {
  std::string script = "button READY\n";
  for (int item = 0; item < 25; ++item) script += "key Enter\nbutton CONTINUE\n";
  return script + "button READY\n";
}
// Leaves the exercise through its ESC card, so the session ends with no score; the tests expect
// "quit" and an empty elapsed time in the log.
constexpr std::string_view solve_quits = "button READY\nkey Esc\nbutton QUIT\n";

// A stand-in for an exercise program: keeps its arguments beside itself, then does `body`.
constexpr std::string_view stand_in_start =
    "#!/bin/sh\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n";
// Writes a record at the menu's block offset + 16 (32 + 16).
constexpr std::string_view stand_in_record =
    "for a in \"$@\"; do case \"$a\" in --result=*) block=${a#--result=};; esac; done\n"
    "printf 'X\\n\\rELAPSED TIME = 00:00:01\\n\\r5.0\\n\\rprintout\\n\\r' |"
    " dd of=\"$block\" bs=1 seek=48 conv=notrunc 2>/dev/null\n";

// Points the menu's data, state and configuration folders into the test's own temporary folder, so
// that a run does not depend on the user's real ones. GoogleTest builds a new fixture for each
// test, so nothing passes from test to test.
class CourseSession : public ::testing::Test {
 protected:
  // Holds for runs with the default data folder. A test that gives run_course its own `data_home`
  // has to build its paths from that instead.
  std::string data(std::string_view name) const {
    return m_folder.path("data/courseware/" + std::string(name));
  }

  // Runs the menu; child scripts and stand-in programs are files of the test's folder.
  RunResult run_course(std::string_view menu_script, const std::vector<std::string_view>& children,
                       std::vector<std::string> more_args = {},
                       std::string data_home = "") const {
    // A second call in the same test overwrites menu.script and the child scripts with the same
    // index, while logs and state from the earlier call stay.
    RunRequest request{"course",
                       {"--screen=headless", "--script=" + m_folder.write("menu.script", menu_script)},
                       "",
                       30};
    // The order matters: the first script goes to the first exercise started, the second to the
    // next. The views may point into temporary strings of the caller, because those live until the
    // whole call has returned and the text is in files by then.
    for (std::size_t i = 0; i < children.size(); ++i) {
      request.args.push_back("--child-script=" +
                             m_folder.write("child" + std::to_string(i) + ".script", children[i]));
    }
    for (std::string& arg : more_args) request.args.push_back(std::move(arg));
    // The user's configuration takes back whatever a lab's file on this machine sets.
    fs::create_directories(m_folder.path("config/courseware"));
    m_folder.write("config/courseware/courseware.conf", "results_folder =\ntunes = on\nstudent_name =\n");
    // `data_home` moves the data folder alone; state and configuration stay in the test's folder,
    // so menu-memory is found at the same place in every test.
    request.environment = {"XDG_DATA_HOME=" + (data_home.empty() ? m_folder.path("data") : data_home),
                   "XDG_STATE_HOME=" + m_folder.path("state"),
                   "XDG_CONFIG_HOME=" + m_folder.path("config")};
    return run_program(request);
  }

  // A folder of stand-in programs for --programs.
  std::string stand_in(std::string_view program, std::string_view body) const {
    fs::create_directories(m_folder.path("programs"));
    // The file bears the program's own name because the menu looks for that name in the folder
    // given with --programs. An exercise whose program has no file there cannot be started, which
    // one test uses for dcdrill. The script writes its arguments to "$0.args", so those of dcsolve
    // are found in dcsolve.args beside it, from the latest start.
    std::string path = m_folder.write("programs/" + std::string(program),
                                      std::string(stand_in_start) + std::string(body));
    ::chmod(path.c_str(), 0755);
    // The folder is returned, not the script's path, since that is what --programs takes.
    return m_folder.path("programs");
  }

  // The line of a text dump that holds `part`.
  std::string line_with(std::string_view dump, std::string_view part) const {
    // The first match wins, so `part` has to be text that appears first on the wanted line.
    // Without a match the result is empty, and a check for a percentage or a word on that line
    // then fails.
    for (const std::string& line : read_lines(m_folder.path(std::string(dump)))) {
      if (line.find(part) != std::string::npos) return line;
    }
    return "";
  }

  std::string text_of(std::string_view dump) const { return read_bytes(m_folder.path(std::string(dump))); }

  // Shared by all runs of one test: the logs and menu-memory of one session are what the next one
  // finds.
  TempFolder m_folder;
};

TEST_F(CourseSession, AStudentWorksTwoExercisesGetsACertificateAndEveryResultIsLogged) {
  // The answers typed by the first child follow from the drawn values: 470 + 1000 + 2200 = 3670
  // ohms, and 71 V / 3670 ohms = 19.35 mA. Two blanks of 12 are 16.66 %, shown cut to 16.6. The
  // certificate is asked for on the first result card and not on the second, which matters for the
  // file count below.
  RunResult run = run_course(
      "button READY\n"
      "type Ann Smith\n"
      "button SERIES CIRCUITS ONE\n"
      "button PRINT CERTIFICATE\n"
      "text " + m_folder.path("certificate.txt") + "\n"
      "button MENU\n"
      "button OHMS LAW\n"
      "button MENU\n"
      "text " + m_folder.path("menu.txt") + "\n"
      "button RESULTS\n"
      "text " + m_folder.path("results.txt") + "\n"
      "button MENU\n"
      "key Esc\n"
      "button QUIT\n",
      {std::string(solve_two_right), drill_through()}, {"--ticks=4"});
  ASSERT_EQ(run.exit_code, 0) << run.err;

  EXPECT_THAT(line_with("menu.txt", "SERIES CIRCUITS ONE"), HasSubstr("16.6 %"));
  EXPECT_THAT(line_with("menu.txt", "OHMS LAW"), HasSubstr("0.0 %"));
  EXPECT_THAT(line_with("menu.txt", "SERIES CIRCUITS TWO"), Not(HasSubstr("%")));
  // The child's script sets its clock to 08:04:12 and the time logged is 4 min 12 s, so the
  // exercise's headless clock begins at 08:00:00.
  EXPECT_THAT(line_with("results.txt", "SERIES CIRCUITS ONE"), HasSubstr("00:04:12"));
  EXPECT_THAT(line_with("results.txt", "OHMS LAW"), HasSubstr("0.0 %"));

  std::vector<std::string> csv = read_lines(data("results.csv"));
  // One heading row and one row for each of the two exercises.
  ASSERT_EQ(csv.size(), 3u);
  EXPECT_EQ(csv[0], "date_time,student,program,exercise,exercise_name,elapsed_time,result");
  EXPECT_THAT(csv[1], MatchesRegex(std::string(date_time) +
                                   ",Ann Smith,dcsolve,1,SERIES CIRCUITS ONE,00:04:12,16.6"));
  // The drill's script has no clock command, so its elapsed time stays at zero. An exercise worked
  // through with nothing right is still logged with a score, 0.0, and not as quit.
  EXPECT_THAT(csv[2], MatchesRegex(std::string(date_time) + ",Ann Smith,dcdrill,1,OHMS LAW,00:00:00,0.0"));

  std::vector<std::string> statements = read_lines(data("results.jsonl"));
  ASSERT_EQ(statements.size(), 2u);
  // The time of the run differs each time, so it is replaced by a plain T and the rest of the line
  // can be compared character by character, key order included. The 25 characters are 19 for date
  // and time and 6 for a zone offset such as +01:00; a stamp of another length is left in place
  // and the comparison fails.
  const std::regex stamp("\"timestamp\":\"[0-9T:+-]{25}\"");
  const std::string actor =
      R"({"actor":{"objectType":"Agent","name":"Ann Smith","account":{"homePage":"urn:courseware:students","name":"Ann Smith"}},)"
      R"("verb":{"id":"http://adlnet.gov/expapi/verbs/completed","display":{"en-US":"completed"}},)";
  // The same result in the other log's form: the raw score 16.6 becomes 0.166 on a scale of 0 to
  // 1, and 00:04:12 becomes PT4M12S.
  EXPECT_EQ(std::regex_replace(statements[0], stamp, "\"timestamp\":T"),
            actor + R"("object":{"objectType":"Activity","id":"urn:courseware:dcsolve:1",)"
                    R"("definition":{"name":{"en-US":"SERIES CIRCUITS ONE"},"type":"http://adlnet.gov/expapi/activities/assessment"}},)"
                    R"("result":{"score":{"scaled":0.166,"raw":16.6,"min":0,"max":100},"completion":true,"duration":"PT4M12S"},)"
                    R"("timestamp":T})");
  // Zero is written as 0 and not 0.0 here, unlike in the CSV, and the zero duration is PT0S.
  // Completion stays true, as the drill was worked to its end.
  EXPECT_EQ(std::regex_replace(statements[1], stamp, "\"timestamp\":T"),
            actor + R"("object":{"objectType":"Activity","id":"urn:courseware:dcdrill:1",)"
                    R"("definition":{"name":{"en-US":"OHMS LAW"},"type":"http://adlnet.gov/expapi/activities/assessment"}},)"
                    R"("result":{"score":{"scaled":0,"raw":0,"min":0,"max":100},"completion":true,"duration":"PT0S"},)"
                    R"("timestamp":T})");

  std::vector<fs::path> certificates;
  for (const auto& file : fs::directory_iterator(data("certificates"))) certificates.push_back(file.path());
  ASSERT_EQ(certificates.size(), 1u);
  EXPECT_THAT(text_of("certificate.txt"), HasSubstr("CERTIFICATE WRITTEN TO"));
  // The name is made of the date in 8 digits, the time in 6, the program and the exercise number.
  EXPECT_THAT(certificates[0].filename().string(), MatchesRegex("certificate-[0-9]{8}-[0-9]{6}-dcsolve-1\\.pdf"));
  const std::string pdf = read_bytes(certificates[0].string());
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  // "%%EOF" and its line feed are 6 bytes; the file has to end exactly there.
  EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
  EXPECT_THAT(pdf, HasSubstr("/Title (Certificate: Ann Smith, SERIES CIRCUITS ONE)"));
  std::size_t pages = 0;
  // "/Type /Page" is also the beginning of "/Type /Pages", the node that holds the page tree.
  // Comparing 12 characters leaves that one out, so the count is of real pages.
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1)) {
    pages += pdf.compare(at, 12, "/Type /Pages") != 0 ? 1 : 0;
  }
  EXPECT_EQ(pages, 1u);

  // The result block is the menu's for the session only; what stays is the menu's memory.
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(m_folder.path("state/courseware"))) {
    kept.push_back(entry.path().filename().string());
  }
  // The comparison is with the full list, so a result block left behind by either exercise would
  // show up as a second name.
  EXPECT_EQ(kept, std::vector<std::string>{"menu-memory"});
}

TEST_F(CourseSession, TheChildGetsTheBlockTheExerciseAndQWhenTheTunesAreOff) {
  std::string programs = stand_in("dcsolve", stand_in_record);
  // The button's label tells the present state: pressing TUNES ON turns the tunes off, and from
  // then on it reads TUNES OFF.
  RunResult run = run_course(
      "button READY\ntype Ann\nbutton TUNES ON\nbutton SERIES CIRCUITS TWO\nbutton MENU\n"
      "text " + m_folder.path("menu.txt") + "\nkey Esc\nbutton QUIT\n",
      {"key Enter\n"}, {"--programs=" + programs, "--clock=09:30:00"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  std::vector<std::string> args = read_lines(programs + "/dcsolve.args");
  // Four options, the "--" that ends them, and the exercise's command line as one argument.
  ASSERT_EQ(args.size(), 6u);
  EXPECT_THAT(args[0], MatchesRegex("--result=" + m_folder.path("state") + "/courseware/result-block\\..*"));
  EXPECT_EQ(args[1], "--screen=headless");
  EXPECT_EQ(args[2], "--script=" + m_folder.path("child0.script"));
  EXPECT_EQ(args[3], "--clock=09:30:00");
  EXPECT_EQ(args[4], "--");
  EXPECT_EQ(args[5], "1,32,0,2,q");
  EXPECT_THAT(line_with("menu.txt", "SERIES CIRCUITS TWO"), HasSubstr("5.0 %"));
  EXPECT_THAT(line_with("menu.txt", "TUNES OFF"), Not(HasSubstr("TUNES ON")));
  std::vector<std::string> csv = read_lines(data("results.csv"));
  ASSERT_EQ(csv.size(), 2u);
  // The exercise's name, the time and the score come from the record the child wrote: the row says
  // X, not the menu's own SERIES CIRCUITS TWO.
  EXPECT_THAT(csv[1], MatchesRegex(std::string(date_time) + ",Ann,dcsolve,2,X,00:00:01,5.0"));
}

TEST_F(CourseSession, AReturningStudentFindsTheEarlierResultsAndAnotherStudentDoesNot) {
  std::string programs = stand_in("dcsolve", stand_in_record);
  ASSERT_EQ(run_course("button READY\ntype Ann\nbutton SERIES CIRCUITS TWO\nbutton MENU\nkey Esc\nbutton QUIT\n",
                       {"key Enter\n"}, {"--programs=" + programs}).exit_code, 0);
  const std::string later = "button READY\ntype NAME\nbutton RESULTS\ntext " + m_folder.path("results.txt") +
                            "\nbutton MENU\ntext " + m_folder.path("menu.txt") + "\nkey Esc\nbutton QUIT\n";
  // ANN finds the results logged for Ann, so students are matched without regard to case. No child
  // script is needed, as this session looks at results and starts nothing.
  ASSERT_EQ(run_course(std::regex_replace(later, std::regex("NAME"), "ANN"), {}).exit_code, 0);
  EXPECT_THAT(line_with("menu.txt", "SERIES CIRCUITS TWO"), HasSubstr("5.0 %"));
  // The row is found by the name in the record, X; the spaces around it keep other words with an X
  // from matching.
  EXPECT_THAT(line_with("results.txt", " X "), HasSubstr("00:00:01"));
  // The log still holds Ann's row, so what is checked is that results are picked by student and
  // not merely read from the file.
  ASSERT_EQ(run_course(std::regex_replace(later, std::regex("NAME"), "Bob"), {}).exit_code, 0);
  EXPECT_THAT(line_with("menu.txt", "SERIES CIRCUITS TWO"), Not(HasSubstr("%")));
  EXPECT_THAT(text_of("results.txt"), HasSubstr("NO RESULTS YET."));
}

// The results show beside the exercises as soon as the name's edit ends, without leaving the
// menu, and the message asking for a name goes once there is one.
TEST_F(CourseSession, AReturningStudentsResultsShowWhenTheNamesEditEnds) {
  std::string programs = stand_in("dcsolve", stand_in_record);
  ASSERT_EQ(run_course("button READY\ntype Ann\nbutton SERIES CIRCUITS TWO\nbutton MENU\nkey Esc\nbutton QUIT\n",
                       {"key Enter\n"}, {"--programs=" + programs}).exit_code, 0);
  fs::remove(m_folder.path("state/courseware/menu-memory"));  // a new session with no name in it
  const std::string later = "button READY\nbutton SERIES CIRCUITS ONE\ntext " + m_folder.path("before.txt") +
                            "\ntype Ann\nEND\ntext " + m_folder.path("after.txt") + "\nkey Esc\nbutton QUIT\n";
  // Four ways to end the edit: three keys and a click elsewhere. The first press on the exercise
  // has no name to go with it, so it brings up the message and starts nothing, and the runs need
  // no child script.
  for (std::string end : {"key Enter", "key Tab", "key Down", "click 600 300"}) {
    RunResult run = run_course(std::regex_replace(later, std::regex("END"), end), {}, {"--programs=" + programs});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_THAT(text_of("before.txt"), HasSubstr("TYPE YOUR NAME IN THE BLANK FIRST.")) << end;
    // The log already holds Ann's 5.0 %, but until her name is typed it belongs to nobody on the
    // screen.
    EXPECT_THAT(line_with("before.txt", "SERIES CIRCUITS TWO"), Not(HasSubstr("%"))) << end;
    EXPECT_THAT(text_of("after.txt"), Not(HasSubstr("TYPE YOUR NAME"))) << end;
    EXPECT_THAT(line_with("after.txt", "SERIES CIRCUITS TWO"), HasSubstr("5.0 %")) << end;
    // The run has just stored Ann as the last name. Without removing the file, the next way of
    // ending the edit would start with the name already filled in and no message.
    fs::remove(m_folder.path("state/courseware/menu-memory"));
  }
}

// The next session starts with the tunes and the name as this one left them; the first
// character typed replaces the remembered name. A damaged memory file is passed over.
TEST_F(CourseSession, TheTunesAndTheLastNameAreRememberedBetweenSessions) {
  std::string programs = stand_in("dcsolve", stand_in_record);
  ASSERT_EQ(run_course("button READY\ntype Annabel\nbutton TUNES ON\nkey Esc\nbutton QUIT\n", {}).exit_code, 0);
  // The whole file is compared, so a change of key names, order or line ends in the memory file
  // has to be made here too.
  EXPECT_EQ(read_bytes(m_folder.path("state/courseware/menu-memory")), "tunes=off\nstudent_name=Annabel\n");
  // The dump is taken before anything is typed, so it shows the remembered name; typing Bob then
  // replaces Annabel instead of adding to it.
  RunResult run = run_course("button READY\ntext " + m_folder.path("menu.txt") +
                             "\ntype Bob\nbutton SERIES CIRCUITS ONE\nbutton MENU\nkey Esc\nbutton QUIT\n",
                             {"key Enter\n"}, {"--programs=" + programs});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(line_with("menu.txt", "STUDENT'S NAME:"), HasSubstr("Annabel"));
  EXPECT_THAT(text_of("menu.txt"), HasSubstr("TUNES OFF"));
  // The q shows that the remembered tunes=off reaches the exercise, and not just the button's
  // label.
  EXPECT_EQ(read_lines(programs + "/dcsolve.args").back(), "1,32,0,1,q");
  std::vector<std::string> csv = read_lines(data("results.csv"));
  // The heading and Bob's row: the first session changed settings but ran no exercise.
  ASSERT_EQ(csv.size(), 2u);
  EXPECT_THAT(csv[1], HasSubstr(",Bob,dcsolve,1,"));
  EXPECT_EQ(read_bytes(m_folder.path("state/courseware/menu-memory")), "tunes=off\nstudent_name=Bob\n");

  // An unknown tunes value, a name of control characters and a key the menu does not use. The
  // session must still start, with tunes on and without the name Bob that the file held before.
  m_folder.write("state/courseware/menu-memory", "tunes=maybe\nstudent_name=\x01\x02\ncolour=red\n");
  ASSERT_EQ(run_course("button READY\ntext " + m_folder.path("fresh.txt") + "\nkey Esc\nbutton QUIT\n", {}).exit_code, 0);
  EXPECT_THAT(line_with("fresh.txt", "STUDENT'S NAME:"), Not(HasSubstr("Bob")));
  EXPECT_THAT(text_of("fresh.txt"), HasSubstr("TUNES ON"));
}

// An Enter too many after the exercise lands on MENU, the result card's default button, and
// prints nothing; the certificate's place is written in black, its failure in red.
TEST_F(CourseSession, MenuIsTheResultCardsDefaultAndTheCertificatesPathIsNotRed) {
  std::string programs = stand_in("dcsolve", stand_in_record);
  const std::string trace = m_folder.path("menu.trace");
  // The exercise runs twice. After the first, a bare Enter answers the result card; after the
  // second, PRINT CERTIFICATE is pressed by name. One trace line about a written certificate
  // therefore belongs to the second card.
  RunResult run = run_course("button READY\ntype Ann\nbutton SERIES CIRCUITS ONE\nkey Enter\n"
                             "button SERIES CIRCUITS ONE\nbutton PRINT CERTIFICATE\nbutton MENU\n"
                             "button RESULTS\ntext " + m_folder.path("results.txt") + "\nbutton MENU\n"
                             "key Esc\nbutton QUIT\n",
                             {"key Enter\n", "key Enter\n"}, {"--programs=" + programs, "--trace=" + trace});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<std::string> lines = read_lines(trace);
  std::vector<std::string> written;
  for (const std::string& line : lines) {
    if (line.find("CERTIFICATE WRITTEN TO") != std::string::npos) written.push_back(line);
  }
  ASSERT_EQ(written.size(), 1u);  // the first result card printed nothing
  // Colour 0 is the black in which the path is written.
  EXPECT_THAT(written[0], HasSubstr(R"("colour":0,)"));
  // Checking the first 40 characters of the folder leaves open how the rest of a longer path is
  // shown.
  EXPECT_THAT(text_of("results.txt"), HasSubstr("RESULTS ARE LOGGED IN " + m_folder.path("data").substr(0, 40)));
  EXPECT_THAT(text_of("results.txt"), HasSubstr("results.csv AND results.jsonl"));
}

// The cursor keys go across the menu as it stands: Right from SERIES CIRCUITS ONE is the AC
// column's first exercise, not SERIES CIRCUITS TWO after it in the list.
TEST_F(CourseSession, CursorKeysMoveAcrossTheMenusColumns) {
  std::string programs = stand_in("dcsolve", stand_in_record);
  // Down leaves the name for the exercises, Left and Right cross between the columns, and the last
  // Down goes one row below the top of the AC column. Moving by list order instead would give
  // another exercise number.
  RunResult run = run_course("button READY\ntype Ann\nkey Down\nkey Left\nkey Right\nkey Down\nkey Enter\n"
                             "button MENU\nkey Esc\nbutton QUIT\n",
                             {"key Enter\n"}, {"--programs=" + programs});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // Exercise 10, with no q behind it because the tunes are on.
  EXPECT_EQ(read_lines(programs + "/dcsolve.args").back(), "1,32,0,10");  // SERIES RL CIRCUITS
}

TEST_F(CourseSession, AChildThatQuitsIsLoggedAsQuit) {
  RunResult run = run_course(
      "button READY\ntype Ann\nbutton SERIES CIRCUITS ONE\n"
      "text " + m_folder.path("result.txt") + "\nbutton MENU\n"
      "text " + m_folder.path("menu.txt") + "\nkey Esc\nbutton QUIT\n",
      {solve_quits});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(text_of("result.txt"), HasSubstr("YOU QUIT THE EXERCISE."));
  // A certificate is for a result with a score, so the card after QUIT has no button for one.
  EXPECT_THAT(text_of("result.txt"), Not(HasSubstr("PRINT CERTIFICATE")));
  EXPECT_THAT(line_with("menu.txt", "SERIES CIRCUITS ONE"), HasSubstr("QUIT"));
  std::vector<std::string> csv = read_lines(data("results.csv"));
  ASSERT_EQ(csv.size(), 2u);
  // The field for elapsed time is empty and not 00:00:00, which sets a quit apart from an exercise
  // finished in no time.
  EXPECT_THAT(csv[1], MatchesRegex(std::string(date_time) + ",Ann,dcsolve,1,SERIES CIRCUITS ONE,,quit"));
  std::vector<std::string> statements = read_lines(data("results.jsonl"));
  ASSERT_EQ(statements.size(), 1u);
  // Quitting is logged with the verb "terminated" where a finished exercise has "completed".
  EXPECT_THAT(statements[0], HasSubstr(R"("verb":{"id":"http://adlnet.gov/expapi/verbs/terminated")"));
  // The closing brace right after false is part of the check: the result carries neither score nor
  // duration.
  EXPECT_THAT(statements[0], HasSubstr(R"("result":{"completion":false})"));
}

// The menu's ESC card (columns 18 to 53) asks in its middle, a blank cell clear of the frame on
// either side; ESC inside it goes back to the menu.
TEST_F(CourseSession, TheEscCardAsksInItsMiddleAndEscGoesBackToTheMenu) {
  // The second Esc closes the card, and the dump after it must show the menu again; the third
  // opens the card anew for QUIT.
  RunResult run = run_course("button READY\nkey Esc\ntext " + m_folder.path("esc.txt") +
                                 "\nkey Esc\ntext " + m_folder.path("menu.txt") +
                                 "\nkey Esc\nbutton QUIT\n",
                             {});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string question = line_with("esc.txt", "LEAVE THE COURSE?");
  const std::size_t first = question.find("DO YOU WANT");
  const std::size_t last = question.find('?');
  ASSERT_NE(first, std::string::npos);
  // Blank cells to the left, first - 19, have to equal those to the right, 52 - last. A question
  // of 32 characters from column 20 to 51 leaves one on either side of the 34 inner columns.
  // Columns count from 0, as positions in the dumped line do.
  EXPECT_EQ(first - 19, 52 - last) << question;  // the card's inner columns 19 to 52
  EXPECT_GE(first, 20u) << question;
  EXPECT_THAT(text_of("menu.txt"), HasSubstr("STUDENT'S NAME:"));
  EXPECT_THAT(text_of("menu.txt"), Not(HasSubstr("LEAVE THE COURSE?")));
}

TEST_F(CourseSession, AKilledChildHasNoResultAMissingProgramIsSaidAndTheSessionGoesOn) {
  // The shell kills itself with a signal it cannot catch, so it ends before any record is in the
  // block.
  std::string programs = stand_in("dcsolve", "kill -KILL $$\n");
  // The first press comes before there is a name and starts no exercise, so the one child script
  // is still there for the second press.
  RunResult run = run_course(
      "button READY\n"
      "button SERIES CIRCUITS ONE\n"
      "text " + m_folder.path("no_name.txt") + "\n"
      "type Ann\n"
      "button SERIES CIRCUITS ONE\n"
      "text " + m_folder.path("result.txt") + "\n"
      "button MENU\n"
      "button OHMS LAW\n"
      "text " + m_folder.path("missing.txt") + "\n"
      "key Esc\nbutton QUIT\n",
      {"key Enter\n"}, {"--programs=" + programs});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(text_of("no_name.txt"), HasSubstr("TYPE YOUR NAME IN THE BLANK FIRST."));
  EXPECT_THAT(text_of("result.txt"), HasSubstr("NO RESULT"));
  EXPECT_THAT(run.err, HasSubstr("ended without a result record (signal 9"));
  EXPECT_THAT(line_with("missing.txt", "SERIES CIRCUITS ONE"), HasSubstr("NO RESULT"));
  EXPECT_THAT(text_of("missing.txt"), HasSubstr("dcdrill COULD NOT BE STARTED"));
  EXPECT_THAT(run.err, HasSubstr("cannot start " + programs + "/dcdrill"));
  std::vector<std::string> csv = read_lines(data("results.csv"));
  // The killed exercise is logged, with an empty time and "no result"; the one that could not be
  // started adds no row.
  ASSERT_EQ(csv.size(), 2u);
  EXPECT_THAT(csv[1], MatchesRegex(std::string(date_time) + ",Ann,dcsolve,1,SERIES CIRCUITS ONE,,no result"));
}

TEST_F(CourseSession, AChildThatLeavesAPipeForTheBlockHasNoResultAndTheMenuGoesOn) {
  // The child puts a named pipe in place of its result block. Opening a pipe for reading normally
  // waits until someone opens it for writing, and here nobody does, so a menu that simply read the
  // block back would hang.
  std::string programs = stand_in(
      "dcsolve",
      "for a in \"$@\"; do case \"$a\" in --result=*) block=${a#--result=};; esac; done\n"
      "rm -f \"$block\" && mkfifo \"$block\"\n");
  RunResult run = run_course(
      "button READY\ntype Ann\nbutton SERIES CIRCUITS ONE\nbutton MENU\n"
      "text " + m_folder.path("menu.txt") + "\nkey Esc\nbutton QUIT\n",
      {"key Enter\n"}, {"--programs=" + programs});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(line_with("menu.txt", "SERIES CIRCUITS ONE"), HasSubstr("NO RESULT"));
}

// A data folder deep enough that the certificate's path takes more lines than the result card
// has: the text stops a row above MENU and its last line ends with the file's name.
TEST_F(CourseSession, ALongCertificatePathStaysAboveMenu) {
  std::string deep = m_folder.path("data");
  // Ten times 33 characters add 330 to the path, far more than the card's few lines can take.
  for (int i = 0; i < 10; ++i) deep += "/a-folder-with-a-rather-long-name";
  fs::create_directories(deep);
  std::string programs = stand_in("dcsolve", stand_in_record);
  RunResult run = run_course("button READY\ntype Ann\nbutton SERIES CIRCUITS ONE\nbutton PRINT CERTIFICATE\n"
                             "text " + m_folder.path("printed.txt") + "\nbutton MENU\nkey Esc\nbutton QUIT\n",
                             {"key Enter\n"}, {"--programs=" + programs}, deep);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<std::string> dump = read_lines(m_folder.path("printed.txt"));
  ASSERT_EQ(dump.size(), 43u);
  // The message begins in row 20 and may run to row 24. There the dots mark what was left out of
  // the path, and the file's name still stands whole.
  EXPECT_THAT(dump[20], HasSubstr("CERTIFICATE WRITTEN TO"));
  EXPECT_THAT(dump[24], MatchesRegex(".*\\.\\.\\..*certificate-[0-9]{8}-[0-9]{6}-dcsolve-1\\.pdf.*"));
  // Row 25 has to be blank across 46 columns, 17 to 62, as the gap between the text and the
  // button.
  EXPECT_EQ(dump[25].substr(17, 46), std::string(46, ' '));
  EXPECT_THAT(dump[27], HasSubstr("MENU"));  // the label stands on the button's second row
  // Shortening is for the screen alone: the file itself lies under the full path. The folder is
  // built from `deep`, since data() names the default one.
  EXPECT_EQ(fs::directory_iterator(deep + "/courseware/certificates")->path().extension(), ".pdf");
}

// A name with two surnames goes whole into the logs: the blank takes 60 characters. A longer
// one is refused with a message, not cut without a word: the blank keeps the first 60.
TEST_F(CourseSession, ALongNameIsKeptWholeAndALongerOneIsRefusedWithAMessage) {
  const std::string name = "Maximilian Alexander Featherstonehaugh-Wu of Lower Wallop XY";
  ASSERT_EQ(name.size(), 60u);
  std::string programs = stand_in("dcsolve", stand_in_record);
  // The second time 62 characters are typed. The blank keeps the first 60, which are `name` again,
  // so both rows of the log carry the same student.
  RunResult run = run_course("button READY\ntype " + name + "\ntext " + m_folder.path("whole.txt") +
                             "\nbutton SERIES CIRCUITS ONE\nbutton MENU\ntype " + name + "YZ\ntext " +
                             m_folder.path("longer.txt") + "\nkey Tab\nbutton SERIES CIRCUITS TWO\n"
                             "button MENU\nkey Esc\nbutton QUIT\n",
                             {"key Enter\n", "key Enter\n"}, {"--programs=" + programs});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(text_of("whole.txt"), Not(HasSubstr("AT MOST")));
  EXPECT_THAT(text_of("longer.txt"), HasSubstr("A NAME HAS AT MOST 60 CHARACTERS"));
  std::vector<std::string> csv = read_lines(data("results.csv"));
  ASSERT_EQ(csv.size(), 3u);
  // The commas on both sides make the check cover the whole field: a cut or longer name would not
  // match.
  EXPECT_THAT(csv[1], HasSubstr("," + name + ",dcsolve,1,"));
  EXPECT_THAT(csv[2], HasSubstr("," + name + ",dcsolve,2,"));
}

TEST_F(CourseSession, ALogFolderThatCannotBeWrittenIsSaidAndTheResultStillShows) {
  // A plain file where the data folder should be makes creating a folder below it fail for any
  // user, root included, which removing write permission would not.
  std::string not_a_folder = m_folder.write("plain_file", "x");
  RunResult run = run_course(
      "button READY\ntype Ann\nbutton SERIES CIRCUITS ONE\nbutton MENU\n"
      "text " + m_folder.path("menu.txt") + "\nkey Esc\nbutton QUIT\n",
      {solve_quits}, {}, not_a_folder);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(run.err, HasSubstr("cannot make the folder " + not_a_folder + "/courseware"));
  EXPECT_THAT(text_of("menu.txt"), HasSubstr("THE RESULT WAS NOT LOGGED"));
  // The menu's own display does not depend on the log: the result is shown although it could not
  // be stored.
  EXPECT_THAT(line_with("menu.txt", "SERIES CIRCUITS ONE"), HasSubstr("QUIT"));
}

TEST_F(CourseSession, ALogFileThatCannotBeWrittenLeavesTheOtherLogWhole) {
  // Opening a directory for writing fails, which blocks the CSV log and leaves the folder around
  // it usable for the other one.
  fs::create_directories(data("results.csv"));  // a folder where the file should be
  RunResult run = run_course(
      "button READY\ntype Ann\nbutton SERIES CIRCUITS ONE\nbutton MENU\n"
      "text " + m_folder.path("menu.txt") + "\nkey Esc\nbutton QUIT\n",
      {solve_quits});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(run.err, HasSubstr("cannot write the results log " + data("results.csv")));
  EXPECT_THAT(text_of("menu.txt"), HasSubstr("THE RESULT WAS NOT LOGGED"));
  // The failure of the first log must not keep the statement out of the second.
  EXPECT_EQ(read_lines(data("results.jsonl")).size(), 1u);
}

TEST_F(CourseSession, BadOptionsAreRefusedWithExitCodeTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The arguments break one rule at a time. The second case passes an exercise's kind of command
  // line, which the menu does not take; the fourth names a script that does not exist; the last
  // two repeat an option with differing values, and the message has to name both.
  const Case cases[] = {
      {{"--screen=headless", "--result=block"}, "--result belongs to the exercise programs"},
      {{"--screen=headless", "0,0,0,1"}, "takes no command line"},
      {{"--child-script=x"}, "--child-script needs --screen=headless"},
      {{"--screen=headless", "--child-script=" + m_folder.path("none")}, "cannot read child script"},
      {{"--screen=headless", "--programs=a", "--programs=b"}, "--programs is given twice: a and b"},
      {{"--screen=headless", "--trace=a", "--trace=b"}, "--trace is given twice: a and b"},
  };
  for (const Case& c : cases) {
    // Started directly and not through run_course, which adds --screen=headless and a menu script
    // of its own; the case that leaves that option out could not be tested with it.
    RunResult run = run_program({"course", c.args, "", 10, {}});
    EXPECT_EQ(run.exit_code, 2) << c.message;
    EXPECT_THAT(run.err, HasSubstr(c.message));
  }
}

}  // namespace
}  // namespace e2e
