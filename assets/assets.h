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
  // Followed by 8 zero bytes, so that a glyph's row can be read as one 64-bit word.
  const std::uint8_t* bits;
};

// A stretch of one picture row that is drawn: cells x .. x + length - 1, all in the current
// colour, all in one fixed colour, or in fixed colours of more than one (copied from the cells as
// they stand). Transparent cells are in no run.
struct PictureRun {
  std::uint16_t x;
  std::uint16_t length;
  std::int8_t kind;  // run_current, run_fixed, or the one colour 0..15 of every cell
};
inline constexpr std::int8_t run_current = -2;
inline constexpr std::int8_t run_fixed = -3;

// Cells row by row from the top-left: -1 transparent, -2 the current colour, 0..15 a fixed
// palette colour. The same cells as runs: row y's are runs[row_runs[y]] up to runs[row_runs[y + 1]].
struct PictureData {
  std::string_view name;
  int width;
  int height;
  const std::int8_t* cells;
  const PictureRun* runs;
  const std::uint32_t* row_runs;  // height + 1 entries
};

// Sorted by name.
std::span<const FontData> fonts();
std::span<const PictureData> pictures();

}  // namespace assets
