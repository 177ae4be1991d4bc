#pragma once
// The 64 bits of a double as an unsigned integer. (std::bit_cast does the same, but the browser
// build's standard library does not have it yet.)
#include <cstdint>
#include <cstring>

namespace convert {

inline std::uint64_t bit_pattern(double value) {
  static_assert(sizeof(double) == sizeof(std::uint64_t));
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace convert
