#include "convert/decimal_digits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace convert {
namespace {

// The 14 digits and exponent of `value` rounded half up, from the C library's
// exact expansion (767 digits hold every double exactly).
std::string exact_reference(double value) {
  char exact[900];
  std::snprintf(exact, sizeof exact, "%.800e", value < 0 ? -value : value);
  std::string digits = std::string(1, exact[0]) + std::string(exact + 2, 13);
  int exponent = std::atoi(std::strchr(exact, 'e') + 1);
  long long whole = std::stoll(digits);
  if (exact[15] >= '5') ++whole;
  if (whole == 100000000000000LL) {
    whole /= 10;
    ++exponent;
  }
  return std::to_string(whole) + " " + std::to_string(exponent);
}

std::string digits_of(double value) {
  const DecimalDigits d = decimal_digits(value);
  return std::string(d.digits.begin(), d.digits.end()) + " " + std::to_string(d.exponent);
}

// Random bit patterns cover every exponent, so both the 128-bit path and the
// big-number path are checked digit for digit.
TEST(DecimalDigits, MatchTheExactExpansionOverAllExponents) {
  std::mt19937_64 generator(99);
  int checked = 0;
  while (checked < 20000) {
    const double value = std::bit_cast<double>(generator());
    if (!std::isfinite(value) || std::fabs(value) < 2.2250738585072014e-308) continue;
    ASSERT_EQ(digits_of(value), exact_reference(value)) << value;
    ++checked;
  }
}

TEST(DecimalDigits, RoundsTheFifteenthDigitHalfUp) {
  // 1234567890.03125 is exact in binary, a tie at the 15th digit.
  EXPECT_EQ(digits_of(1234567890.03125), "12345678900313 9");
  EXPECT_EQ(digits_of(9.99999999999995), "10000000000000 1");
  EXPECT_EQ(digits_of(9.9999999999999), "99999999999999 0");
}

TEST(DecimalDigits, NonFiniteAndTinyValues) {
  EXPECT_EQ(decimal_digits(-INFINITY).kind, DecimalDigits::Kind::negative_infinity);
  EXPECT_EQ(decimal_digits(NAN).kind, DecimalDigits::Kind::not_a_number);
  const DecimalDigits tiny = decimal_digits(-4.9e-324);
  EXPECT_EQ(std::string(tiny.digits.begin(), tiny.digits.end()), "00000000000000");
  EXPECT_FALSE(tiny.negative);
}

}  // namespace
}  // namespace convert
