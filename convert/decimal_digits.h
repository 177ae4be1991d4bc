#pragma once
// A double as 14 significant decimal digits and a decimal exponent, the common
// first step of every decimal layout.

#include <array>

namespace convert {

struct DecimalDigits {
  enum class Kind { finite, positive_infinity, negative_infinity, not_a_number };
  Kind kind = Kind::finite;
  bool negative = false;
  int exponent = 0;  // K with 10^K <= |value| < 10^(K+1), after rounding
  std::array<char, 14> digits{};  // d1 to d14 as '0' to '9'
};

inline constexpr int significant_digits = 14;

// The first 15 significant digits of the exact value of `value` are taken, and
// the 15th rounds the 14th (5 and up rounds up, carrying leftwards; a carry out
// of d1 gives 1 followed by zeros and raises the exponent). Zero of either sign
// and values below the smallest normal double give fourteen zeros, exponent 0
// and no minus sign.
DecimalDigits decimal_digits(double value);

}  // namespace convert
