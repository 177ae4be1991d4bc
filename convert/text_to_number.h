#pragma once
// Text to number: how a typed answer becomes a value.
//
// The chain has two stages. Gathering picks the number's characters out of a
// text: it starts at a 1-based position, skips any mix of dollar signs and
// blanks, then takes digits, full stops, e and E, passes over commas, and ends
// at any other character (a sign, a blank, another letter, NUL, CR, LF or the
// end of the text). The one sign it takes is an exponent's: a plus or minus
// right after an e or E that comes after a digit (1.5E-3, 1.E+002); a leading
// sign ends it, so no negative number can be typed. The number reader then
// turns the gathered characters into a decimal. A text that holds no number
// reads as 0 in every kind; no failure is reported to callers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace convert {

// What the number reader found. `ok` is false when no mantissa digit was read
// (value +0.0, stop 0) or when an exponent letter had no digit after it
// (value = the mantissa digits as a whole number, stop = where the exponent
// digit was expected: "1.5E" gives 15). Otherwise `stop` is the index of the
// first character that is not part of the number.
struct ReadResult {
  double value;
  bool ok;
  std::size_t stop;
};

// The number reader. Accepts an optional leading minus (no plus), digits with
// at most one full stop, then optionally E, e, D or d, an optional sign and one
// to three exponent digits (a fourth digit ends the reading). Reading ends at
// the first other character, at a NUL, or at chars.size(); it never looks
// further. Results too large become infinity; results below the smallest
// normal double become zero. A zero mantissa stays zero whatever the exponent,
// and a mantissa of more than 308 digits stays infinite: neither gives NaN.
ReadResult read_number(std::string_view chars);

// The largest whole number not above `value`, as a signed 32-bit integer:
// 7.9 gives 7, -7.1 gives -8. 2^31 and above (and +infinity) give 2147483647;
// -2^31 and below (and -infinity) give -2147483648; NaN gives 0.
std::int32_t whole_part(double value);

// Longest run the gathering keeps. A longer run is cut: the first 81 gathered
// characters are read and the rest of the text is ignored, as if the number
// had ended there. Text variables hold 80 characters, so a real text never
// reaches the cut.
inline constexpr std::size_t gather_capacity = 81;

// The gathered characters, kept in place so that a conversion allocates nothing.
struct GatheredNumber {
  std::array<char, gather_capacity> chars;  // only the first `size` are set
  std::size_t size = 0;
  std::string_view view() const { return {chars.data(), size}; }
};

// Gathering as described above. The text ends at its first NUL, CR or LF, or at
// text.size(). Position 0, positions of 80 and above, and positions past the
// end of the text gather nothing.
GatheredNumber gather_number_chars(std::string_view text, unsigned position);
std::string gather_number(std::string_view text, unsigned position);

// "TEXT TO DECIMAL": the number written in `text` at `position`; 0 when there
// is none. A signed exponent reads as written: 1.5E-3 gives 0.0015.
double text_to_decimal(std::string_view text, unsigned position = 1);

// TEXT TO INTEGER: the whole part of the number, kept to its low 16 bits with
// no further limiting (70000 gives 4464, 40000 gives -25536).
std::int16_t text_to_integer(std::string_view text, unsigned position = 1);

// TEXT TO LONG: the whole part of the number (3000000000 gives 2147483647).
std::int32_t text_to_long(std::string_view text, unsigned position = 1);

}  // namespace convert
