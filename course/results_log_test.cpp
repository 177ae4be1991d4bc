/*
 * These tests fix the exact text that csv_line, xapi_statement, iso_duration and append_line give
 * back or write, then read the CSV form in again through read_csv_line and read_results. Both
 * tables of cases build their entries with the helper entry(), so a change to its defaults changes
 * the expected text of many cases. Each CSV case runs through two tests, one for the text and one
 * for the way back, and has to hold in both. The file tests work in a temporary folder made anew
 * for each test.
 */
#include "course/results_reader.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace course {
namespace {

// 2026-12-20 12:34:12 UTC; the tests run in UTC.
constexpr std::time_t when = 1797770052;

class ResultsLog : public ::testing::Test {
 protected:
  // The expected lines hold 12:34:12 as fixed text, so a machine in another zone would fail
  // without this. The suites derived from this class inherit it, and it runs before their first
  // test. The case tables are built earlier still, which does no harm because entry() takes a
  // fixed time_t and converts nothing.
  static void SetUpTestSuite() {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
};

LogEntry entry(std::string student, Outcome outcome = Outcome::Completed, std::string result = "86.6",
               std::string elapsed = "00:04:12") {
  LogEntry e;
  e.when = when;
  e.student = std::move(student);
  e.program = "dcsolve";
  e.exercise_number = 1;
  // The trailing blanks are there on purpose: the expected lines have none, so the cases also show
  // that the name is trimmed.
  e.exercise_name = "SERIES CIRCUITS ONE    ";
  e.elapsed = std::move(elapsed);
  e.outcome = outcome;
  e.result_text = std::move(result);
  // std::stod throws on an empty text, so a case without a result gets 0 here.
  e.result = e.result_text.empty() ? 0 : std::stod(e.result_text);
  return e;
}

struct CsvCase {
  // Printed when the case fails, to tell which one it was.
  const char* what;
  LogEntry entry;
  // The whole expected line with its line feed.
  const char* line;
};

// ResultsLog comes in for its UTC setting, the interface for GetParam().
class CsvLine : public ResultsLog, public ::testing::WithParamInterface<CsvCase> {};

TEST_P(CsvLine, IsWrittenAsASpreadsheetReadsIt) {
  EXPECT_EQ(csv_line(GetParam().entry), GetParam().line) << GetParam().what;
}

TEST_P(CsvLine, ReadsBackAsWritten) {
  const LogEntry& written = GetParam().entry;
  std::string line = csv_line(written);
  // read_csv_line takes a line as for_each_line hands it over, without the line feed.
  line.pop_back();
  auto read = read_csv_line(line);
  ASSERT_TRUE(read) << line;
  EXPECT_EQ(read->when, written.when);
  EXPECT_EQ(read->student, written.student);
  EXPECT_EQ(read->program, written.program);
  EXPECT_EQ(read->exercise_number, written.exercise_number);
  // The blanks at the end are lost in writing, so the name is compared with its trimmed form.
  EXPECT_EQ(read->exercise_name, trimmed_name(written.exercise_name));
  EXPECT_EQ(read->elapsed, written.elapsed);
  EXPECT_EQ(read->outcome, written.outcome);
  // The quit case starts with "333.0", but its column says only "quit", so that text cannot come
  // back.
  if (written.outcome == Outcome::Completed) {
    EXPECT_EQ(read->result_text, written.result_text);
  }
}

TEST_F(ResultsLog, OnlyWholeLinesOfOursAreReadBack) {
  // The header without its line feed has to be refused as an entry.
  EXPECT_FALSE(read_csv_line(std::string(csv_header().substr(0, csv_header().size() - 1))));
  EXPECT_FALSE(read_csv_line(""));
  // Five fields in place of seven.
  EXPECT_FALSE(read_csv_line("2026-12-20 12:34:12,Ann,dcsolve,1,SERIES"));
  // The quote is never closed, so the commas after it count as text and the line is refused.
  EXPECT_FALSE(read_csv_line("2026-12-20 12:34:12,\"Ann,dcsolve,1,X,00:00:01,5.0"));
  EXPECT_FALSE(read_csv_line("yesterday,Ann,dcsolve,1,X,00:00:01,5.0"));
  EXPECT_FALSE(read_csv_line("2026-12-20 12:34:12,Ann,dcsolve,one,X,00:00:01,5.0"));
  // The last field must be "quit", "no result" or a number to its end.
  EXPECT_FALSE(read_csv_line("2026-12-20 12:34:12,Ann,dcsolve,1,X,00:00:01,good"));
  // A carriage return left by a CR LF line end is dropped before the fields are cut.
  EXPECT_TRUE(read_csv_line("2026-12-20 12:34:12,Ann,dcsolve,1,X,00:00:01,5.0\r"));
}

// The formula case with a comma shows the order of the two steps: the apostrophe is put on first,
// then the quotes go around it, giving "'@SUM(A1,A2)". In the PC character case the byte 81
// becomes the two UTF-8 bytes C3 BC, and EA becomes CE A9.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvLine,
    ::testing::Values(
        CsvCase{"plain", entry("Ann Smith"),
                "2026-12-20 12:34:12,Ann Smith,dcsolve,1,SERIES CIRCUITS ONE,00:04:12,86.6\n"},
        CsvCase{"comma quoted", entry("Smith, Ann"),
                "2026-12-20 12:34:12,\"Smith, Ann\",dcsolve,1,SERIES CIRCUITS ONE,00:04:12,86.6\n"},
        CsvCase{"quotes doubled", entry("Ann \"Al\" Smith"),
                "2026-12-20 12:34:12,\"Ann \"\"Al\"\" Smith\",dcsolve,1,SERIES CIRCUITS ONE,00:04:12,86.6\n"},
        CsvCase{"formula =", entry("=1+2"),
                "2026-12-20 12:34:12,'=1+2,dcsolve,1,SERIES CIRCUITS ONE,00:04:12,86.6\n"},
        CsvCase{"formula +", entry("+A1"),
                "2026-12-20 12:34:12,'+A1,dcsolve,1,SERIES CIRCUITS ONE,00:04:12,86.6\n"},
        CsvCase{"formula -", entry("-A1"),
                "2026-12-20 12:34:12,'-A1,dcsolve,1,SERIES CIRCUITS ONE,00:04:12,86.6\n"},
        CsvCase{"formula @ and a comma", entry("@SUM(A1,A2)"),
                "2026-12-20 12:34:12,\"'@SUM(A1,A2)\",dcsolve,1,SERIES CIRCUITS ONE,00:04:12,86.6\n"},
        CsvCase{"PC characters as UTF-8", entry("J\x81rgen \xEA"),
                "2026-12-20 12:34:12,J\xC3\xBCrgen \xCE\xA9,dcsolve,1,SERIES CIRCUITS ONE,00:04:12,86.6\n"},
        CsvCase{"quit", entry("Ann", Outcome::Quit, "333.0", ""),
                "2026-12-20 12:34:12,Ann,dcsolve,1,SERIES CIRCUITS ONE,,quit\n"},
        CsvCase{"no result", entry("Ann", Outcome::NoResult, "", ""),
                "2026-12-20 12:34:12,Ann,dcsolve,1,SERIES CIRCUITS ONE,,no result\n"}));

struct XapiCase {
  const char* what;
  LogEntry entry;
  const char* statement;
};

class XapiStatement : public ResultsLog, public ::testing::WithParamInterface<XapiCase> {};

// The statements are compared as text, not as parsed JSON, so the order of the members and the
// form of the numbers count too.
TEST_P(XapiStatement, IsOneStatementALine) {
  EXPECT_EQ(xapi_statement(GetParam().entry), GetParam().statement) << GetParam().what;
}

// The name is pasted in twice and must bring its own JSON quotes and escapes. The brace opened
// here for the statement is closed by STAMP.
#define ACTOR(name) \
  "{\"actor\":{\"objectType\":\"Agent\",\"name\":" name \
  ",\"account\":{\"homePage\":\"urn:courseware:students\",\"name\":" name "}}"
// Unlike the name of ACTOR, the verb is passed without JSON quotes, since it ends the id as well
// as standing alone as the display text.
#define VERB(verb) \
  ",\"verb\":{\"id\":\"http://adlnet.gov/expapi/verbs/" verb "\",\"display\":{\"en-US\":\"" verb "\"}}"
#define OBJECT                                                                             \
  ",\"object\":{\"objectType\":\"Activity\",\"id\":\"urn:courseware:dcsolve:1\","          \
  "\"definition\":{\"name\":{\"en-US\":\"SERIES CIRCUITS ONE\"},"                          \
  "\"type\":\"http://adlnet.gov/expapi/activities/assessment\"}}"
// The offset is +00:00 because the suite runs in UTC.
#define STAMP ",\"timestamp\":\"2026-12-20T12:34:12+00:00\"}\n"

// A result of 86.6 is scaled to 0.866, and "100.0" comes out as 1 and 100 without decimals.
// Without a completed result both score and duration are left out, even where the entry carries
// "333.0".
INSTANTIATE_TEST_SUITE_P(
    Cases, XapiStatement,
    ::testing::Values(
        XapiCase{"completed", entry("Ann"),
                 ACTOR("\"Ann\"") VERB("completed") OBJECT
                 ",\"result\":{\"score\":{\"scaled\":0.866,\"raw\":86.6,\"min\":0,\"max\":100},"
                 "\"completion\":true,\"duration\":\"PT4M12S\"}" STAMP},
        XapiCase{"full marks", entry("Ann", Outcome::Completed, "100.0", "01:00:05"),
                 ACTOR("\"Ann\"") VERB("completed") OBJECT
                 ",\"result\":{\"score\":{\"scaled\":1,\"raw\":100,\"min\":0,\"max\":100},"
                 "\"completion\":true,\"duration\":\"PT1H5S\"}" STAMP},
        XapiCase{"quit", entry("Ann", Outcome::Quit, "333.0", ""),
                 ACTOR("\"Ann\"") VERB("terminated") OBJECT ",\"result\":{\"completion\":false}" STAMP},
        XapiCase{"no result", entry("Ann", Outcome::NoResult, "", ""),
                 ACTOR("\"Ann\"") VERB("terminated") OBJECT ",\"result\":{\"completion\":false}" STAMP},
        XapiCase{"quote and backslash escaped", entry("A\"B\\C"),
                 ACTOR("\"A\\\"B\\\\C\"") VERB("completed") OBJECT
                 ",\"result\":{\"score\":{\"scaled\":0.866,\"raw\":86.6,\"min\":0,\"max\":100},"
                 "\"completion\":true,\"duration\":\"PT4M12S\"}" STAMP}));

TEST(IsoDuration, WritesHoursMinutesAndSecondsThatAreThere) {
  EXPECT_EQ(iso_duration("00:04:12"), "PT4M12S");
  // With all parts zero the seconds stay, as a duration needs at least one part.
  EXPECT_EQ(iso_duration("00:00:00"), "PT0S");
  EXPECT_EQ(iso_duration("02:00:00"), "PT2H");
  EXPECT_EQ(iso_duration("00:00:09"), "PT9S");
  EXPECT_EQ(iso_duration(""), "");
  // Eight characters with colons in the right places are not enough; a sign is no digit.
  EXPECT_EQ(iso_duration("-2:04:12"), "");
  EXPECT_EQ(iso_duration("00:61:00"), "");
}

class AppendLine : public ::testing::Test {
 protected:
  AppendLine() {
    // mkdtemp writes the name it chose over the X letters, so it needs a string of its own to
    // change.
    std::string pattern = (std::filesystem::temp_directory_path() / "results_log.XXXXXX").string();
    m_folder = ::mkdtemp(pattern.data());
  }
  ~AppendLine() override { std::filesystem::remove_all(m_folder); }
  std::string path(const char* name) const { return m_folder + "/" + name; }
  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string m_folder;
};

TEST_F(AppendLine, ANewFileGetsTheHeaderFirstAndLaterLinesGoBelow) {
  const std::string file = path("results.csv");
  EXPECT_EQ(append_line(file, "head\n", "one\n"), "");
  // The header is passed on every call but written only while the file is empty.
  EXPECT_EQ(append_line(file, "head\n", "two\n"), "");
  EXPECT_EQ(contents(file), "head\none\ntwo\n");
}

TEST_F(AppendLine, ALastLineWithoutItsEndGetsOneBeforeTheNewLine) {
  const std::string file = path("results.jsonl");
  // The temporary stream closes at the end of this statement, so the cut line is in the file
  // before append_line opens it.
  std::ofstream(file) << "{\"cut";
  EXPECT_EQ(append_line(file, "", "{}\n"), "");
  EXPECT_EQ(contents(file), "{\"cut\n{}\n");
}

TEST_F(AppendLine, AFileThatCannotBeWrittenIsNamedWithTheReason) {
  const std::string file = path("missing/results.csv");
  std::string error = append_line(file, "head\n", "one\n");
  EXPECT_NE(error.find(file), std::string::npos) << error;
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  // The device can be opened for writing, so this refusal comes from the kind of file, not from a
  // failed open.
  EXPECT_NE(append_line("/dev/null", "", "x\n").find("not a plain file"), std::string::npos);
}


// The menu reads the log back before its first card: a pipe or a folder in its place gives no
// results at once rather than holding the menu up.
TEST_F(AppendLine, ResultsAreReadBackOnlyFromAPlainFile) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  const std::string file = path("results.csv");
  ASSERT_EQ(append_line(file, csv_header(), csv_line(entry("Ann"))), "");
  ASSERT_EQ(append_line(file, csv_header(), csv_line(entry("Bob", Outcome::Quit, "", ""))), "");
  const std::vector<LogEntry> read = read_results(file);
  // The file has three lines; the header gives no entry.
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].student, "Ann");
  EXPECT_EQ(read[1].outcome, Outcome::Quit);

  const std::string pipe = path("pipe.csv");
  // No process has the pipe open for writing, so an ordinary open for reading would wait here for
  // good.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_TRUE(read_results(pipe).empty());
  EXPECT_TRUE(read_results(m_folder).empty());
  EXPECT_TRUE(read_results(path("missing.csv")).empty());
}

}  // namespace
}  // namespace course
