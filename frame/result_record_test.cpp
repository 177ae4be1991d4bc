/*
 * Checks the record's exact bytes and its placement in the segment through the pure functions
 * alone, so no Program, block file or output is needed.
 */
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

// A fresh state has no name and no elapsed time, yet all four lines must stay, empty or not. 333
// is the result run_sequence records when the window is closed.
TEST(RecordBytes, QuitWithoutACardOrElapsedTime) {
  FrameState state;
  EXPECT_EQ(record_bytes(record_lines(state, 333)),
            "\x0A\x0D" "ELAPSED TIME = \x0A\x0D" "333.0\x0A\x0D" "printout\x0A\x0D");
}

TEST(SegmentPieces, TheWritePositionWrapsAtSixteenBits) {
  struct Case {
    std::int32_t write_position;
    std::size_t length;
    std::vector<std::pair<std::size_t, std::size_t>> pieces;  // offset, length
  };
  // The last two cases straddle the limit: 65476 + 60 is exactly 65536, while 65477 leaves room
  // for 59 bytes and sends one to offset 0.
  const Case cases[] = {
      {144, 60, {{144, 60}}},                 // offset 128: the usual block
      {65530 + 16, 60, {{10, 60}}},           // the block's offset + 16 wraps as a whole
      {65535, 60, {{65535, 1}, {0, 59}}},     // the record itself runs past the segment's end
      {65476, 60, {{65476, 60}}},             // ends on the segment's last byte
      {65477, 60, {{65477, 59}, {0, 1}}},
  };
  const std::string bytes(60, 'x');
  for (const Case& c : cases) {
    std::vector<std::pair<std::size_t, std::size_t>> got;
    for (const SegmentPiece& piece : segment_pieces(c.write_position, bytes)) {
      // Pairs can be compared and printed by EXPECT_EQ; SegmentPiece defines no equality.
      got.emplace_back(piece.offset, piece.bytes.size());
    }
    EXPECT_EQ(got, c.pieces) << "write position " << c.write_position;
  }
}

}  // namespace
}  // namespace frame
