/*
 * Pins down how text becomes a number, both end to end and in its separate steps. One step gathers
 * the usable characters from a 1-based position, another reads a value from a character range and
 * reports success and where it stopped, and a last one turns a decimal into a bounded whole
 * number. Tables of text and expected value cover the ordinary cases, and single tests cover
 * positions, length limits, overflow and odd bytes. Most comparisons are exact, so a change in
 * rounding fails here as surely as a change in parsing.
 */
#include "convert/text_to_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace convert {
namespace {

// Case names show control characters as \xNN so that test lists stay one line each.
void print_text(const char* text, std::ostream* out) {
  *out << '"';
  for (const char* c = text; *c != '\0'; ++c) {
    // Plain char may be signed; without the cast a byte such as 0xE9 would be negative and index
    // before the start of the hex digits. A carriage return (13) prints as \x0D.
    const auto byte = static_cast<unsigned char>(*c);
    if (byte < 0x20 || byte >= 0x7F) {
      const char* hex = "0123456789ABCDEF";
      *out << "\\x" << hex[byte >> 4] << hex[byte & 15];
    } else {
      *out << *c;
    }
  }
  *out << '"';
}

struct DecimalCase {
  const char* text;
  double expected;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// DecimalCase.
void PrintTo(const DecimalCase& c, std::ostream* out) { print_text(c.text, out); }

class TextToDecimalTable : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(TextToDecimalTable, ReadsTheNumberAtPositionOne) {
  const DecimalCase& c = GetParam();
  EXPECT_EQ(text_to_decimal(c.text), c.expected) << "text: \"" << c.text << '"';
}

// Dollar signs, commas and leading blanks drop out, so "$ 1,250" is read as 1250 and "0,5" as 05,
// which is 5. A blank after a digit ends the number: "1, 5" gives 1. A second point ends it too,
// and so does a carriage return.
INSTANTIATE_TEST_SUITE_P(
    Gathering, TextToDecimalTable,
    ::testing::Values(DecimalCase{"12.5", 12.5}, DecimalCase{"$ 1,250", 1250}, DecimalCase{" $$ $7", 7},
                      DecimalCase{"0,5", 5}, DecimalCase{",5", 5}, DecimalCase{"1, 5", 1},
                      DecimalCase{".5", 0.5}, DecimalCase{"5.", 5}, DecimalCase{"1.2.3", 1.2},
                      DecimalCase{"..5", 0}, DecimalCase{"12 V", 12}, DecimalCase{"1.2k", 1.2},
                      DecimalCase{"-5", 0}, DecimalCase{"+5", 0}, DecimalCase{"", 0}, DecimalCase{"ABC", 0},
                      DecimalCase{"29.24", 29.24}, DecimalCase{"0.0292", 0.0292}, DecimalCase{"3105", 3105},
                      DecimalCase{"12\r34", 12}, DecimalCase{"\r12", 0}, DecimalCase{"7\n", 7}));

// At most three exponent digits count: "1E0005" is read as 1E000, hence 1. The comma in "1,5E-3"
// is dropped before reading, which makes it 15E-3, or 0.015.
INSTANTIATE_TEST_SUITE_P(
    Exponents, TextToDecimalTable,
    ::testing::Values(DecimalCase{"2.2E3", 2200}, DecimalCase{"1.2e3", 1200}, DecimalCase{"E5", 0},
                      DecimalCase{"12e5e3", 1200000}, DecimalCase{"1E0005", 1},
                      DecimalCase{"0E999", 0}, DecimalCase{"0.0000000000001", 1e-13},
                      // The sign right after the letter belongs to the exponent; the
                      // calculator's SCI. line (1.E+002, 1.008E+004) reads back as shown.
                      DecimalCase{"1.5E-3", 0.0015}, DecimalCase{"1.008e+04", 10080},
                      DecimalCase{"1.E+002", 100}, DecimalCase{"1.23E-004", 0.000123},
                      DecimalCase{"1,5E-3", 0.015}, DecimalCase{"2E-3 V", 0.002},
                      // Any other sign still ends the number: before a digit, after the
                      // exponent's digits, a second sign, a sign after a blank.
                      DecimalCase{"E-5", 0}, DecimalCase{".E-5", 0}, DecimalCase{"5-3", 5},
                      DecimalCase{"2E3-1", 2000}, DecimalCase{"1E -3", 1}, DecimalCase{"12e5e-3", 1200000},
                      // An exponent letter without digits: the reader's failure leaves the
                      // mantissa digits as a whole number.
                      DecimalCase{"1.5E--3", 15}, DecimalCase{"1.5E-", 15}, DecimalCase{"1.5E", 15},
                      DecimalCase{"2E", 2}));

TEST(TextToDecimal, ExponentAbove308IsInfinity) {
  EXPECT_EQ(text_to_decimal("1E309"), std::numeric_limits<double>::infinity());
  // The exponent alone is in range here; the mantissa carries the value to 1E310, past the largest
  // double.
  EXPECT_EQ(text_to_decimal("1000E307"), std::numeric_limits<double>::infinity());
}

TEST(TextToDecimal, PositionsOutsideTheTextReadZero) {
  EXPECT_EQ(text_to_decimal("12", 3), 0);
  EXPECT_EQ(text_to_decimal("12", 0), 0);
  // The text is long enough, yet position 80 reads zero; the last check below shows that 79 still
  // reads.
  EXPECT_EQ(text_to_decimal(std::string(100, '7'), 80), 0);
  EXPECT_EQ(text_to_decimal(std::string(100, '7'), 65535), 0);
  EXPECT_EQ(text_to_decimal("AB12\r", 3), 12);
  EXPECT_EQ(text_to_decimal("A\rB12", 4), 0);  // the text ends before the position
  EXPECT_EQ(text_to_decimal(std::string(79, ' ') + "9", 79), 9);
}

TEST(GatherNumber, KeepsOnlyTheTakenCharacters) {
  EXPECT_EQ(gather_number("$ 1,2,3.4e5-6", 1), "123.4e5");
  EXPECT_EQ(gather_number("1.5E-3", 1), "1.5E-3");
  EXPECT_EQ(gather_number("E-5", 1), "E");  // no digit before the letter: the sign ends it
  EXPECT_EQ(gather_number("12D3", 1), "12");  // D is the reader's, not the gathering's
}

TEST(GatherNumber, CutsAnOverlongRunAt81Characters) {
  const std::string digits(120, '1');
  EXPECT_EQ(gather_number(digits, 1), std::string(81, '1'));
  // The limit counts kept characters, not scanned ones: the 60 dropped commas use up none of the
  // 81.
  EXPECT_EQ(gather_number(std::string(60, ',') + digits, 1).size(), 81u);
  EXPECT_DOUBLE_EQ(text_to_decimal(digits), 1.1111111111111111e80);
}

TEST(TextToDecimal, ReadsAnyByteWithoutFault) {
  for (int b = 0; b < 256; ++b) {
    // The braces choose the initializer-list constructor, so the string has two characters even
    // when the first is a zero byte.
    const std::string text{static_cast<char>(b), '5'};
    const double value = text_to_decimal(text);
    // The largest result is 95, from '9' before the '5'. A NaN would fail as well, since both
    // comparisons are then false.
    EXPECT_TRUE(value >= 0 && value <= 95) << "byte " << b;
  }
}

struct WholeCase {
  const char* text;
  std::int16_t integer;
  std::int32_t whole;
};

void PrintTo(const WholeCase& c, std::ostream* out) { print_text(c.text, out); }

class TextToWholeTable : public ::testing::TestWithParam<WholeCase> {};

TEST_P(TextToWholeTable, TakesTheWholePart) {
  const WholeCase& c = GetParam();
  EXPECT_EQ(text_to_integer(c.text), c.integer) << c.text;
  EXPECT_EQ(text_to_long(c.text), c.whole) << c.text;
}

// The 16-bit result equals the low 16 bits of the 32-bit one: 70000 - 65536 = 4464 and 40000 -
// 65536 = -25536. Values too large clamp to 2147483647 first, whose low bits are all ones, hence
// -1.
INSTANTIATE_TEST_SUITE_P(
    Wrapping, TextToWholeTable,
    ::testing::Values(WholeCase{"9.99", 9, 9}, WholeCase{"70000", 4464, 70000},
                      WholeCase{"40000", -25536, 40000}, WholeCase{"3000000000", -1, 2147483647},
                      WholeCase{"1E309", -1, 2147483647}, WholeCase{"", 0, 0}, WholeCase{"1.5E", 15, 15}));

TEST(WholePart, FloorsAndClamps) {
  EXPECT_EQ(whole_part(7.9), 7);
  EXPECT_EQ(whole_part(-7.1), -8);
  EXPECT_EQ(whole_part(-0.0), 0);
  EXPECT_EQ(whole_part(2147483647.5), 2147483647);
  EXPECT_EQ(whole_part(2147483648.0), 2147483647);
  // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int, so
  // negating that literal would give a wider type.
  EXPECT_EQ(whole_part(-2147483648.0), -2147483647 - 1);
  EXPECT_EQ(whole_part(-2147483647.5), -2147483647 - 1);
  EXPECT_EQ(whole_part(-std::numeric_limits<double>::infinity()), -2147483647 - 1);
  // NaN needs its own answer, because converting it to an integer type is undefined in C++.
  EXPECT_EQ(whole_part(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(ReadNumber, ReportsSuccessAndStop) {
  struct Case {
    const char* chars;
    double value;
    bool ok;
    std::size_t stop;
  };
  // The stop is the index of the first character not used: 5 for "-12.5x", where the x stands. A
  // leading minus is accepted here but a leading plus is not, and d serves as an exponent letter.
  // A failed read can still carry a value, as "1.5E-" does with 15.
  const Case cases[] = {
      {"-12.5x", -12.5, true, 5}, {"+5", 0, false, 0},   {"12e5e3", 1200000, true, 4},
      {"1E0005", 1, true, 5},     {"1.5E-", 15, false, 5}, {"3d2", 300, true, 3},
      {"2.5E+1", 25, true, 6},    {".", 0, false, 0},    {"-", 0, false, 0},
  };
  for (const Case& c : cases) {
    const ReadResult result = read_number(c.chars);
    EXPECT_EQ(result.value, c.value) << c.chars;
    EXPECT_EQ(result.ok, c.ok) << c.chars;
    EXPECT_EQ(result.stop, c.stop) << c.chars;
  }
}

TEST(ReadNumber, StopsAtTheEndOfItsView) {
  const std::string buffer = "123456";
  // The view ends in the middle of the digits with no terminator, so reading on past its length
  // would give 123456.
  EXPECT_EQ(read_number(std::string_view(buffer.data(), 3)).value, 123);
  EXPECT_EQ(read_number(std::string_view(buffer.data(), 0)).ok, false);
}

TEST(ReadNumber, ScalingLimits) {
  EXPECT_DOUBLE_EQ(read_number("1E-307").value, 1e-307);
  EXPECT_EQ(read_number("1E-308").value, 0);  // below the smallest normal double
  EXPECT_EQ(read_number("1E-320").value, 0);  // would be subnormal
  // Scaling by 10^-308 or beyond divides by 10^32 first, so a long mantissa with a deep
  // exponent still reads.
  EXPECT_NEAR(read_number("1" + std::string(300, '0') + "E-310").value, 1e-10, 1e-22);
  EXPECT_EQ(read_number("0." + std::string(400, '0') + "1").value, 0);
  EXPECT_EQ(read_number("1" + std::string(400, '0')).value, std::numeric_limits<double>::infinity());
  // The mantissa overflows to infinity before the exponent is applied, and scaling down cannot
  // bring it back.
  EXPECT_EQ(read_number("1" + std::string(400, '0') + "E-999").value, std::numeric_limits<double>::infinity());
  // Multiplying zero by an overflowed power of ten would give NaN.
  EXPECT_FALSE(std::isnan(read_number("0E999").value));
}

}  // namespace
}  // namespace convert
