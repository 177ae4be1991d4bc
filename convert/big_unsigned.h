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
  void multiply_wide(std::uint64_t factor);
  void add(const BigUnsigned& other);
  void subtract(const BigUnsigned& smaller);  // *this must not be below `smaller`
  int compare(const BigUnsigned& other) const;  // -1, 0 or 1

  // floor(numerator / denominator), starting from an estimate that is off by a
  // few units at most (each unit off costs one more step).
  static std::uint64_t quotient(const BigUnsigned& numerator, const BigUnsigned& denominator,
                                std::uint64_t estimate);

 private:
  static constexpr int capacity = 40;  // 1280 bits
  std::array<std::uint32_t, capacity> m_limbs{};
  int m_size = 0;  // limbs in use, the highest non-zero
};

}  // namespace convert
