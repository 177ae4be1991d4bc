#pragma once
// The fonts and pictures of assets/, turned into constant tables at build time by
// tools/embed_assets (see assets/README.md for the text formats they come from).
// Nothing is parsed at program start: the tables below are ready-made binary data.

#include <cstdint>
#include <span>
#include <string_view>

namespace assets {

// The name of the 8 x 8 cell font among fonts(); every other font is a named font.
inline constexpr std::string_view standard_font_name = "Standard 8x8";

// One glyph: its pen advance in pixels (0: the font has no glyph for this code) and the
// index of its first bit in FontData::bits. A glyph's bits are its line box, row by row from
// the top, `advance` bits a row; bit i is (bits[i / 8] >> (i % 8)) & 1.
struct GlyphData {
  std::uint16_t advance;
  std::uint32_t bit_offset;
};

struct FontData {
  std::string_view name;
  int height;  // line box height in pixels
  int ascent;  // from the top of the line box to the baseline
  const GlyphData* glyphs;  // 256 entries, indexed by PC character code
  const std::uint8_t* bits;
};

// Cells row by row from the top-left: -1 transparent, -2 the current colour, 0..15 a fixed
// palette colour.
struct PictureData {
  std::string_view name;
  int width;
  int height;
  const std::int8_t* cells;
};

// Sorted by name.
std::span<const FontData> fonts();
std::span<const PictureData> pictures();

}  // namespace assets
