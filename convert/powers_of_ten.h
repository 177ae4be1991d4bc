#pragma once
// Powers of ten for the number reader, formed from three small tables of
// correctly rounded doubles so that every reading scales the same way.

#include <array>
#include <cstdint>

namespace convert {

inline constexpr std::array<double, 8> powers_of_ten_ones = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
inline constexpr std::array<double, 8> powers_of_ten_eights = {1e0,  1e8,  1e16, 1e24,
                                                               1e32, 1e40, 1e48, 1e56};
inline constexpr std::array<double, 5> powers_of_ten_sixty_fours = {1e0, 1e64, 1e128, 1e192, 1e256};

// Largest power the reader asks for: exponents beyond 308 are replaced by 312.
inline constexpr unsigned largest_power_of_ten = 312;

// 10^k as 10^(k mod 8) * 10^(8 * ((k div 8) mod 8)) * 10^(64 * (k div 64)), each
// product rounded to nearest; 10^309 and up come out as infinity. k <= 312.
double power_of_ten(unsigned k);

}  // namespace convert
