#include "calculator/engine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "calculator/keys.h"

namespace calculator {
namespace {

// Presses the keys named in `keys` (labels separated by blanks, "ESC" for the event none) the
// way the key loop does, and returns what the display pass shows after the last one.
DisplayLines after(CalculatorState& s, std::string_view keys) {
  std::istringstream labels{std::string(keys)};
  std::string label;
  while (labels >> label) {
    const platform::EventRecord event =
        label == "ESC" ? platform::EventRecord::none() : key_event(label);
    if (label != "ESC") {
      EXPECT_NE(event, platform::EventRecord::none()) << label;
    }
    if (take_event(s, event)) {
      work_event(s);
      display_pass(s);
    }
  }
  return display_pass(s);
}

DisplayLines after(std::string_view keys) {
  CalculatorState s;
  return after(s, keys);
}

struct Case {
  std::string_view keys;
  std::string_view dec;   // the DEC. line, or the range message that stands in its place
  std::string_view last;  // the LAST line
};

class Calculations : public ::testing::TestWithParam<Case> {};

TEST_P(Calculations, ShowTheValueAndTheEntry) {
  const Case& c = GetParam();
  const DisplayLines lines = after(c.keys);
  EXPECT_EQ(lines.range_message.empty() ? lines.dec : lines.range_message, c.dec) << c.keys;
  EXPECT_EQ(lines.last, c.last) << c.keys;
}

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (char c : info.param.keys) {
    name += (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? c : '_';
  }
  return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(OperatorsCombineAtOnce, Calculations, ::testing::Values(
    Case{"5 + 3 =", "8", "3"},
    Case{"1 0 - 3 - 2 =", "5", "2"},
    // At "-" the total 10 minus the entry 3.
    Case{"1 0 + 3 - 2 =", "5", "2"},
    Case{"2 + 3 * 4 =", "24", "4"},
    // "=" after an operator takes the cleared entry as 0.
    Case{"5 * =", "0", ""},
    // "=" does not clear the entry: typing goes on after it.
    Case{"5 + 3 = 2", "32", "32"},
    // The second "+" adds a cleared entry of 0: the total stays 5.
    Case{"5 + + 1 =", "6", "1"},
    // A repeated "*" is dropped; taken twice it would have multiplied by a cleared 0.
    Case{"6 * * 2 =", "12", "2"},
    Case{"8 / 2 =", "4", "2"},
    Case{"8 / / 2 =", "4", "2"},
    // A running total of 0 is no total; a negative zero is one.
    Case{"0 - 5 -", "5", "5"},
    Case{"0 +/- - 5 -", "-5", "5"},
    Case{"5 + 3 = =", "8", "3"},
    Case{"5 + 3 CLR 2 =", "2", "2"}), case_name);

INSTANTIATE_TEST_SUITE_P(Entry, Calculations, ::testing::Values(
    Case{"3 +/- 5", "-35", "-35"},
    Case{"+/-", "0", "-"},
    Case{"3 +/- +/-", "3", "3"},
    // After a calculation the key brings back the last entry with its sign changed.
    Case{"5 + 3 = +/-", "-3", "-3"},
    Case{". . 5", "0.5", ".5"},
    Case{". ESC . 5", "0", "..5"},
    Case{"1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "OVER RANGE", "11111111111111111111"},
    Case{"5 CE", "5", ""},
    Case{"5 CE 6", "6", "6"},
    // A key after an operator starts a new entry whatever the key is.
    Case{"9 + SQR", "0", ""}), case_name);

INSTANTIATE_TEST_SUITE_P(FunctionKeys, Calculations, ::testing::Values(
    Case{"3 X^2", "9", "3"},
    Case{"1 6 SQR", "4", "16"},
    Case{"1 e^X", "2.718281828459", "1"},
    Case{"1 0 ln", "2.302585092994", "10"},
    Case{"4 1/X", "0.25", "4"},
    Case{"0 COS", "1", "0"},
    Case{"2 0 0 SIN", "-0.3420200873", "200"},
    Case{"3 0 SIN", "0.49999999226", "30"},
    Case{"1 8 0 COS", "-1", "180"},
    Case{"4 5 TAN", "0.9999999732", "45"},
    Case{"1 ATN", "45.000000767617", "1"},
    Case{"7 STO CLR RCL", "7", ""},
    // A function key leaves the entry: typing goes on after it.
    Case{"7 STO 2", "72", "72"},
    Case{"7 STO CLR 2 + RCL =", "9", ""}), case_name);

INSTANTIATE_TEST_SUITE_P(RangeMessages, Calculations, ::testing::Values(
    Case{"1 2 3 4 5 6 7 8 9 0 1 2 3 4", "OVER RANGE", "12345678901234"},
    Case{"0 . 0 0 0 0 0 0 0 0 0 0 0 0 0 1", "UNDER RANGE", "0.00000000000001"},
    Case{"1 2 3 4 5 6 7 8 9 0 1 2 3", "1234567890123", "1234567890123"},
    Case{"0 . 0 0 0 0 0 0 0 0 0 0 0 0 1", "0.0000000000001", "0.0000000000001"},
    Case{"4 +/- SQR", "UNDER RANGE", "-4"},
    Case{"0 1/X", "OVER RANGE", "0"},
    Case{"0 ln", "OVER RANGE", "0"},
    Case{"5 / 0 =", "OVER RANGE", "0"},
    Case{"0 / 0 =", "UNDER RANGE", "0"},
    Case{"0 +/-", "0", "-0"},
    // A value that is not a number stays until a key replaces it.
    Case{"4 +/- SQR SIN", "UNDER RANGE", "-4"},
    // The sine of infinity is not a number; its text "NaN" is not cut into a 0.
    Case{"0 1/X SIN", "UNDER RANGE", "0"},
    Case{"4 +/- SQR CLR", "0", ""}), case_name);

// A small value written out in full keeps to the DEC. box: its last digits are cut, the sign
// stays, and the SCI. line still shows every digit.
TEST(DisplayPass, LongSmallValueKeepsToItsBox) {
  const DisplayLines third = after("3 1/X * . 0 0 0 0 0 0 0 0 0 1 =");
  EXPECT_EQ(third.dec, "0.000000000033333333333");
  EXPECT_EQ(third.sci, "3.3333333333333E-011");
  EXPECT_EQ(after("3 +/- 1/X * . 0 0 0 0 0 0 0 0 0 1 =").dec, "-0.00000000003333333333");
}

TEST(DisplayPass, ScientificLineStaysUnderARangeMessage) {
  const DisplayLines over = after("1 2 3 4 5 6 7 8 9 0 1 2 3 4");
  EXPECT_EQ(over.range_message, "OVER RANGE");
  EXPECT_EQ(over.range_colour, 12);
  EXPECT_EQ(over.range_col, 19);
  EXPECT_EQ(over.dec, "");
  EXPECT_EQ(over.sci, "1.2345678901234E+013");

  const DisplayLines under = after("0 . 0 0 0 0 0 0 0 0 0 0 0 0 0 1");
  EXPECT_EQ(under.range_message, "UNDER RANGE");
  EXPECT_EQ(under.range_colour, 2);
  EXPECT_EQ(under.range_col, 18);
  EXPECT_EQ(under.sci, "1.E-014");

  const DisplayLines plain = after("2 5");
  EXPECT_EQ(plain.range_message, "");
  EXPECT_EQ(plain.dec, "25");
  EXPECT_EQ(plain.sci, "2.5E+001");
}

TEST(DisplayPass, LeavesNoRangeErrorBehind) {
  CalculatorState s;
  after(s, "0 1/X");
  EXPECT_EQ(s.range_error.view(), "");
  EXPECT_EQ(after(s, "CLR").dec, "0");
}

TEST(KeyLoop, OffEndsItAndChangesNothingElse) {
  CalculatorState s;
  after(s, "5 + 3");
  ASSERT_TRUE(take_event(s, key_event("OFF")));
  work_event(s);
  EXPECT_TRUE(off_pressed(s));
  EXPECT_EQ(s.display_value, 3);
  EXPECT_EQ(s.running_total, 5);

  CalculatorState fresh;
  ASSERT_TRUE(take_event(fresh, key_event("OFF")));
  EXPECT_TRUE(off_pressed(fresh));
}

TEST(KeyLoop, OnlyTheMultiplyDivideAndPointKeysDropRepeats) {
  CalculatorState s;
  for (std::string_view label : {"*", "/", "."}) {
    EXPECT_TRUE(take_event(s, key_event(label)));
    EXPECT_FALSE(take_event(s, key_event(label))) << label;
  }
  for (std::string_view label : {"5", "+", "-", "=", "SQR"}) {
    EXPECT_TRUE(take_event(s, key_event(label)));
    EXPECT_TRUE(take_event(s, key_event(label))) << label;
  }
}

TEST(ValueOf, ALeadingMinusNegatesTheRest) {
  EXPECT_EQ(value_of("-35"), -35);
  EXPECT_TRUE(std::signbit(value_of("-")));
  EXPECT_EQ(value_of("1.5"), 1.5);
  EXPECT_EQ(value_of(".."), 0);
}

}  // namespace
}  // namespace calculator
