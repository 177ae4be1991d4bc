// Fuzzes the formatter and the writing at a position. Input: 8 bytes of a double,
// 4 of a long integer, then position (2), digits (1), flag byte (1), and the rest
// as the target text. Every meaningful format word is tried on each value: the 16
// sets of the layout flags (bits 2 to 5) with digits 0 to 16 (all above 15 act
// as 15), and the input's own word for the bits that change nothing.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "convert/fuzz/fuzz_check.h"
#include "convert/number_to_text.h"

namespace {

struct Input {
  double value = 0;
  std::int32_t whole = 0;
  unsigned position = 1;
  std::uint8_t digits = 0;
  std::uint8_t cnv_flags = 0;
  std::string target;
};

Input read_input(const std::uint8_t* data, std::size_t size) {
  std::uint8_t head[16] = {};
  std::memcpy(head, data, size < sizeof head ? size : sizeof head);
  Input input;
  std::memcpy(&input.value, head, 8);
  std::memcpy(&input.whole, head + 8, 4);
  input.position = head[12] | unsigned{head[13]} << 8;
  input.digits = head[14];
  input.cnv_flags = head[15];
  if (size > sizeof head) input.target.assign(reinterpret_cast<const char*>(data) + sizeof head, size - sizeof head);
  return input;
}

void check_every_format_word(const Input& input) {
  for (unsigned flags = 0; flags < 64; flags += 4) {
    for (unsigned digits = 0; digits <= 16; ++digits) {
      const auto word = convert::format_word(static_cast<std::uint8_t>(digits), static_cast<std::uint8_t>(flags));
      fuzz_check(convert::format_decimal_text(input.value, word).size() <= convert::longest_number_text,
                 "a formatted decimal fits in 65 characters");
      fuzz_check(convert::format_whole_text(input.whole, word).size() <= convert::longest_number_text,
                 "a formatted whole number fits in 65 characters");
    }
  }
  const auto raw = convert::format_word(input.digits, input.cnv_flags);
  fuzz_check(convert::format_decimal(input.value, raw).size() <= convert::longest_number_text,
             "a formatted decimal fits in 65 characters");
  fuzz_check(convert::format_whole(input.whole, raw).size() <= convert::longest_number_text,
             "a formatted whole number fits in 65 characters");
}

// The target grows by at most the blanks up to the position and the number.
void check_write(const Input& input) {
  std::string target = input.target;
  convert::decimal_to_text(input.value, target, input.position, input.digits, input.cnv_flags);
  const std::size_t limit = std::max<std::size_t>(input.target.size(), input.position) + convert::longest_number_text;
  fuzz_check(target.size() <= limit, "writing a decimal adds at most its text");
  if (input.position == 0 || input.position >= 80) fuzz_check(target == input.target, "a bad position writes nothing");

  target = input.target;
  convert::integer_to_text(static_cast<std::int16_t>(input.whole), target, input.position, input.digits,
                           input.cnv_flags);
  fuzz_check(target.size() <= limit, "writing an integer adds at most its text");
  target = input.target;
  convert::long_to_text(input.whole, target, input.position, input.digits, input.cnv_flags);
  fuzz_check(target.size() <= limit, "writing a long integer adds at most its text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Input input = read_input(data, size);
  check_every_format_word(input);
  check_write(input);
  return 0;
}
