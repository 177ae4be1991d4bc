#include "frame/command_line.h"

#include <gtest/gtest.h>

#include "frame/program.h"

namespace frame {
namespace {

struct TailCase {
  std::string_view raw;
  std::int32_t segment, offset, position;
  std::int16_t exercise;
  std::string_view quiet;
};

class CommandLineFields : public ::testing::TestWithParam<TailCase> {};

TEST_P(CommandLineFields, GiveTheFrameVariables) {
  const TailCase& c = GetParam();
  FrameState state;
  read_command_line(c.raw, state);
  EXPECT_EQ(state.result_segment, c.segment);
  EXPECT_EQ(state.result_offset, c.offset);
  EXPECT_EQ(state.write_position, c.position);
  EXPECT_EQ(state.exercise_number, c.exercise);
  EXPECT_EQ(state.quiet_mode.view(), c.quiet);
}

INSTANTIATE_TEST_SUITE_P(
    Tails, CommandLineFields,
    ::testing::Values(
        TailCase{"4096,128,0,3,Q", 4096, 128, 144, 3, "q"},
        TailCase{"4096, 128, 0, 3", 4096, 128, 144, 3, "a"},
        TailCase{"4096,128,0,3,quiet", 4096, 128, 144, 3, "q"},
        TailCase{"4096,128,0,3,QuIeT", 4096, 128, 144, 3, "q"},
        TailCase{"4096,128,0,3,loud", 4096, 128, 144, 3, "a"},
        TailCase{"   4096 128 0 7", 4096, 128, 144, 7, "a"},
        // Hyphens end fields and are skipped at the start of one, so no field is negative.
        TailCase{"4096-128--0- -5", 4096, 128, 144, 5, "a"},
        // Two commas in a row leave an empty field that reads as 0.
        TailCase{"4096,,0,3", 4096, 0, 16, 3, "a"},
        TailCase{"", 0, 0, 16, 0, "a"},
        TailCase{",,,,,", 0, 0, 16, 0, "a"},
        TailCase{"- - - -", 0, 0, 16, 0, "a"},
        TailCase{"abc,def,ghi,jkl,mno", 0, 0, 16, 0, "a"},
        // The low 16 bits of segment and offset; the exercise number keeps its low 16 bits.
        TailCase{"65537,65535,0,70000", 1, 65535, 65551, 4464, "a"},
        // A carriage return ends the tail.
        TailCase{"1,2,3,4\r,q", 1, 2, 18, 4, "a"}));

TEST(CommandTail, IsCutToSeventyNineCharactersAfterLeadingBlanks) {
  std::string raw = "   " + std::string(75, '1') + ",2,3,4,q";
  std::string tail = command_tail(raw);
  EXPECT_EQ(tail.size(), 79u);
  EXPECT_EQ(tail.substr(75), ",2,3");
  EXPECT_EQ(command_tail("  1,2   "), "1,2");
  EXPECT_EQ(command_tail("      "), "");
}

TEST(CommandTail, OverlongTailLosesItsLastFields) {
  FrameState state;
  read_command_line(std::string(200, '9') + ",1,2,3,q", state);
  EXPECT_EQ(state.command_fields.size(), 1u);
  EXPECT_EQ(state.exercise_number, 0);
  EXPECT_EQ(state.quiet_mode.view(), "a");
}

TEST(SplitFields, SkipsBlanksAndHyphensAtTheStartOfAField) {
  using Fields = std::vector<std::string>;
  EXPECT_EQ(split_fields("a, b,-c , d"), (Fields{"a", "b", "c", "", "d"}));
  EXPECT_EQ(split_fields("a b"), (Fields{"a", "b"}));
  EXPECT_EQ(split_fields(""), Fields{});
}

}  // namespace
}  // namespace frame
