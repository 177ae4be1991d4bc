#include "platform/screen/font.h"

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
