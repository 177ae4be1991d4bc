// The screen layer's save areas (with the help cards' popups that use them) and its nested
// drawing frames.
#include "platform/screen/screen.h"

#include <algorithm>

#include "platform/screen/screen_areas.h"

namespace platform {

using namespace screen_areas;

// Keeps two separate stacks, one of saved screen boxes and one of drawing frames. Saving copies a
// box's pixels and its cells' characters, row by row; restoring takes the newest copy off and
// writes both back, so saves and restores must nest. A popup saves its box before its frame blanks
// it, and its title then goes over the frame lines.
void Screen::save_cells(CellBox box) {
  SaveArea area;
  // A box wholly off the screen still pushes an empty area, so that its restore drops this one and
  // not the save before it.
  if (const auto cells = cells_on_screen(box)) {
    area.on_screen = true;
    area.cells = *cells;
    area.pixels = cell_pixels(*cells);
    for (int y = area.pixels.y1; y <= area.pixels.y2; ++y) {
      const auto row = m_pixels.pixels.begin() + y * screen_width;
      area.saved_pixels.insert(area.saved_pixels.end(), row + area.pixels.x1,
                               row + area.pixels.x2 + 1);
    }
    for (int row = cells->row1; row <= cells->row2; ++row) {
      const auto& line = m_cells.cells[row];
      area.saved_cells.insert(area.saved_cells.end(), line.begin() + cells->col1,
                              line.begin() + cells->col2 + 1);
    }
  }
  m_saves.push_back(std::move(area));
  m_notes.saved(box);
}

void Screen::popup_save(CellBox box) { save_cells(box); }

void Screen::popup_restore() { restore_cells(); }

void Screen::popup_frame(CellBox box) {
  const auto cells = cells_on_screen(box);
  if (!cells) return;
  clear_cells(*cells);
  const PixelRect outer = cell_pixels(*cells);
  frame({outer.x1 + 2, outer.y1 + 2, outer.x2 - 2, outer.y2 - 2});
  frame({outer.x1 + 4, outer.y1 + 4, outer.x2 - 4, outer.y2 - 4});
}

void Screen::popup_title(CellBox box, std::string_view pc_title) {
  const auto cells = cells_on_screen(box);
  if (!cells) return;
  const int width = cells->col2 - cells->col1 + 1;
  const int length = std::min<int>(static_cast<int>(pc_title.size()), width);
  // In a 20-cell box from column 10, a 6-character title starts at 10 + (20 - 6) / 2 = 17; an odd
  // spare cell falls on the right.
  const int col = cells->col1 + (width - length) / 2;
  const PixelRect line = cell_pixels({cells->row1, col, cells->row1, col + length - 1});
  // Text paints only its set pixels, so the frame lines under the title are blanked first. An
  // empty title would give a rectangle that ends before it starts.
  if (length > 0) fill_pixels(line, background_colour);
  write_cell_line({cells->row1, col}, col + length - 1, pc_title.substr(0, length));
}

void Screen::restore_cells() {
  if (m_saves.empty()) stop("Screen::restore_cells", "no save area is left to restore");
  const SaveArea area = std::move(m_saves.back());
  m_saves.pop_back();
  m_notes.restored();
  if (!area.on_screen) return;
  auto pixel = area.saved_pixels.begin();
  for (int y = area.pixels.y1; y <= area.pixels.y2; ++y, pixel += area.pixels.width()) {
    std::copy_n(pixel, area.pixels.width(),
                drawn().pixels.begin() + y * screen_width + area.pixels.x1);
  }
  auto cell = area.saved_cells.begin();
  const int cols = area.cells.col2 - area.cells.col1 + 1;
  for (int row = area.cells.row1; row <= area.cells.row2; ++row, cell += cols) {
    std::copy_n(cell, cols, m_cells.cells[row].begin() + area.cells.col1);
  }
}

std::size_t Screen::save_depth() const { return m_saves.size(); }

void Screen::push_frame(CellBox box) { m_frames.push_back(box); }

void Screen::pop_frame() {
  if (m_frames.empty()) stop("Screen::pop_frame", "no drawing frame is left to drop");
  m_frames.pop_back();
}

// The newest frame's corner as it was pushed, not added to those below it; the screen's corner
// when there is none.
CellPoint Screen::frame_origin() const {
  if (m_frames.empty()) return {0, 0};
  return {m_frames.back().row1, m_frames.back().col1};
}

}  // namespace platform
