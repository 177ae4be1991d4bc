#pragma once
// A small fixed-size unsigned big number, just enough to find the exact leading
// digits of a double whose magnitude lies far from 1 (up to about 2^1150).

#include <array>
#include <cstdint>

namespace convert {

class BigUnsigned {
 public:
  explicit BigUnsigned(std::uint64_t value);

  void multiply(std::uint32_t factor);
  void multiply_by_power_of_two(unsigned exponent);
  void multiply_by_power_of_ten(unsigned exponent);
  void subtract(const BigUnsigned& smaller);  // *this must not be below `smaller`
  int compare(const BigUnsigned& other) const;  // -1, 0 or 1

  // floor(numerator / denominator) when the quotient is below 2^63.
  static std::uint64_t quotient(BigUnsigned numerator, const BigUnsigned& denominator);

 private:
  static constexpr int capacity = 40;  // 1280 bits
  std::array<std::uint32_t, capacity> m_limbs{};
  int m_size = 0;  // limbs in use, the highest non-zero
};

}  // namespace convert
