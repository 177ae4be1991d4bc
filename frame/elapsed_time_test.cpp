/*
 * Checks the clock subtraction with a table of start and end times, comparing the numbers and the
 * formatted text, and then the end values that the borrows change. The times are passed in
 * directly, so no program or real clock is involved.
 */
#include "frame/elapsed_time.h"

#include <gtest/gtest.h>

namespace frame {
namespace {

struct ElapsedCase {
  platform::TimeOfDay start, end;
  std::int16_t hours, minutes, seconds;
  std::string_view text;
};

class ElapsedTimeTable : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(ElapsedTimeTable, BorrowsLikeAClockAndWrapsAtMidnight) {
  const ElapsedCase& c = GetParam();
  ElapsedTime times;
  values::Text elapsed_text(80);
  store_start_time(times, c.start);
  store_elapsed_time(times, c.end, elapsed_text);
  EXPECT_EQ(times.elapsed_hours, c.hours);
  EXPECT_EQ(times.elapsed_minutes, c.minutes);
  EXPECT_EQ(times.elapsed_seconds, c.seconds);
  EXPECT_EQ(elapsed_text.view(), c.text);
}

// The pair 23:59:59 and 00:00:01 borrows for seconds and minutes and also passes midnight. Equal
// times must give zero, not 24 hours.
INSTANTIATE_TEST_SUITE_P(
    Times, ElapsedTimeTable,
    ::testing::Values(ElapsedCase{{10, 59, 50}, {11, 0, 5}, 0, 0, 15, "00:00:15"},
                      ElapsedCase{{9, 15, 30}, {10, 45, 10}, 1, 29, 40, "01:29:40"},
                      ElapsedCase{{23, 50, 0}, {0, 10, 0}, 0, 20, 0, "00:20:00"},
                      ElapsedCase{{23, 59, 59}, {0, 0, 1}, 0, 0, 2, "00:00:02"},
                      ElapsedCase{{22, 0, 0}, {1, 30, 0}, 3, 30, 0, "03:30:00"},
                      ElapsedCase{{0, 0, 0}, {23, 59, 59}, 23, 59, 59, "23:59:59"},
                      ElapsedCase{{12, 0, 0}, {12, 0, 0}, 0, 0, 0, "00:00:00"}));

TEST(ElapsedTime, TheBorrowsLowerTheEndVariables) {
  ElapsedTime times;
  values::Text elapsed_text(80);
  store_start_time(times, {10, 59, 50});
  store_elapsed_time(times, {11, 0, 5}, elapsed_text);
  // The seconds borrow takes end_minutes from 0 to -1, which forces the borrow that lowers
  // end_hours.
  EXPECT_EQ(times.end_minutes, -1);
  EXPECT_EQ(times.end_hours, 10);
}

}  // namespace
}  // namespace frame
