#pragma once
// Number to text: every number the programs show or record is written here,
// driven by a 16-bit format word. Low byte: the digits setting D (values above
// 15 act as 15). High byte: the flags below.
//
// Decimals carry 14 significant digits at most. Natural layout drops trailing
// zeros (29.24, 8, 0.05, 0.66666666666667); fixed decimals (neither scientific
// nor natural) take the natural text and keep exactly D digits after the point,
// cutting surplus digits without rounding again (2/3 with D = 4 gives 0.6666)
// and padding with zeros; D = 0 drops the point. Scientific layout gives
// d1, a point, the other digits without trailing zeros, E, a sign and three
// exponent digits (100 gives 1.E+002). Infinity is +INF or -INF and NaN is NaN;
// negative zero and values below the smallest normal double are written as 0.
//
// Magnitudes of 10^14 and above, and below 10^-49, are written in the scientific
// layout in every layout, and then get no fixed decimals, currency or
// separators: a cut scientific text would show a wrong number. The formatted
// text is at most 65 characters.

#include <cstdint>
#include <string>
#include <string_view>

#include "convert/number_text.h"

namespace convert {

// Flags of the format word's high byte.
namespace flag {
constexpr std::uint8_t pixel = 0x01;        // number display: place at a pixel position
constexpr std::uint8_t right_align = 0x02;  // number display and text writing: end at the place
constexpr std::uint8_t thousands = 0x04;    // commas between groups of three digits
constexpr std::uint8_t currency = 0x08;     // dollar sign and two decimals
constexpr std::uint8_t scientific = 0x10;   // scientific layout (whole numbers: as a decimal)
constexpr std::uint8_t natural = 0x20;      // no fixed decimals (whole numbers: no zero padding)
}  // namespace flag

// Flags of the text-writing functions' own flag byte: the format word's flags
// shifted right by one (its bit 7 is lost on the way).
namespace cnv_flag {
constexpr std::uint8_t right_align = 0x01;
constexpr std::uint8_t thousands = 0x02;
constexpr std::uint8_t currency = 0x04;
constexpr std::uint8_t scientific = 0x08;
constexpr std::uint8_t natural = 0x10;
}  // namespace cnv_flag

constexpr std::uint16_t format_word(std::uint8_t digits, std::uint8_t flags) {
  return std::uint16_t(flags << 8 | digits);
}

// The formatted text of a decimal. Placement bits 0 and 1 are ignored here.
// With the currency flag D is 2 and a dollar sign goes in front (after a minus);
// with the thousands flag commas group the digits before the point.
std::string format_decimal(double value, std::uint16_t format_word);
NumberText format_decimal_text(double value, std::uint16_t format_word);

// The formatted text of an integer or long integer: a minus for negative
// values, then at least D digits padded with leading zeros (D = 0 and the
// natural flag mean at least 1). Currency puts a point before the last two
// digits, padding to three digits first (5 gives $0.05, 1250 gives $12.50).
// The scientific flag formats the value as a decimal.
std::string format_whole(std::int32_t value, std::uint16_t format_word);
NumberText format_whole_text(std::int32_t value, std::uint16_t format_word);

// A text value as the number display shows it: unchanged, at most 80
// characters, up to its first character with a code of 0Dh or below.
std::string format_text(std::string_view text);

// Writing a number into a text at 1-based position P (functions 4 to 6 of the
// conversion box). The digits setting and the flag byte F (cnv_flag) choose the
// layout. Nothing is written when P is 0 or 80 and above. The target's text ends
// at its first NUL, CR or LF (or its size); a text ending before P is extended
// with blanks up to P - 1. With right-align the number ends at P - 1, starting
// no earlier than position 1. The number overlays the target's characters, and
// the characters after it stay (0.5 over 12345678 gives 0.545678); a number
// running past the end extends the text, which then ends after the number.
// The string grows as needed; a caller with a fixed capacity cuts it.
void decimal_to_text(double value, std::string& target, unsigned position, std::uint8_t digits,
                     std::uint8_t cnv_flags);
void integer_to_text(std::int16_t value, std::string& target, unsigned position, std::uint8_t digits,
                     std::uint8_t cnv_flags);
void long_to_text(std::int32_t value, std::string& target, unsigned position, std::uint8_t digits,
                  std::uint8_t cnv_flags);

enum class Alignment { left, right };

// The placing rule of the three functions above, for any formatted text.
void write_number_at(std::string& target, unsigned position, std::string_view number, Alignment alignment);

}  // namespace convert
