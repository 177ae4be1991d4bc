// The natural and the scientific text of a number, read back, give the number to 14 significant
// digits.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "convert/number_to_text.h"
#include "convert/text_to_number.h"

namespace convert {
namespace {

// The value rounded to 14 significant digits, ties away from zero, from the C
// library's exact expansion (767 digits hold every double exactly).
double rounded_to_14_digits(double value) {
  char exact[900];
  std::snprintf(exact, sizeof exact, "%.800e", value);
  std::string digits = std::string(1, exact[0]) + std::string(exact + 2, 13);
  const int exponent = std::atoi(std::strchr(exact, 'e') + 1);
  long long whole = std::stoll(digits);
  if (exact[15] >= '5') ++whole;
  const std::string text = std::to_string(whole) + "e" + std::to_string(exponent - 13);
  return std::strtod(text.c_str(), nullptr);
}

double natural_read_back(double value) {
  return text_to_decimal(format_decimal(value, format_word(0, flag::natural)));
}

double units_in_last_place(double read, double expected) {
  return std::fabs(read - expected) / (std::nextafter(expected, INFINITY) - expected);
}

// From 10^-9 up the reader divides 14 exact digits by an exact power of ten, so the
// reading is the correctly rounded double.
TEST(RoundTrip, NaturalTextReadsBackAsTheRoundedValue) {
  std::mt19937_64 generator(20240601);
  std::uniform_real_distribution<double> exponent(-9, 13);
  for (int i = 0; i < 100000; ++i) {
    const double value = std::pow(10.0, exponent(generator));
    ASSERT_EQ(natural_read_back(value), rounded_to_14_digits(value))
        << "value " << value << " text " << format_decimal(value, format_word(0, flag::natural));
  }
}

// The calculator's SCI. line (1.2345E+003, 1.23E-004) read back as a typed answer: the
// exponent's sign counts.
TEST(RoundTrip, ScientificTextReadsBackAsTheRoundedValue) {
  std::mt19937_64 generator(1008);
  std::uniform_real_distribution<double> exponent(-9, 13);
  for (int i = 0; i < 50000; ++i) {
    const double value = std::pow(10.0, exponent(generator));
    const std::string text = format_decimal(value, format_word(0, flag::scientific));
    ASSERT_LE(units_in_last_place(text_to_decimal(text), rounded_to_14_digits(value)), 1.0)
        << "value " << value << " text " << text;
  }
}

// Below 10^-9 the reader's power of ten is itself a rounded product, and the
// reading may be a unit or two in the last place off.
TEST(RoundTrip, SmallValuesReadBackWithinTwoUnitsInTheLastPlace) {
  std::mt19937_64 generator(7);
  std::uniform_real_distribution<double> exponent(-13, -9);
  for (int i = 0; i < 50000; ++i) {
    const double value = std::pow(10.0, exponent(generator));
    ASSERT_LE(units_in_last_place(natural_read_back(value), rounded_to_14_digits(value)), 2.0) << value;
  }
}

}  // namespace
}  // namespace convert
