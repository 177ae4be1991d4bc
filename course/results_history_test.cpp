#include "course/results_history.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "course/results_reader.h"

namespace course {
namespace {

class ResultsHistoryTest : public ::testing::Test {
 protected:
  ResultsHistoryTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "results_history.XXXXXX").string();
    m_folder = ::mkdtemp(pattern.data());
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
  ~ResultsHistoryTest() override { std::filesystem::remove_all(m_folder); }
  std::string log(const std::string& text) const {
    const std::string file = m_folder + "/results.csv";
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  std::string m_folder;
};

std::string line(const char* when, const char* student, int exercise, const char* result) {
  return std::string(when) + "," + student + ",dcsolve," + std::to_string(exercise) +
         ",SERIES CIRCUITS ONE,00:01:00," + result + "\n";
}

TEST_F(ResultsHistoryTest, KeepsTheStudentsNewestOfEachExerciseAndTheLastFewInOrder) {
  std::string text = std::string(csv_header());
  text += line("2026-01-01 10:00:00", "Ann", 1, "50.0");
  text += line("2026-01-01 10:05:00", "Bob", 1, "99.0");
  text += line("2026-01-01 10:10:00", "ANN", 2, "60.0");
  text += "a line of someone else's\n";
  text += line("2026-01-01 10:15:00", "ann", 1, "70.0");
  text += line("2026-01-01 10:20:00", "Ann", 3, "quit");
  ResultsHistory history(log(text), 3);
  const StudentHistory& ann = history.of("Ann");
  ASSERT_EQ(ann.newest.size(), 3u);
  EXPECT_EQ(ann.newest[0].result_text, "70.0");  // exercise 1, its newest
  EXPECT_EQ(ann.newest[1].result_text, "60.0");
  EXPECT_EQ(ann.newest[2].outcome, Outcome::Quit);
  ASSERT_EQ(ann.recent.size(), 3u);
  EXPECT_EQ(ann.recent[0].result_text, "60.0");
  EXPECT_EQ(ann.recent[1].result_text, "70.0");
  EXPECT_EQ(ann.recent[2].when, 1767262800);  // 2026-01-01 10:20:00 UTC
  EXPECT_EQ(history.of("bob").newest.at(0).result_text, "99.0");
  EXPECT_TRUE(history.of("").newest.empty());
  EXPECT_TRUE(history.of("Cy").recent.empty());
}

// What the session itself adds to the log is the menu's own; lines that a block boundary cuts,
// and a last line without its end, are read whole.
TEST_F(ResultsHistoryTest, ReadsOnlyWhatWasThereAtTheStartInWholeLines) {
  std::string text;
  for (int i = 0; text.size() < 200000; ++i) text += line("2026-01-01 10:00:00", "Bob", 1, "1.0");
  text += line("2026-02-03 04:05:06", "Ann", 4, "44.0");
  text.pop_back();
  const std::string file = log(text);
  ResultsHistory history(file, 15);
  std::ofstream(file, std::ios::app) << "\n" << line("2026-02-03 04:05:07", "Ann", 4, "55.0");
  const StudentHistory& ann = history.of("Ann");
  ASSERT_EQ(ann.recent.size(), 1u);
  EXPECT_EQ(ann.recent[0].result_text, "44.0");
  EXPECT_EQ(history.of("Bob").recent.size(), 15u);
}

TEST_F(ResultsHistoryTest, AMissingLogHasNoResults) {
  ResultsHistory history(m_folder + "/missing.csv", 15);
  EXPECT_TRUE(history.of("Ann").newest.empty());
}

// Each hour looked up once must give what a look-up for each line gives, also on the days the
// clocks change (a missing hour in spring, a doubled one in autumn).
TEST(LocalTimes, ReadAsALookUpForEachLineWould) {
  ::setenv("TZ", "Europe/Berlin", 1);
  ::tzset();
  LocalTimes times;
  int checked = 0;
  for (const char* day : {"2026-03-29", "2026-10-25", "2026-12-31"}) {
    for (int minute = 0; minute < 24 * 60; minute += 7) {
      char text[32];
      std::snprintf(text, sizeof text, "%s %02d:%02d:%02d", day, minute / 60, minute % 60, minute % 60);
      std::tm local{};
      ASSERT_NE(::strptime(text, "%Y-%m-%d %H:%M:%S", &local), nullptr);
      local.tm_isdst = -1;
      const std::time_t expected = std::mktime(&local);
      EXPECT_EQ(times.read(text), expected) << text;
      ++checked;
    }
  }
  EXPECT_GT(checked, 600);
  // Other forms are read as strptime reads them; nonsense gives nothing.
  std::tm local{};
  ::strptime("2026-3-2 9:15:00", "%Y-%m-%d %H:%M:%S", &local);
  local.tm_isdst = -1;
  EXPECT_EQ(times.read("2026-3-2 9:15:00"), std::mktime(&local));
  EXPECT_FALSE(times.read("2026-13-01 10:00:00"));
  EXPECT_FALSE(times.read("yesterday"));
  ::setenv("TZ", "UTC", 1);
  ::tzset();
}

}  // namespace
}  // namespace course
