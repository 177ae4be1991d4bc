/*
 * Draws tables of wires, pictures and cell texts moved by an offset, so one table can serve at
 * different places, and writes multi-line text at a pixel point.
 */
#include "dcdrill/troubleshooting_pictures.h"

namespace dcdrill {

void draw_wires(platform::Screen& screen, std::span<const Wire> wires, platform::PixelPoint offset) {
  for (const Wire& wire : wires) {
    screen.line({wire.from.x + offset.x, wire.from.y + offset.y},
                {wire.to.x + offset.x, wire.to.y + offset.y}, platform::LineStyle::Solid);
  }
}

void draw_pictures(platform::Screen& screen, std::span<const PictureAt> pictures,
                   platform::PixelPoint offset) {
  for (const PictureAt& picture : pictures) {
    screen.draw_picture(picture_named(picture.name), {picture.at.x + offset.x, picture.at.y + offset.y});
  }
}

void write_cell_texts(platform::Screen& screen, std::span<const CellText> texts,
                      platform::CellPoint offset) {
  for (const CellText& text : texts) {
    const platform::CellBox& b = text.box;
    // Both corners move, so the box keeps its size: {1, 2, 3, 4} moved by {5, 10} becomes {6, 12,
    // 8, 14}.
    screen.write_cells({b.row1 + offset.row, b.col1 + offset.col, b.row2 + offset.row, b.col2 + offset.col},
                       text.text);
  }
}

void write_lines(platform::Screen& screen, std::string_view font, platform::PixelPoint at,
                 std::string_view text) {
  screen.select_font(font);
  // Read after the font is selected, because the spacing is that font's.
  const int line_height = screen.font().height();
  for (int y = at.y;; y += line_height) {
    // With no return left, substr takes the whole rest and the loop ends; an empty text still
    // writes one empty line.
    const std::size_t end = text.find('\r');
    screen.write_text({at.x, y}, text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  screen.select_standard_font();
}

}  // namespace dcdrill
