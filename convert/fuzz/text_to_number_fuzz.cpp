// Fuzzes gathering and the number reader. The first two bytes are the position;
// the rest is the text, held in a buffer of exactly its size so that a read past
// its end is caught by the address sanitizer.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "convert/fuzz/fuzz_check.h"
#include "convert/text_to_number.h"

namespace {

bool is_gathered(char c) { return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E'; }

// Checks the gathered characters first, then that the text_to functions agree with reading those
// same characters.
void check_text(std::string_view text, unsigned position) {
  const convert::GatheredNumber gathered = convert::gather_number_chars(text, position);
  fuzz_check(gathered.size <= convert::gather_capacity, "the gathering stays within 81 characters");
  const std::string_view chars = gathered.view();
  for (std::size_t i = 0; i < chars.size(); ++i) {
    // Testing i > 0 first keeps the look back at chars[i - 1] inside the view; 1E+5 passes, while
    // +5 fails because no exponent letter precedes its sign.
    const bool exponent_sign = (chars[i] == '+' || chars[i] == '-') && i > 0 &&
                               (chars[i - 1] == 'e' || chars[i - 1] == 'E');
    fuzz_check(is_gathered(chars[i]) || exponent_sign,
               "only digits, points, E and an exponent's sign are gathered");
  }

  const double value = convert::text_to_decimal(text, position);
  // Infinity passes here, as a large exponent such as 1E999 may give it.
  fuzz_check(!std::isnan(value) && value >= 0, "a typed text reads as a number of zero or more");
  fuzz_check(value == convert::read_number(gathered.view()).value, "the chain reads what it gathered");
  const std::int32_t whole = convert::text_to_long(text, position);
  fuzz_check(whole >= 0, "a typed text has no negative whole part");
  // The integer may be negative although the long is not: 40000 narrows to -25536.
  fuzz_check(convert::text_to_integer(text, position) == static_cast<std::int16_t>(whole),
             "the integer is the low half of the long");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Without the two position bytes, size - 2 would wrap to a huge length.
  if (size < 2) return 0;
  const unsigned position = data[0] | unsigned{data[1]} << 8;
  const std::size_t length = size - 2;
  const auto text = std::make_unique<char[]>(length);
  std::memcpy(text.get(), data + 2, length);
  const std::string_view view(text.get(), length);

  // The reader also gets the raw bytes, because a leading minus or the exponent letter D, which it
  // accepts, never survives gathering.
  const convert::ReadResult read = convert::read_number(view);
  fuzz_check(read.stop <= length, "the reader stops inside its input");
  fuzz_check(!std::isnan(read.value), "the reader never gives NaN");

  check_text(view, position);
  // A random 16-bit position often lies far past a short text, so a low one is tried too.
  check_text(view, 1);
  return 0;
}
