/*
 * Checks the figures behind the class report without making a PDF. The fixture tests write small
 * CSV logs into a temporary folder of their own, run summarise_results over the paths, and look at
 * both outputs: the ClassSummary it returns and the ReadNotes it fills with files read, paths
 * missing, lines skipped and duplicates. The last test calls the helpers for bands, medians, dates
 * and result texts directly.
 */
#include "course/class_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "course/exercises.h"

namespace course {
namespace {

class ReportFiles : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/class-report-test.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    m_folder = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + m_folder + "'").c_str()); }
  // Makes the folders in `name` first, so lab1/results.csv works. Binary mode keeps a \r\n as
  // written, and the unnamed stream closes at the end of its statement, before the path is
  // returned.
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = m_folder + "/" + name;
    std::system(("mkdir -p \"$(dirname '" + path + "')\"").c_str());
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string m_folder;
};

// A row's cells follow the order of exercises(), so the distance from the start of that table is
// the cell's index. The exercise must exist in the table.
std::size_t place_of(std::string_view program, int number) {
  return static_cast<std::size_t>(find_exercise(program, static_cast<std::int16_t>(number)) - exercises().data());
}

constexpr std::string_view header = "date_time,student,program,exercise,exercise_name,elapsed_time,result\n";

TEST_F(ReportFiles, BestLastAndAttemptsOfEachStudentAndExercise) {
  const std::string log = write("results.csv", std::string(header) +
      "2026-11-02 10:00:00,Ann,dcsolve,1,SERIES CIRCUITS ONE,00:04:00,66.6\n"
      "2026-11-03 10:00:00,ann,dcsolve,1,SERIES CIRCUITS ONE,00:03:00,93.3\n"   // same student
      "2026-11-04 10:00:00,ANN,dcsolve,1,SERIES CIRCUITS ONE,,quit\n"           // the last one
      "2026-11-02 11:00:00,Bob,dcdrill,4,PARALLEL TROUBLESHOOTING,,quit\n"
      "2026-11-02 12:00:00,Bob,dcdrill,4,PARALLEL TROUBLESHOOTING,,no result\n");
  ReadNotes notes;
  const ClassSummary summary = summarise_results({log}, {}, notes);
  ASSERT_EQ(summary.students.size(), 2u);
  EXPECT_EQ(summary.results, 5u);
  const StudentRow& ann = summary.students[0];
  EXPECT_EQ(ann.name, "Ann");  // as first met
  // Best and last may be different attempts: 93.3 from the second line is the best, the later quit
  // is the last.
  const Cell& one = ann.cells[place_of("dcsolve", 1)];
  EXPECT_EQ(one.attempts, 3u);
  ASSERT_TRUE(one.best.has_value());
  EXPECT_DOUBLE_EQ(*one.best, 93.3);
  EXPECT_EQ(one.best_text, "93.3");
  EXPECT_EQ(one.last->outcome, Outcome::Quit);
  EXPECT_EQ(ann.attempts.size(), 3u);
  // Attempts without a score still count but leave best empty, and the quit flag stays set
  // although a later attempt ended as NoResult.
  const Cell& fuse = summary.students[1].cells[place_of("dcdrill", 4)];
  EXPECT_EQ(fuse.attempts, 2u);
  EXPECT_FALSE(fuse.best.has_value());
  EXPECT_TRUE(fuse.quit);
  EXPECT_EQ(fuse.last->outcome, Outcome::NoResult);
  EXPECT_TRUE(notes.skipped.empty());
}

// Copies of one log from several machines, and a file named twice, count each line once; lines
// that are not results are counted with their file and line number.
TEST_F(ReportFiles, CopiesCountOnceAndBadLinesAreNamed) {
  const std::string lines = std::string(header) +
      "2026-11-02 10:00:00,Ann,dcsolve,2,SERIES CIRCUITS TWO,00:04:00,80.0\n"
      "not a result\n"
      "2026-11-02 10:00:00,Ann,dcsolve,99,NO SUCH EXERCISE,00:04:00,80.0\n"
      "2026-11-02 10:00:00,Ann,dcsolve,2,SERIES CIRCUITS TWO,00:04:00,eighty\n"
      "2026-11-03 10:00:00,Ann,dcsolve,2,SERIES CIRCUITS TWO,00:04:00,90.0\r\n";
  const std::string first = write("lab1/results.csv", lines);
  const std::string second = write("lab2/results.csv", lines);
  ReadNotes notes;
  const ClassSummary summary =
      summarise_results({m_folder + "/lab1", first, second, m_folder + "/none"}, {}, notes);
  EXPECT_EQ(summary.results, 2u);
  EXPECT_EQ(summary.students[0].cells[place_of("dcsolve", 2)].attempts, 2u);
  // The folder lab1 and the file in it are one log, read once; read twice, its two good lines
  // would raise this to 4. The 2 are those lines met again in lab2.
  EXPECT_EQ(notes.duplicates, 2u);
  EXPECT_EQ(notes.read.size(), 2u);
  ASSERT_EQ(notes.missing.size(), 1u);
  EXPECT_EQ(notes.missing[0], m_folder + "/none");  // as the teacher named it
  ASSERT_EQ(notes.skipped.size(), 6u);  // three in each copy
  EXPECT_EQ(notes.skipped[0].line, 3u);
  EXPECT_EQ(notes.skipped[1].line, 4u);
  EXPECT_EQ(notes.skipped[2].line, 5u);
  EXPECT_NE(notes.skipped[3].file, notes.skipped[0].file);
}

// Names with commas, quotes and formula signs read back exactly as the student typed them.
TEST_F(ReportFiles, GuardedNamesReadBackExactly) {
  // The apostrophe before = is a guard that reading takes off; doubled quotes inside a quoted
  // field stand for one each.
  const std::string log = write("results.csv", std::string(header) +
      "2026-11-02 10:00:00,'=SUM(A1),dcsolve,1,SERIES CIRCUITS ONE,00:04:00,50.0\n"
      "2026-11-02 10:00:00,\"Eve, \"\"the\"\" Great\",dcsolve,1,SERIES CIRCUITS ONE,00:04:00,50.0\n");
  ReadNotes notes;
  const ClassSummary summary = summarise_results({log}, {}, notes);
  ASSERT_EQ(summary.students.size(), 2u);
  EXPECT_EQ(summary.students[0].name, "=SUM(A1)");
  EXPECT_EQ(summary.students[1].name, "Eve, \"the\" Great");
}

TEST_F(ReportFiles, SinceAndStudentChooseTheResults) {
  const std::string log = write("results.csv", std::string(header) +
      "2026-10-31 23:59:59,Ann,dcsolve,1,SERIES CIRCUITS ONE,00:04:00,50.0\n"
      "2026-11-01 00:00:00,Ann,dcsolve,1,SERIES CIRCUITS ONE,00:04:00,60.0\n"
      "2026-11-02 00:00:00,Bob,dcsolve,1,SERIES CIRCUITS ONE,00:04:00,70.0\n");
  ReadNotes notes;
  // The bound is inclusive: midnight of 1 November stays, the second before it goes.
  const ClassSummary since = summarise_results({log}, {read_date("2026-11-01"), ""}, notes);
  EXPECT_EQ(since.results, 2u);
  EXPECT_DOUBLE_EQ(*since.students[0].cells[0].best, 60.0);
  const ClassSummary bob = summarise_results({log}, {std::nullopt, "BOB"}, notes);
  ASSERT_EQ(bob.students.size(), 1u);
  EXPECT_EQ(bob.students[0].name, "Bob");
}

TEST(ClassReport, BandsMediansAndDates) {
  const struct {
    double result;
    Band band;
  } bands[] = {{0, Band::Low}, {69.9, Band::Low}, {70, Band::Middle}, {89.9, Band::Middle},
               {90, Band::High}, {100, Band::High}};
  for (const auto& c : bands) EXPECT_EQ(band_of(c.result), c.band) << c.result;

  EXPECT_FALSE(median_of({}).has_value());
  EXPECT_DOUBLE_EQ(*median_of({90, 10, 50}), 50);
  // An even count averages the two middle values: 10, 50, 60, 90 gives (50 + 60) / 2 = 55.
  EXPECT_DOUBLE_EQ(*median_of({90, 10, 50, 60}), 55);

  for (const char* bad : {"", "2026-1-01", "2026-02-30", "2026-13-01", "2026-11-01x", "01-11-2026"}) {
    EXPECT_FALSE(read_date(bad).has_value()) << bad;
  }
  const auto day = read_date("2026-11-01");
  ASSERT_TRUE(day.has_value());
  std::tm local{};
  // A date means midnight in local time, so it is taken apart with localtime_r; in UTC the hour
  // would depend on the machine's zone.
  localtime_r(&*day, &local);
  EXPECT_EQ(local.tm_mday, 1);
  EXPECT_EQ(local.tm_hour, 0);
  EXPECT_EQ(result_text(86.66), "86.7");
}

}  // namespace
}  // namespace course
