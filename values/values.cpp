#include "values/values.h"

#include <algorithm>
#include <cmath>

#include "convert/bit_pattern.h"

namespace values {

namespace {

constexpr std::size_t compared_length = 79;

char fold_case(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool text_equal(std::string_view a, std::string_view b) {
  a = a.substr(0, std::min(a.size(), compared_length));
  b = b.substr(0, std::min(b.size(), compared_length));
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return fold_case(x) == fold_case(y); });
}

bool same_decimal(double a, double b) {
  return convert::bit_pattern(a) == convert::bit_pattern(b);
}

bool decimal_less(double a, double b) {
  // Zeros are ordered by their sign so that -0 < 0, in line with -0 and 0 being different
  // values; everything else is the ordinary order (NaN is below nothing and above nothing).
  if (a == 0.0 && b == 0.0) return std::signbit(a) && !std::signbit(b);
  return a < b;
}

}  // namespace values
