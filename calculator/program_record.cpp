/*
 * Assembles the program record as a fixed-size byte array, writing words, texts and the icon at
 * set offsets. It starts from all zeros, and the helpers depend on that: texts are copied without
 * a terminator, and the icon only sets bits. Whatever no step writes stays zero. The icon's shape
 * is checked at compile time, so a badly drawn row stops the build.
 */
#include "calculator/program_record.h"

#include <algorithm>
#include <string_view>

namespace calculator {

namespace {

namespace field = platform::program_record;

constexpr std::string_view title = "Calculator and Calendar ";  // 24 characters and a NUL
constexpr std::string_view internal_name = "ZUMEX2";
constexpr std::string_view description = "THE CALCULATOR GUTS";
constexpr std::uint16_t code_segment = 0x0680;  // three times, as the desktop expects

// The icon, 32 by 28 pixels: '.' lets the desktop show through, '#' is dark, 'o' is light. It
// is stored as two planes of 28 rows of 4 bytes, the leftmost pixel in the highest bit: first
// the mask (1 where the desktop shows through), then the picture (1 where a pixel is dark).
constexpr std::array<std::string_view, 28> icon_art{{
    "................................",
    "....########################....",
    "...#oooooooooooooooooooooooo#...",
    "...#o######################o#...",
    "...#o#oooooooooooooooooooo#o#...",
    "...#o#oooooooooooo##o##o#o#o#...",
    "...#o#ooooooooooooo#o#o#o#o#o#..",
    "...#o#oooooooooooo##o##o#o#o#...",
    "...#o######################o#...",
    "...#oooooooooooooooooooooooo#...",
    "...#o###o###o###o###o######o#...",
    "...#o###o###o###o###o######o#...",
    "...#oooooooooooooooooooooooo#...",
    "...#o###o###o###o###o######o#...",
    "...#o###o###o###o###o######o#...",
    "...#oooooooooooooooooooooooo#...",
    "...#o###o###o###o###o######o#...",
    "...#o###o###o###o###o######o#...",
    "...#oooooooooooooooooooooooo#...",
    "...#o#######o###o###o######o#...",
    "...#o#######o###o###o######o#...",
    "...#oooooooooooooooooooooooo#...",
    "...#o###o###o###o###o######o#...",
    "...#o###o###o###o###o######o#...",
    "...#oooooooooooooooooooooooo#...",
    "....########################....",
    "................................",
    "................................",
}};

constexpr std::size_t icon_width = 32;
constexpr std::size_t icon_row_bytes = icon_width / 8;
// Two planes of 28 rows by 4 bytes make 224 bytes, which must fill the icon field exactly.
static_assert(2 * icon_art.size() * icon_row_bytes == field::icon_size);
// A short row would make put_icon read past its end, and a stray character would be drawn as
// light.
static_assert([] {
  for (std::string_view row : icon_art) {
    if (row.size() != icon_width || row.find_first_not_of(".#o") != std::string_view::npos) return false;
  }
  return true;
}(), "every icon row is 32 pixels of '.', '#' and 'o'");

// Stores the low byte first: 0x0680 becomes 80 06.
void put_word(ProgramRecord& record, std::size_t offset, std::uint16_t word) {
  record[offset] = static_cast<std::uint8_t>(word & 0xFF);
  record[offset + 1] = static_cast<std::uint8_t>(word >> 8);
}

// Copies the characters alone, with no terminator and no length check. The caller picks a text
// that fits its field; the NUL after it is a zero already in the record.
void put_text(ProgramRecord& record, std::size_t offset, std::string_view text) {
  std::copy(text.begin(), text.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Sets one bit per pixel in at most one plane: '.' in the mask, '#' in the picture, 'o' in
// neither. The bits are ORed in, so the icon's bytes must be zero beforehand.
void put_icon(ProgramRecord& record) {
  const std::size_t plane = icon_art.size() * icon_row_bytes;
  for (std::size_t row = 0; row < icon_art.size(); ++row) {
    for (std::size_t x = 0; x < icon_width; ++x) {
      const char pixel = icon_art[row][x];
      // For the '#' at row 1, x 4, the byte is 4 past the icon's start and the bit is 0x08. Adding
      // the plane size of 112 moves it to the picture, at 116.
      const std::size_t byte = field::icon_offset + row * icon_row_bytes + x / 8;
      const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
      if (pixel == '.') record[byte] |= bit;
      if (pixel == '#') record[byte + plane] |= bit;
    }
  }
}

}  // namespace

ProgramRecord program_record() {
  ProgramRecord record{};
  // The length is passed along with the pointer, so a zero byte inside the signature would not cut
  // the copy short.
  put_text(record, 0, {reinterpret_cast<const char*>(field::signature.data()), field::signature.size()});
  put_word(record, 0x004, 0x0001);
  put_text(record, field::title_offset, title);
  put_word(record, field::length_offset, field::length);
  put_word(record, 0x021, 0x0000);
  // The three words lie side by side, at 0, 2 and 4 bytes from the field's start.
  for (std::size_t i = 0; i < 3; ++i) put_word(record, field::segments_offset + 2 * i, code_segment);
  put_word(record, 0x029, 0x0000);
  put_text(record, field::name_offset, internal_name);
  put_text(record, field::description_offset, description);
  put_icon(record);
  constexpr std::array<std::uint8_t, 6> first_group{0x06, 0x00, 0x24, 0x01, 0x24, 0x01};
  constexpr std::array<std::uint8_t, 6> second_group{0x06, 0x00, 0x00, 0x01, 0x00, 0xFF};
  std::copy(first_group.begin(), first_group.end(), record.begin() + field::tail_offset);
  std::copy(second_group.begin(), second_group.end(), record.begin() + 0x13D);
  return record;
}

}  // namespace calculator
