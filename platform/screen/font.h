#pragma once
// Bitmap fonts of the screen layer: the standard 8 x 8 cell font and the named fonts
// ("Helv Normal 16", "Tms Rmn Norm 8", ...), baked from free fonts into assets/fonts and
// compiled into the program's data.
//
// Characters are 8-bit PC characters (code page 437). The standard font has all 256 codes
// (0 and 32 are blank). A named font has codes 32..126 and those of 128..255 that its source
// face draws; for a code it lacks it stands in the glyph of '?', advance and all, so that a
// text never loses its place.
//
// Where a text goes: the pixel position of a named-font text names the TOP-LEFT corner of
// its line box, that is the top of the font's full height() and the left edge of the first
// glyph's advance box. In a named font the line box starts 1 pixel above the capitals: a text
// placed at y has its capitals from y + 1 down to the baseline, ascent() rows below y (accents
// over capitals and the tallest signs are cut at the top). Each glyph fills its advance box
// (advance(code) wide, height() high) and the next glyph starts where the box ends, so
// pixel(code, x, y) is all there is to draw a glyph.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "assets/assets.h"

namespace platform {

// One glyph's line box as bits, for drawing all its pixels after one look-up: pixel(x, y) for
// 0 <= x < advance() and 0 <= y < the font's height(), not checked (Font::pixel checks).
class GlyphBitmap {
 public:
  // The most pixels of a row that row_bits gives at once.
  static constexpr int row_chunk = 56;

  GlyphBitmap(const std::uint8_t* bits, std::uint32_t bit_offset, int advance)
      : m_bits(bits), m_bit_offset(bit_offset), m_advance(advance) {}
  int advance() const { return m_advance; }
  bool pixel(int x, int y) const {
    const std::uint32_t bit = m_bit_offset + static_cast<std::uint32_t>(y * m_advance + x);
    return (m_bits[bit / 8] >> (bit % 8)) & 1;
  }
  // Pixels x .. x + row_chunk - 1 of row y in one word, bit i for pixel x + i; the bits from the
  // advance on are 0. For 0 <= x < advance(), not checked. One unaligned read: the font's bits
  // are followed by 8 bytes of padding (assets.h).
  std::uint64_t row_bits(int x, int y) const {
    const std::uint32_t bit = m_bit_offset + static_cast<std::uint32_t>(y * m_advance + x);
    std::uint64_t word;
    std::memcpy(&word, m_bits + bit / 8, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = byte_swapped(word);
    word >>= bit % 8;
    const int count = m_advance - x < row_chunk ? m_advance - x : row_chunk;
    return word & ((std::uint64_t{1} << count) - 1);
  }
  // The same read for a run of rows: the index of pixel (x, y)'s bit, the next row's being
  // `advance()` further on, and the `count` pixels (1..row_chunk, not checked) from a bit index.
  std::uint32_t bit_index(int x, int y) const {
    return m_bit_offset + static_cast<std::uint32_t>(y * m_advance + x);
  }
  std::uint64_t bits_from(std::uint32_t bit, int count) const {
    std::uint64_t word;
    std::memcpy(&word, m_bits + bit / 8, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = byte_swapped(word);
    return (word >> (bit % 8)) & ((std::uint64_t{1} << count) - 1);
  }

 private:
  static std::uint64_t byte_swapped(std::uint64_t word) {
    std::uint64_t swapped = 0;
    for (int i = 0; i < 8; ++i, word >>= 8) swapped = (swapped << 8) | (word & 0xFF);
    return swapped;
  }
  const std::uint8_t* m_bits;
  std::uint32_t m_bit_offset;
  int m_advance;
};

class Font {
 public:
  explicit Font(const assets::FontData& data) : m_data(&data) {}

  std::string_view name() const;
  int height() const;  // line height in pixels (8 for the standard font)
  int ascent() const;  // pixels from the top of the line box to the baseline
  // Pen advance in pixels; for a code the font lacks, the advance of '?'.
  int advance(std::uint8_t code) const;
  // Glyph pixel at (x, y) of the line box; false outside 0 <= x < advance, 0 <= y < height.
  bool pixel(std::uint8_t code, int x, int y) const;
  // The glyph drawn for a code ('?' for a code the font lacks). Inline: text drawing looks up
  // every character's glyph.
  GlyphBitmap glyph(std::uint8_t code) const {
    const assets::GlyphData& glyph = m_data->glyphs[drawn_code(code)];
    return {m_data->bits, glyph.bit_offset, glyph.advance};
  }
  // The rows of the glyph drawn for a code that hold any set pixel: first..last (last < first
  // for a glyph with none), so that text drawing passes over a line box's blank rows. Found on a
  // glyph's first use and kept.
  struct InkRows {
    int first;
    int last;
  };
  InkRows ink_rows(std::uint8_t code) const {
    const std::uint8_t drawn = drawn_code(code);
    std::uint16_t packed = m_ink_rows[drawn];
    if (packed == 0) packed = find_ink_rows(drawn);
    return {(packed >> 8) - 1, (packed & 0xFF) - 1};
  }
  // Whether the font draws this code itself (rather than standing in '?').
  bool has_glyph(std::uint8_t code) const { return m_data->glyphs[code].advance != 0; }
  int text_width(std::string_view text) const;  // sum of the advances

 private:
  std::uint8_t drawn_code(std::uint8_t code) const {
    return has_glyph(code) ? code : static_cast<std::uint8_t>('?');
  }
  std::uint16_t find_ink_rows(std::uint8_t drawn) const;
  const assets::FontData* m_data;
  // Per drawn code: (first + 1) << 8 | (last + 1) of ink_rows, 0 until it is first asked for.
  mutable std::array<std::uint16_t, 256> m_ink_rows{};
};

const Font& standard_font();                   // the 8 x 8 PC font, all 256 codes
const Font* find_font(std::string_view name);  // named font by exact name, nullptr if unknown

}  // namespace platform
