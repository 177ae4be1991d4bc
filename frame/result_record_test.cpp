#include "frame/result_record.h"

#include <gtest/gtest.h>

namespace frame {
namespace {

TEST(RecordBytes, FourLinesEachEndedByLineFeedThenCarriageReturn) {
  FrameState state;
  state.exercise_name = "SERIES CIRCUITS ONE    ";
  state.elapsed_text = "00:12:05";
  std::string bytes = record_bytes(record_lines(state, 100));
  EXPECT_EQ(bytes,
            "SERIES CIRCUITS ONE    \x0A\x0D"
            "ELAPSED TIME = 00:12:05\x0A\x0D"
            "100.0\x0A\x0D"
            "printout\x0A\x0D");
}

TEST(RecordBytes, QuitWithoutACardOrElapsedTime) {
  FrameState state;
  EXPECT_EQ(record_bytes(record_lines(state, 333)),
            "\x0A\x0D" "ELAPSED TIME = \x0A\x0D" "333.0\x0A\x0D" "printout\x0A\x0D");
}

}  // namespace
}  // namespace frame
