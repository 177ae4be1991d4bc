#pragma once
// The steps that shape a formatted number, shared by the decimal and whole paths.

#include "convert/decimal_digits.h"
#include "convert/number_text.h"

namespace convert {

// Exponents the natural layout writes in full; the others are scientific.
inline constexpr int lowest_natural_exponent = -49;
inline constexpr int highest_natural_exponent = 13;

bool needs_scientific(const DecimalDigits& digits);

// +INF, -INF or NaN for those kinds, else the scientific or natural layout.
NumberText scientific_layout(const DecimalDigits& digits);
NumberText natural_layout(const DecimalDigits& digits);

// Keep exactly `decimals` digits after the point: cut, or pad with zeros;
// 0 drops the point. A text without a point gets one first.
void apply_fixed_decimals(NumberText& text, unsigned decimals);

// A dollar sign in front (after a leading minus); a point before the last two
// characters unless one is already there.
void apply_currency(NumberText& text);

// Commas between groups of three in the run of digits before the point.
void apply_thousands(NumberText& text);

}  // namespace convert
