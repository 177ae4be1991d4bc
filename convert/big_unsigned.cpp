/*
 * Unsigned integers of limited size for exact arithmetic, held as 32-bit limbs with the lowest
 * first. The size counts the limbs in use: zero has none, and the top limb must not be zero,
 * because compare looks at sizes first. Limbs above the size must stay zero, since add reads them
 * when the other number is longer. Growth past the capacity is caught by require.
 */
#include "convert/big_unsigned.h"

#include "convert/contract.h"

namespace convert {

BigUnsigned::BigUnsigned(std::uint64_t value) {
  while (value != 0) {
    m_limbs[m_size++] = static_cast<std::uint32_t>(value);
    value >>= 32;
  }
}

void BigUnsigned::multiply(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (int i = 0; i < m_size; ++i) {
    // Cannot overflow: the largest limb times the largest factor plus the largest carry still fits
    // 64 bits.
    const std::uint64_t product = std::uint64_t{m_limbs[i]} * factor + carry;
    m_limbs[i] = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) {
    require(m_size < capacity, "convert::BigUnsigned::multiply: overflow");
    m_limbs[m_size++] = static_cast<std::uint32_t>(carry);
  }
  if (factor == 0) m_size = 0;
}

void BigUnsigned::multiply_by_power_of_two(unsigned exponent) {
  if (m_size == 0) return;
  const int whole_limbs = static_cast<int>(exponent / 32);
  const unsigned bits = exponent % 32;
  // Asks for one spare limb even when no bits spill into it; the trim below drops it if it stays
  // zero.
  require(m_size + whole_limbs + 1 <= capacity, "convert::BigUnsigned::multiply_by_power_of_two: overflow");
  std::array<std::uint32_t, capacity> shifted{};
  for (int i = 0; i < m_size; ++i) {
    // Shifting 0x80000000 by 37 moves it one whole limb and 5 bits, giving limbs 0, 0 and 0x10.
    const std::uint64_t wide = std::uint64_t{m_limbs[i]} << bits;
    shifted[i + whole_limbs] |= static_cast<std::uint32_t>(wide);
    shifted[i + whole_limbs + 1] |= static_cast<std::uint32_t>(wide >> 32);
  }
  m_limbs = shifted;
  m_size += whole_limbs + 1;
  while (m_size > 0 && m_limbs[m_size - 1] == 0) --m_size;
}

void BigUnsigned::multiply_by_power_of_ten(unsigned exponent) {
  // 10^9 is the largest power of ten that fits a limb; an exponent of 20 multiplies by it twice,
  // then by 100.
  for (; exponent >= 9; exponent -= 9) multiply(1'000'000'000u);
  std::uint32_t rest = 1;
  for (; exponent > 0; --exponent) rest *= 10;
  multiply(rest);
}

void BigUnsigned::subtract(const BigUnsigned& smaller) {
  std::int64_t borrow = 0;
  for (int i = 0; i < m_size; ++i) {
    std::int64_t difference = std::int64_t{m_limbs[i]} - borrow;
    if (i < smaller.m_size) difference -= smaller.m_limbs[i];
    borrow = difference < 0 ? 1 : 0;
    // A negative difference borrows 2^32 from the next limb: 0 - 1 leaves 0xFFFFFFFF and a borrow
    // of 1.
    m_limbs[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
  }
  require(borrow == 0, "convert::BigUnsigned::subtract: result below zero");
  while (m_size > 0 && m_limbs[m_size - 1] == 0) --m_size;
}

int BigUnsigned::compare(const BigUnsigned& other) const {
  if (m_size != other.m_size) return m_size < other.m_size ? -1 : 1;
  for (int i = m_size - 1; i >= 0; --i) {
    if (m_limbs[i] != other.m_limbs[i]) return m_limbs[i] < other.m_limbs[i] ? -1 : 1;
  }
  return 0;
}

void BigUnsigned::multiply_wide(std::uint64_t factor) {
  // Copied before this number changes, as both halves of the factor multiply the same value.
  BigUnsigned high = *this;
  high.multiply(static_cast<std::uint32_t>(factor >> 32));
  high.multiply_by_power_of_two(32);
  multiply(static_cast<std::uint32_t>(factor));
  add(high);
}

void BigUnsigned::add(const BigUnsigned& other) {
  const int size = m_size > other.m_size ? m_size : other.m_size;
  std::uint64_t carry = 0;
  for (int i = 0; i < size; ++i) {
    const std::uint64_t sum = std::uint64_t{m_limbs[i]} + (i < other.m_size ? other.m_limbs[i] : 0) + carry;
    m_limbs[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> 32;
  }
  m_size = size;
  if (carry != 0) {
    require(m_size < capacity, "convert::BigUnsigned::add: overflow");
    m_limbs[m_size++] = static_cast<std::uint32_t>(carry);
  }
}

// Corrects the estimate to the rounded-down quotient, keeping product equal to result times
// denominator. For 17 / 5, an estimate of 5 steps down from 25 to 15 and gives 3; an estimate of 1
// climbs to the same. Each unit of error costs a step, so the estimate should be close.
std::uint64_t BigUnsigned::quotient(const BigUnsigned& numerator, const BigUnsigned& denominator,
                                    std::uint64_t estimate) {
  require(denominator.m_size > 0, "convert::BigUnsigned::quotient: division by zero");
  std::uint64_t result = estimate;
  BigUnsigned product = denominator;
  product.multiply_wide(result);
  while (product.compare(numerator) > 0) {
    product.subtract(denominator);
    --result;
  }
  for (;;) {
    BigUnsigned next = product;
    next.add(denominator);
    if (next.compare(numerator) > 0) return result;
    product = next;
    ++result;
  }
}

}  // namespace convert
