// The screen layer's text: cell text in the 8 x 8 font kept in the text grid, and text in the
// named fonts at pixel points, cut to the clip rectangle in its write mode.
#include "platform/screen/screen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/screen/screen_areas.h"

namespace platform {

using namespace screen_areas;

void Screen::clear_cells(CellBox box) {
  const auto cells = cells_on_screen(box);
  if (!cells) return;
  fill_rect(cell_pixels(*cells), background_colour);
}

namespace {

// For eight pixels' bits (bit i for pixel i), a word whose byte i is FFh where bit i is set:
// the pixels a glyph row paints, as a mask over eight bytes of a screen row.
constexpr std::array<std::uint64_t, 256> byte_masks = [] {
  std::array<std::uint64_t, 256> masks{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    for (int i = 0; i < 8; ++i) {
      if ((bits >> i) & 1) masks[bits] |= std::uint64_t{0xFF} << (8 * i);
    }
  }
  return masks;
}();

// Paints the set pixels of `bits` (bit i for pixel i, eight at most) from `row` on, in one
// colour. Eight pixels that lie wholly in the screen row are read and written as one word, the
// unset ones written back as they were; the few at the row's right end go one by one.
inline void paint_bits(std::uint8_t* row, long long x, std::uint64_t bits, std::uint8_t colour) {
  if constexpr (std::endian::native == std::endian::little) {
    if (x + 8 <= screen_width) {
      const std::uint64_t mask = byte_masks[bits];
      std::uint64_t word;
      std::memcpy(&word, row + x, sizeof word);
      word = (word & ~mask) | (mask & (std::uint64_t{0x0101010101010101} * colour));
      std::memcpy(row + x, &word, sizeof word);
      return;
    }
  }
  for (; bits != 0; bits &= bits - 1) row[x + std::countr_zero(bits)] = colour;
}

}  // namespace

// Draws a text's glyphs side by side from a top-left point, transparently: set pixels take the
// current colour, the others stay as they are. A NUL ends the text, unless nul_is_blank (a cell
// line, whose cells each hold one character) makes it a blank glyph. Each row of a glyph is read
// as one word of bits and painted eight pixels at a time. Gives how many of the characters it
// went past before the limit's right edge (or a NUL that ends the text), and their width.
Screen::GlyphsDrawn Screen::draw_glyphs(const Font& font, PixelPoint at, std::string_view pc_text,
                                        PixelRect limit, NulGlyph nul) {
  long long pen = at.x;
  const long long gy_first = std::max(0LL, limit.y1 - static_cast<long long>(at.y));
  const long long gy_last =
      std::min<long long>(font.height() - 1, limit.y2 - static_cast<long long>(at.y));
  std::uint8_t* const pixels = drawn().pixels.data();
  const std::uint8_t colour = m_colour;
  std::size_t count = 0;
  for (char ch : pc_text) {
    const auto code = static_cast<std::uint8_t>(ch);
    if (pen > limit.x2) break;
    if (code == 0 && nul == NulGlyph::EndsText) break;
    ++count;
    const GlyphBitmap glyph = font.glyph(code);
    const int advance = glyph.advance();
    // Only the glyph's part inside the limit is looked at.
    const long long gx_first = std::max(0LL, limit.x1 - pen);
    const long long gx_last = std::min<long long>(advance - 1, limit.x2 - pen);
    const long long width = gx_last - gx_first + 1;
    if (code != 0 && width > 0 && width <= GlyphBitmap::row_chunk) {
      // The common case: the glyph's part inside the limit is one word a row. Only the rows
      // from its first to its last inked one are read.
      const Font::InkRows ink = font.ink_rows(code);
      const long long y_first = std::max<long long>(gy_first, ink.first);
      const long long y_last = std::min<long long>(gy_last, ink.last);
      if (y_first > y_last) {
        pen += advance;
        continue;
      }
      std::uint32_t bit = glyph.bit_index(static_cast<int>(gx_first), static_cast<int>(y_first));
      std::uint8_t* row = pixels + (at.y + y_first) * screen_width;
      const long long x_first = pen + gx_first;
      for (long long gy = y_first; gy <= y_last; ++gy, bit += advance, row += screen_width) {
        std::uint64_t bits = glyph.bits_from(bit, static_cast<int>(width));
        for (long long x = x_first; bits != 0; bits >>= 8, x += 8) {
          if ((bits & 0xFF) != 0) paint_bits(row, x, bits & 0xFF, colour);
        }
      }
    } else if (code != 0) {
      for (long long gy = gy_first; gy <= gy_last && gx_first <= gx_last; ++gy) {
        std::uint8_t* const row = pixels + (at.y + gy) * screen_width;
        for (long long x0 = gx_first; x0 <= gx_last; x0 += GlyphBitmap::row_chunk) {
          std::uint64_t bits = glyph.row_bits(static_cast<int>(x0), static_cast<int>(gy));
          const long long count = gx_last - x0 + 1;
          if (count < 64) bits &= (std::uint64_t{1} << count) - 1;
          for (long long x = pen + x0; bits != 0; bits >>= 8, x += 8) {
            if ((bits & 0xFF) != 0) paint_bits(row, x, bits & 0xFF, colour);
          }
        }
      }
    }
    pen += advance;
  }
  return {count, static_cast<int>(pen - at.x)};
}

// One line of cell text from a cell, cut after last_col, drawn in one pass. The cells written
// keep its characters for the text dump; the trace gets the line as written.
void Screen::write_cell_line(CellPoint at, int last_col, std::string_view pc_line, int dy) {
  std::string written;
  for (char ch : pc_line) {
    if (ch == '\n') continue;
    if (at.col + static_cast<long long>(written.size()) > last_col) break;
    written += ch;
  }
  if (written.empty()) return;
  if (at.row >= 0 && at.row < text_rows) {
    // The characters that fall in the screen's columns.
    const long long first = std::max(0LL, -static_cast<long long>(at.col));
    const long long end = std::min<long long>(static_cast<long long>(written.size()),
                                              static_cast<long long>(text_columns) - at.col);
    if (first < end) {
      const std::string_view shown = std::string_view(written).substr(first, end - first);
      const int col = static_cast<int>(at.col + first);
      draw_glyphs(standard_font(), {col * cell_size, at.row * cell_size + dy}, shown,
                  whole_screen_pixels, NulGlyph::Blank);
      std::copy(shown.begin(), shown.end(), m_cells.cells[at.row].begin() + col);
    }
  }
  m_trace.cells(at.row, at.col, m_colour, written);
  if (describing()) m_notes.cells(at, written);
}

// A carriage return starts the next row at the box's left column; a line feed does not move.
// Characters beyond the right column or the last row are cut; a NUL ends the text.
void Screen::write_cells(CellBox box, std::string_view pc_text) {
  if (box.row2 < box.row1 || box.col2 < box.col1) return;
  pc_text = pc_text.substr(0, pc_text.find('\0'));
  int row = box.row1;
  while (row <= box.row2) {
    const std::size_t end = pc_text.find('\r');
    write_cell_line({row, box.col1}, box.col2, pc_text.substr(0, end));
    if (end == std::string_view::npos) break;
    pc_text.remove_prefix(end + 1);
    ++row;
  }
}

void Screen::write_cell_text(CellPoint at, std::string_view pc_text) {
  write_cells({at.row, at.col, at.row, text_columns - 1}, pc_text);
}

void Screen::write_cell_text_shifted(CellPoint at, int dy, std::string_view pc_text) {
  pc_text = pc_text.substr(0, pc_text.find_first_of(std::string_view("\0\r", 2)));
  write_cell_line(at, text_columns - 1, pc_text, dy);
}

bool Screen::select_font(std::string_view name) {
  const Font* found = find_font(name);
  m_font = found != nullptr ? found : &standard_font();
  return found != nullptr;
}

void Screen::select_standard_font() { m_font = &standard_font(); }

const Font& Screen::font() const { return *m_font; }

void Screen::write_pixel_text(PixelPoint at, std::string_view pc_text, PixelRect limit) {
  pc_text = pc_text.substr(0, pc_text.find('\0'));
  const bool standard = m_font == &standard_font();
  m_trace.text(standard ? std::string_view("standard") : m_font->name(), at.x, at.y, m_colour,
               pc_text);
  if (const auto box = intersect(limit, whole_screen_pixels)) {
    const GlyphsDrawn drawn = draw_glyphs(*m_font, at, pc_text, *box);
    if (describing()) {
      // The text's whole width, its glyphs beyond the limit too.
      const int width = drawn.width + (drawn.count < pc_text.size() ? m_font->text_width(pc_text.substr(drawn.count)) : 0);
      m_notes.pixel_text(at, width, pc_text, m_font->height());
    }
  }
}

void Screen::write_text(PixelPoint at, std::string_view pc_text) {
  write_pixel_text(at, pc_text, whole_screen_pixels);
}

void Screen::write_text_clipped(PixelPoint at, std::string_view pc_text) {
  write_pixel_text(at, pc_text, m_clip);
}

void Screen::set_clip(PixelRect rect) { m_clip = rect; }

void Screen::reset_clip() { m_clip = whole_screen_pixels; }

// Both write modes draw a text's set pixels only, so the second copy of a title lies over the
// first and the first shows through where the second has no pixel.
WriteMode Screen::write_mode() const { return m_write_mode; }

void Screen::set_write_mode(WriteMode mode) { m_write_mode = mode; }

}  // namespace platform
