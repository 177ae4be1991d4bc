#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "convert/powers_of_ten.h"
#include "convert/text_to_number.h"

namespace convert {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_exponent_letter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// A times 10^t, with the reader's limits: beyond 10^308 the power is 10^312
// (infinity for any non-zero mantissa), and a deep fraction is first divided
// by 10^32 so that a long run of zeros after the point still reads.
double scale(double mantissa, std::int64_t t) {
  if (mantissa == 0.0) return 0.0;
  if (std::isinf(mantissa)) return mantissa;
  if (t >= 0) {
    const unsigned k = t > 308 ? largest_power_of_ten : static_cast<unsigned>(t);
    return mantissa * power_of_ten(k);
  }
  std::int64_t m = -t;
  double value = mantissa;
  if (m >= 308) {
    value /= 1e32;
    m -= 32;
  }
  if (m >= 308) m = largest_power_of_ten;
  return value / power_of_ten(static_cast<unsigned>(m));
}

}  // namespace

ReadResult read_number(std::string_view chars) {
  const std::size_t end = chars.size();
  std::size_t i = 0;
  const bool negative = end > 0 && chars[0] == '-';
  if (negative) ++i;

  double accumulator = 0.0;
  std::int64_t digit_count = 0;
  std::int64_t fraction_digits = 0;
  bool seen_point = false;
  for (; i < end; ++i) {
    const char c = chars[i];
    if (is_digit(c)) {
      accumulator = accumulator * 10.0 + (c - '0');
      ++digit_count;
      if (seen_point) ++fraction_digits;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
    } else {
      break;
    }
  }
  if (digit_count == 0) return {0.0, false, 0};

  std::int64_t exponent = 0;
  if (i < end && is_exponent_letter(chars[i])) {
    std::size_t j = i + 1;
    const bool exponent_negative = j < end && chars[j] == '-';
    if (j < end && (chars[j] == '-' || chars[j] == '+')) ++j;
    int exponent_digits = 0;
    for (; j < end && exponent_digits < 3 && is_digit(chars[j]); ++j, ++exponent_digits) {
      exponent = exponent * 10 + (chars[j] - '0');
    }
    // No digit after the letter: the digits read so far stand as a whole number.
    if (exponent_digits == 0) return {accumulator, false, j};
    if (exponent_negative) exponent = -exponent;
    i = j;
  }

  double value = scale(accumulator, exponent - fraction_digits);
  if (std::fabs(value) < DBL_MIN) value = 0.0;
  return {negative ? -value : value, true, i};
}

std::int32_t whole_part(double value) {
  constexpr double two_to_31 = 2147483648.0;
  if (std::isnan(value)) return 0;
  if (value >= two_to_31) return std::numeric_limits<std::int32_t>::max();
  if (value <= -two_to_31) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(std::floor(value));
}

}  // namespace convert
