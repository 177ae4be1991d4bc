/*
 * Pins down the exact text that numbers turn into and how that text lands inside an existing
 * string. Tables of value, format word and expected text drive one parameterised test for decimals
 * and one for whole numbers; a third table drives writes at a position. Single tests add text
 * copying, the shift from conversion flags to format flags, and the length limit. The cases share
 * no state, so each can be changed alone.
 */
#include "convert/number_to_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace convert {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

struct DecimalCase {
  double value;
  // A plain number such as 4 is a digit count with no flags; format_word joins a count and flags
  // into the same kind of word.
  std::uint16_t word;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DecimalCase; without it a case would be listed as raw bytes.
void PrintTo(const DecimalCase& c, std::ostream* out) { *out << '"' << c.expected << '"'; }

class FormatDecimalTable : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(FormatDecimalTable, WritesTheLayout) {
  const DecimalCase& c = GetParam();
  EXPECT_EQ(format_decimal(c.value, c.word), c.expected) << "value " << c.value << " word " << c.word;
}

constexpr std::uint16_t natural = format_word(0, flag::natural);
constexpr std::uint16_t scientific = format_word(0, flag::scientific);

// Fourteen significant digits are kept, and the layout follows the rounded value: 9.99999999999999
// becomes 10, while 99999999999999.5 becomes 10^14, whose 15 whole digits are too many, so it
// turns scientific. 12345678901234 just fits and keeps a bare full stop. Negative zero loses its
// sign, and the subnormal 1e-320 gives 0.
INSTANTIATE_TEST_SUITE_P(
    Natural, FormatDecimalTable,
    ::testing::Values(DecimalCase{29.24, natural, "29.24"}, DecimalCase{8, natural, "8"},
                      DecimalCase{0, natural, "0"}, DecimalCase{-0.0, natural, "0"}, DecimalCase{-0.5, natural, "-0.5"},
                      DecimalCase{0.05, natural, "0.05"}, DecimalCase{0.1, natural, "0.1"},
                      DecimalCase{0.099, natural, "0.099"}, DecimalCase{100, natural, "100"},
                      DecimalCase{1e-13, natural, "0.0000000000001"}, DecimalCase{2.0 / 3, natural, "0.66666666666667"},
                      DecimalCase{9.99999999999999, natural, "10"}, DecimalCase{99999999999999.5, natural, "1.E+014"},
                      DecimalCase{12345678901234.0, natural, "12345678901234."},
                      DecimalCase{1234567890123.4, natural, "1234567890123.4"},
                      DecimalCase{1.23e-50, natural, "1.23E-050"}, DecimalCase{1e300, natural, "1.E+300"},
                      DecimalCase{1e-320, natural, "0"}, DecimalCase{inf, natural, "+INF"},
                      DecimalCase{-inf, natural, "-INF"},
                      DecimalCase{std::numeric_limits<double>::quiet_NaN(), natural, "NaN"},
                      DecimalCase{1234567.5, format_word(0, flag::natural | flag::thousands), "1,234,567.5"}));

// A mantissa without decimals keeps its full stop, and the exponent has a sign and three digits.
// In the last case the scientific flag overrides the digit count, currency and thousands.
INSTANTIATE_TEST_SUITE_P(
    Scientific, FormatDecimalTable,
    ::testing::Values(DecimalCase{1234.5, scientific, "1.2345E+003"}, DecimalCase{100, scientific, "1.E+002"},
                      DecimalCase{-0.000123, scientific, "-1.23E-004"}, DecimalCase{0, scientific, "0.E+000"},
                      DecimalCase{1.7976931348623157e308, scientific, "1.7976931348623E+308"},
                      DecimalCase{2.2250738585072014e-308, scientific, "2.2250738585072E-308"},
                      DecimalCase{1234.5, format_word(3, flag::scientific | flag::currency | flag::thousands),
                                  "1.2345E+003"}));

// Decimals are cut, not rounded: 2/3 with 4 gives 0.6666. Rounding to 14 significant digits still
// comes first, hence the 7 before the final 0 in the case with 200, whose count is held to 15.
// Currency gives two decimals even with a count of 0, natural wins over currency, and 1e20 turns
// scientific despite its count of 2.
INSTANTIATE_TEST_SUITE_P(
    FixedDecimals, FormatDecimalTable,
    ::testing::Values(DecimalCase{2.0 / 3, 4, "0.6666"}, DecimalCase{29.24, 3, "29.240"}, DecimalCase{7.9, 0, "7"},
                      DecimalCase{1.0 / 3, 5, "0.33333"}, DecimalCase{100, 2, "100.00"}, DecimalCase{100, 0, "100"},
                      DecimalCase{0.5, 255, "0.500000000000000"}, DecimalCase{2.0 / 3, 200, "0.666666666666670"},
                      DecimalCase{inf, 2, "+INF.00"}, DecimalCase{inf, 0, "+INF"},
                      DecimalCase{1e20, 2, "1.E+020"},
                      DecimalCase{12.5, format_word(0, flag::currency), "$12.50"},
                      DecimalCase{-1234, format_word(0, flag::currency | flag::thousands), "-$1,234.00"},
                      DecimalCase{1234567.5, format_word(1, flag::thousands), "1,234,567.5"},
                      DecimalCase{123.456, format_word(1, flag::thousands), "123.4"},
                      DecimalCase{12.5, format_word(3, flag::currency | flag::natural), "12.5"}));

struct WholeCase {
  std::int32_t value;
  std::uint16_t word;
  const char* expected;
};

void PrintTo(const WholeCase& c, std::ostream* out) { *out << '"' << c.expected << '"'; }

class FormatWholeTable : public ::testing::TestWithParam<WholeCase> {};

TEST_P(FormatWholeTable, WritesTheDigits) {
  const WholeCase& c = GetParam();
  EXPECT_EQ(format_whole(c.value, c.word), c.expected) << "value " << c.value << " word " << c.word;
}

// The count is a minimum width filled with zeros, held to 15, and the sign stands outside it: -7
// with 3 gives -007. Under the currency flag the value counts hundredths, so 5 gives $0.05. The
// lowest value is written as a subtraction because 2147483648 does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FormatWholeTable,
    ::testing::Values(WholeCase{5, 2, "05"}, WholeCase{1000, 0, "1000"}, WholeCase{-7, 0, "-7"},
                      WholeCase{-7, 3, "-007"}, WholeCase{5, format_word(9, flag::natural), "5"},
                      WholeCase{1, 99, "000000000000001"}, WholeCase{-2147483647 - 1, 0, "-2147483648"},
                      WholeCase{1250, format_word(0, flag::currency), "$12.50"},
                      WholeCase{5, format_word(0, flag::currency), "$0.05"},
                      WholeCase{-123456, format_word(0, flag::currency | flag::thousands), "-$1,234.56"},
                      WholeCase{1234567, format_word(0, flag::thousands), "1,234,567"},
                      WholeCase{100, format_word(0, flag::scientific), "1.E+002"}));

TEST(FormatDecimal, SmallestNaturalExponentWritesAllItsZeros) {
  // The first nonzero digit is the 49th decimal, after 48 zeros; one power lower, 1.23e-50 in the
  // Natural table turns scientific.
  EXPECT_EQ(format_decimal(1.23e-49, natural), "0." + std::string(48, '0') + "123");
}

TEST(FormatText, CopiesUpToAControlCharacter) {
  EXPECT_EQ(format_text("12.5\r9"), "12.5");
  // The literals are split because \x0eb would be read as a single hex escape. 0x0E is copied but
  // 0x0C ends the text, so not every control character stops the copy.
  EXPECT_EQ(format_text("a\x0e" "b\x0c"), "a\x0e" "b");
  EXPECT_EQ(format_text(std::string(100, 'x')).size(), 80u);
}

struct WriteCase {
  std::string before;
  // Counted from 1: a left-aligned number starts here, a right-aligned one ends just before it.
  unsigned position;
  std::uint8_t cnv_flags;
  std::string after;
};

void PrintTo(const WriteCase& c, std::ostream* out) {
  *out << "at " << c.position << (c.cnv_flags != 0 ? " right-aligned" : "");
}

class DecimalToTextTable : public ::testing::TestWithParam<WriteCase> {};

TEST_P(DecimalToTextTable, WritesAtThePosition) {
  const WriteCase& c = GetParam();
  std::string target = c.before;
  // With a count of 0 the number is exactly three characters, so differences between cases come
  // from the target, position and alignment alone.
  decimal_to_text(123, target, c.position, 0, c.cnv_flags);
  EXPECT_EQ(target, c.after) << "before \"" << c.before << "\" at " << c.position;
}

// Right-aligned at 5, the number fills columns 2 to 4; at 2 there is room for one character, so it
// starts at column 1 and runs on over the position. A write that passes a CR drops what followed
// it, while one that ends before the CR keeps it. Positions 0 and 80 and above change nothing.
INSTANTIATE_TEST_SUITE_P(
    Overlays, DecimalToTextTable,
    ::testing::Values(WriteCase{"", 1, 0, "123"}, WriteCase{"", 5, 0, "    123"},
                      WriteCase{"", 5, cnv_flag::right_align, " 123"},
                      WriteCase{"abcdefg", 5, cnv_flag::right_align, "a123efg"},
                      WriteCase{"abcdefg", 2, cnv_flag::right_align, "123defg"},
                      WriteCase{"abcdefg", 3, 0, "ab123fg"}, WriteCase{"abcdefg", 6, 0, "abcde123"},
                      WriteCase{"ab\rxyz", 5, 0, "ab  123"}, WriteCase{"abcdef\r\n", 2, 0, "a123ef\r\n"},
                      WriteCase{"abc", 0, 0, "abc"}, WriteCase{"abc", 80, 0, "abc"}, WriteCase{"abc", 65535, 0, "abc"},
                      WriteCase{"", 79, 0, std::string(78, ' ') + "123"}));

TEST(DecimalToText, OverlaysWithoutATerminator) {
  std::string target = "12345678";
  decimal_to_text(0.5, target, 1, 1, 0);
  // Just three characters are replaced, so the old 45678 stays directly behind the new number.
  EXPECT_EQ(target, "0.545678");
}

TEST(DecimalToText, FlagByteMovesUpOneBit) {
  std::string target;
  // The 16 characters end at column 17, just before position 18, which leaves one blank in front.
  // The count of 1 has no effect under the natural flag.
  decimal_to_text(1.0 / 3, target, 18, 1, cnv_flag::natural | cnv_flag::right_align);
  EXPECT_EQ(target, " 0.33333333333333");
  target.clear();
  decimal_to_text(1234.5, target, 1, 1, cnv_flag::scientific | 0x80);  // bit 7 is lost
  EXPECT_EQ(target, "1.2345E+003");
  target.clear();
  decimal_to_text(1234.5, target, 1, 1, cnv_flag::currency | cnv_flag::thousands);
  EXPECT_EQ(target, "$1,234.50");
}

TEST(IntegerToText, PadsToTheDigitsSetting) {
  std::string target;
  integer_to_text(7, target, 1, 2, 0);
  EXPECT_EQ(target, "07");
  target = "99999";
  // The 14 characters overwrite all five old ones and lengthen the target.
  long_to_text(-2147483647 - 1, target, 1, 0, cnv_flag::thousands);
  EXPECT_EQ(target, "-2,147,483,648");
}

TEST(FormatDecimal, EveryTextFitsInSixtyFiveCharacters) {
  const double values[] = {-1.2345678901234e-49, -1.2345678901234e13, -99999999999999.4, -inf,
                           -1.2345678901234e308, std::numeric_limits<double>::denorm_min(), -0.0};
  for (double value : values) {
    // Steps of 4 leave bits 0 and 1 clear and run through all 16 settings of bits 2 to 5.
    for (unsigned flags = 0; flags < 64; flags += 4) {
      for (unsigned digits = 0; digits < 256; digits += 15) {
        const auto word = format_word(static_cast<std::uint8_t>(digits), static_cast<std::uint8_t>(flags));
        EXPECT_LE(format_decimal(value, word).size(), longest_number_text) << value << " word " << word;
        EXPECT_LE(format_whole(static_cast<std::int32_t>(-2147483647 - 1), word).size(), longest_number_text);
      }
    }
  }
  // The limit is reached exactly: a sign, "0.", 48 zeros and 14 digits make 1 + 2 + 48 + 14 = 65.
  EXPECT_EQ(format_decimal(-1.2345678901234e-49, natural).size(), longest_number_text);
}

}  // namespace
}  // namespace convert
