#include "convert/decimal_digits.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "convert/big_unsigned.h"
#include "convert/bit_pattern.h"

namespace convert {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t ten_to_14 = 100'000'000'000'000ull;
constexpr std::uint64_t ten_to_15 = 1'000'000'000'000'000ull;
constexpr int fast_scale_limit = 27;  // 5^27 still fits in 64 bits

constexpr std::array<std::uint64_t, fast_scale_limit + 1> powers_of_five = [] {
  std::array<std::uint64_t, fast_scale_limit + 1> table{};
  table[0] = 1;
  for (std::size_t i = 1; i < table.size(); ++i) table[i] = table[i - 1] * 5;
  return table;
}();

// Powers of ten in long double for the estimate of the far path: 10^k as
// 10^(k mod 32) * 10^(32 * (k div 32)), for k up to 351.
constexpr std::array<long double, 32> estimate_ones = {
    1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L,
    1e8L, 1e9L, 1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L,
    1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L,
    1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
constexpr std::array<long double, 11> estimate_thirty_twos = {1e0L, 1e32L, 1e64L, 1e96L, 1e128L, 1e160L, 1e192L, 1e224L, 1e256L, 1e288L, 1e320L};

long double estimate_power_of_ten(int k) {
  return estimate_ones[static_cast<std::size_t>(k % 32)] * estimate_thirty_twos[static_cast<std::size_t>(k / 32)];
}

// floor(mantissa * 2^binary_exponent / 10^decimal_shift), exactly. The common
// magnitudes take 128-bit arithmetic; the rest a big number.
std::uint64_t scaled_floor(std::uint64_t mantissa, int binary_exponent, int decimal_shift) {
  if (decimal_shift <= 0 && -decimal_shift <= fast_scale_limit) {
    const int five_count = -decimal_shift;
    const int shift = -binary_exponent - five_count;  // 10^t = 5^t * 2^t
    if (shift > 0 && shift < 128) {
      const Wide product = Wide{mantissa} * powers_of_five[five_count];
      return static_cast<std::uint64_t>(product >> shift);
    }
  }
  // The long double estimate is within 0.005 of the exact quotient (a 64-bit
  // mantissa and three rounded steps). Away from a whole number its floor is
  // exact; near one, big numbers decide.
  const long double scaled = std::ldexp(static_cast<long double>(mantissa), binary_exponent);
  const long double estimate = decimal_shift >= 0 ? scaled / estimate_power_of_ten(decimal_shift)
                                                  : scaled * estimate_power_of_ten(-decimal_shift);
  if constexpr (std::numeric_limits<long double>::digits >= 64) {
    const long double fraction = estimate - std::floor(estimate);
    if (fraction > 0.05L && fraction < 0.95L) return static_cast<std::uint64_t>(estimate);
  }

  BigUnsigned numerator(mantissa);
  BigUnsigned denominator(1);
  if (binary_exponent > 0) numerator.multiply_by_power_of_two(static_cast<unsigned>(binary_exponent));
  if (binary_exponent < 0) denominator.multiply_by_power_of_two(static_cast<unsigned>(-binary_exponent));
  if (decimal_shift < 0) numerator.multiply_by_power_of_ten(static_cast<unsigned>(-decimal_shift));
  if (decimal_shift > 0) denominator.multiply_by_power_of_ten(static_cast<unsigned>(decimal_shift));
  const auto start = estimate >= 1.0L ? static_cast<std::uint64_t>(estimate) - 1 : 0;
  return BigUnsigned::quotient(numerator, denominator, start);
}

}  // namespace

DecimalDigits decimal_digits(double value) {
  DecimalDigits result;
  if (std::isnan(value)) {
    result.kind = DecimalDigits::Kind::not_a_number;
    return result;
  }
  if (std::isinf(value)) {
    result.kind = value < 0 ? DecimalDigits::Kind::negative_infinity : DecimalDigits::Kind::positive_infinity;
    return result;
  }
  result.digits.fill('0');
  if (std::fabs(value) < DBL_MIN) return result;

  result.negative = value < 0;
  const std::uint64_t bits = bit_pattern(value);
  const int biased_exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int binary_exponent = biased_exponent - 1075;  // |value| = mantissa * 2^binary_exponent

  // 10^K <= |value| < 10^(K+1); the estimate from the binary exponent is at
  // most one too small, and the 15-digit quotient shows which it is.
  int k = static_cast<int>(std::floor((biased_exponent - 1023) * 0.30102999566398120));
  std::uint64_t first_15 = scaled_floor(mantissa, binary_exponent, k - 14);
  while (first_15 >= ten_to_15) {
    first_15 /= 10;
    ++k;
  }
  while (first_15 < ten_to_14) {
    --k;
    first_15 = scaled_floor(mantissa, binary_exponent, k - 14);
  }

  std::uint64_t first_14 = first_15 / 10 + (first_15 % 10 >= 5 ? 1 : 0);
  if (first_14 == ten_to_14) {
    first_14 /= 10;
    ++k;
  }
  result.exponent = k;
  for (int i = significant_digits - 1; i >= 0; --i) {
    result.digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + first_14 % 10);
    first_14 /= 10;
  }
  return result;
}

}  // namespace convert
