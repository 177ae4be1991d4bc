/*
 * Checks which blocks yield a record and what its fields hold, then the trimming of names. Most
 * blocks are built by block_with, which puts the record behind 48 zero bytes, and read_record is
 * given that same offset. The refused blocks are a table run through one parameterized test.
 */
#include "course/record_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace course {
namespace {

// Serves both as the length of the filler before the record and as the position passed to
// read_record, so the two cannot drift apart.
constexpr std::size_t at = 48;

// A block with `bytes` at the record position and the menu's zeros around it.
std::string block_with(std::string_view bytes, std::size_t size = 512) {
  std::string block(at, '\0');
  block += bytes;
  // The block is only ever lengthened: a record that reaches past size is kept whole.
  if (block.size() < size) block.resize(size, '\0');
  return block;
}

TEST(ReadRecord, ReadsAllFourLinesWithTheirLineFeedCarriageReturnEndings) {
  // The fourth line must be there and be ended, though none of its text reaches the record.
  auto record = read_record(block_with("SERIES CIRCUITS ONE    \n\rELAPSED TIME = 00:04:12\n\r86.6\n\rprintout\n\r"), at);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->exercise_name, "SERIES CIRCUITS ONE    ");
  EXPECT_EQ(record->elapsed, "00:04:12");
  EXPECT_EQ(record->result_text, "86.6");
  EXPECT_DOUBLE_EQ(record->result, 86.6);
  EXPECT_EQ(record->outcome, Outcome::Completed);
}

TEST(ReadRecord, TakesCarriageReturnLineFeedAsWell) {
  auto record = read_record(block_with("OHMS LAW\r\nELAPSED TIME = 00:10:00\r\n50.0\r\nprintout\r\n"), at);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->exercise_name, "OHMS LAW");
  EXPECT_EQ(record->elapsed, "00:10:00");
  EXPECT_EQ(record->result_text, "50.0");
}

TEST(ReadRecord, TheAbandonMarkerIsAQuitWithAnEmptyElapsedTime) {
  // The second line is the bare prefix, blank included; without that last blank it would not match
  // and there would be no record.
  auto record = read_record(block_with("OHMS LAW\n\rELAPSED TIME = \n\r333.0\n\rprintout\n\r"), at);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->outcome, Outcome::Quit);
  EXPECT_EQ(record->elapsed, "");
}

TEST(ReadRecord, AnEmptyFirstLineIsStillARecord) {
  // The line feed stands right at the position, so the first line has length zero but still counts
  // as one of the four. A result of 0.0 is a completed exercise, since only 333 means quit.
  auto record = read_record(block_with("\n\rELAPSED TIME = \n\r0.0\n\rprintout\n\r"), at);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->exercise_name, "");
  EXPECT_EQ(record->outcome, Outcome::Completed);
}

TEST(ReadRecord, TheBytesBeforeThePositionDoNotCount) {
  // The filler is x instead of NUL here, so a reader that began too early would put it into the
  // name.
  std::string block = std::string(at, 'x') + "A\n\rELAPSED TIME = 00:00:01\n\r1.0\n\rprintout\n\r";
  auto record = read_record(block, at);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->exercise_name, "A");
}

struct NoRecordCase {
  const char* what;
  std::string block;
};

class NoRecord : public ::testing::TestWithParam<NoRecordCase> {};

// The case's description is printed on failure, as the block itself is hard to read.
TEST_P(NoRecord, GivesNothing) { EXPECT_FALSE(read_record(GetParam().block, at)) << GetParam().what; }

// The cases follow the order of the checks: first blocks with fewer than four ended lines, then a
// wrong second line, then a third that is no number. In "three lines, then zeros" the fourth line
// meets a NUL at once.
INSTANTIATE_TEST_SUITE_P(
    Blocks, NoRecord,
    ::testing::Values(
        NoRecordCase{"empty block", ""},
        NoRecordCase{"the menu's zeros", std::string(512, '\0')},
        NoRecordCase{"block ends before the position", std::string(20, '\0')},
        NoRecordCase{"cut in the third line",
                     std::string(at, '\0') + "OHMS LAW\n\rELAPSED TIME = 00:01:00\n\r5"},
        NoRecordCase{"three lines, then zeros",
                     block_with("OHMS LAW\n\rELAPSED TIME = 00:01:00\n\r5.0\n\r")},
        NoRecordCase{"no elapsed time line",
                     block_with("OHMS LAW\n\r00:01:00\n\r5.0\n\rprintout\n\r")},
        NoRecordCase{"result not a number",
                     block_with("OHMS LAW\n\rELAPSED TIME = 00:01:00\n\rgood\n\rprintout\n\r")}));

TEST(TrimmedName, DropsTrailingBlanksOnly) {
  EXPECT_EQ(trimmed_name("SERIES CIRCUITS ONE    "), "SERIES CIRCUITS ONE");
  EXPECT_EQ(trimmed_name("  X "), "  X");
  // With nothing but blanks there is no last character to keep, and the result is empty.
  EXPECT_EQ(trimmed_name("   "), "");
}

}  // namespace
}  // namespace course
