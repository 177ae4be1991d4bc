#include "platform/screen/font.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "assets/assets.h"

namespace platform {

namespace {

// The fonts never change while a program runs, so one table built on first use serves all.
const std::vector<Font>& all_fonts() {
  static const std::vector<Font> fonts = [] {
    std::vector<Font> made;
    for (const assets::FontData& data : assets::fonts()) made.emplace_back(data);
    return made;
  }();
  return fonts;
}

}  // namespace

std::string_view Font::name() const { return m_data->name; }

int Font::height() const { return m_data->height; }

int Font::ascent() const { return m_data->ascent; }

int Font::advance(std::uint8_t code) const { return m_data->glyphs[drawn_code(code)].advance; }

bool Font::pixel(std::uint8_t code, int x, int y) const {
  const GlyphBitmap bitmap = glyph(code);
  if (x < 0 || y < 0 || x >= bitmap.advance() || y >= m_data->height) return false;
  return bitmap.pixel(x, y);
}

// A font's line box is at most a few dozen rows, so first + 1 and last + 1 each fit a byte; a
// font taller than that (none is) would keep every row.
std::uint16_t Font::find_ink_rows(std::uint8_t drawn) const {
  const GlyphBitmap bitmap = glyph(drawn);
  int first = height();
  int last = -1;
  if (height() > 254) {
    first = 0;
    last = height() - 1;
  }
  for (int y = 0; y < height() && height() <= 254; ++y) {
    bool ink = false;
    for (int x = 0; x < bitmap.advance() && !ink; x += GlyphBitmap::row_chunk) {
      ink = bitmap.row_bits(x, y) != 0;
    }
    if (ink) {
      first = std::min(first, y);
      last = y;
    }
  }
  if (last < first) {
    // No ink: an empty range that still fits the bytes.
    first = 1;
    last = 0;
  }
  const auto packed = static_cast<std::uint16_t>((first + 1) << 8 | (last + 1));
  m_ink_rows[drawn] = packed;
  return packed;
}

int Font::text_width(std::string_view text) const {
  int width = 0;
  for (const char c : text) width += advance(static_cast<std::uint8_t>(c));
  return width;
}

const Font& standard_font() {
  static const Font* const font = find_font(assets::standard_font_name);
  if (font == nullptr) {
    std::fprintf(stderr, "internal error: platform/font.cpp standard_font: no font \"%s\"\n",
                 assets::standard_font_name.data());
    std::abort();
  }
  return *font;
}

const Font* find_font(std::string_view name) {
  for (const Font& font : all_fonts()) {
    if (font.name() == name) return &font;
  }
  return nullptr;
}

}  // namespace platform
