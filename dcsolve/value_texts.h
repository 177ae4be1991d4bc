#pragma once
// The texts that show circuit values: each is formed from an empty text, the number written from
// position 1 by the number-to-text conversion, and the unit appended.
#include <cstdint>
#include <string_view>

#include "values/values.h"

namespace dcsolve {

// A whole number of ohms, volts or hertz: the digits with no padding, then the unit
// (1000 and the ohm sign, 75 and "V").
void write_whole_text(values::Text& target, double value, std::string_view unit);

// A decimal with `digits` digits after the point, cut and not rounded, then the unit
// (29.239766 with 3 digits and "ma" gives 29.239ma).
void write_decimal_text(values::Text& target, double value, std::uint8_t digits, std::string_view unit);

// A positive decimal with `significant` digits, cut and not rounded, then the unit
// (41.6437... with 4 digits gives 41.64, 1693.2... gives 1693).
void write_significant_text(values::Text& target, double value, int significant, std::string_view unit);

}  // namespace dcsolve
