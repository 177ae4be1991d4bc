// Writing a formatted number into a text at a position.

#include "convert/number_to_text.h"

namespace convert {
namespace {

// Limits where a number may be placed, not where it ends: 123 written at 79 makes the text 81
// characters long.
constexpr unsigned last_position = 79;

std::size_t text_end(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\0' || c == '\r' || c == '\n') return i;
  }
  return text.size();
}

// The conversion box's flag byte moves up one bit into the format word's flags.
std::uint16_t word_of(std::uint8_t digits, std::uint8_t cnv_flags) {
  // The shift is worked in int, and the cast back to a byte drops bit 7 of the original flags.
  return format_word(digits, static_cast<std::uint8_t>(cnv_flags << 1));
}

Alignment alignment_of(std::uint8_t cnv_flags) {
  return (cnv_flags & cnv_flag::right_align) != 0 ? Alignment::right : Alignment::left;
}

}  // namespace

// Overwrites in place rather than inserting, and lengthens the target when the number passes its
// end. An unusable position leaves the target untouched.
void write_number_at(std::string& target, unsigned position, std::string_view number, Alignment alignment) {
  if (position == 0 || position > last_position) return;
  std::size_t end = text_end(target);
  const std::size_t place = position - 1;
  // The gap up to the position is filled with blanks, and a terminator with all that followed it
  // is dropped: "ab\rxyz" at 5 becomes "ab" and two blanks.
  if (end < place) {
    target.resize(end);
    target.append(place - end, ' ');
    end = place;
  }
  std::size_t start = place;
  // The number ends just before the position; one too long for that starts at the first character
  // instead.
  if (alignment == Alignment::right) start = number.size() < place ? place - number.size() : 0;
  const std::size_t finish = start + number.size();
  if (finish > end) {
    // Past the end of the text: what followed its terminator is not part of it.
    target.resize(end);
    target.resize(finish);
  }
  // The target now reaches at least to finish, so this swaps equal lengths and leaves later
  // characters, a terminator included, where they were.
  target.replace(start, number.size(), number);
}

void decimal_to_text(double value, std::string& target, unsigned position, std::uint8_t digits,
                     std::uint8_t cnv_flags) {
  const NumberText text = format_decimal_text(value, word_of(digits, cnv_flags));
  write_number_at(target, position, text.view(), alignment_of(cnv_flags));
}

// Here digits is a minimum width, so 7 with 2 gives 07; decimal_to_text takes it as a number of
// decimals.
void integer_to_text(std::int16_t value, std::string& target, unsigned position, std::uint8_t digits,
                     std::uint8_t cnv_flags) {
  const NumberText text = format_whole_text(value, word_of(digits, cnv_flags));
  write_number_at(target, position, text.view(), alignment_of(cnv_flags));
}

void long_to_text(std::int32_t value, std::string& target, unsigned position, std::uint8_t digits,
                  std::uint8_t cnv_flags) {
  const NumberText text = format_whole_text(value, word_of(digits, cnv_flags));
  write_number_at(target, position, text.view(), alignment_of(cnv_flags));
}

}  // namespace convert
