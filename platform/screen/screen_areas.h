#pragma once
// The screen layer's arithmetic of boxes that its drawing, text and save areas share: colours
// taken modulo 16, rectangles cut to a limit, cell boxes on the screen and their pixels.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/screen/geometry.h"

namespace platform::screen_areas {

// A broken invariant of the caller (a restore without a save, a pop without a push): the run
// cannot go on sensibly, so it stops here with the place named.
[[noreturn]] inline void stop(const char* place, const char* what) {
  std::fprintf(stderr, "%s: %s\n", place, what);
  std::abort();
}

inline std::uint8_t palette_index(int colour) {
  return static_cast<std::uint8_t>(((colour % 16) + 16) % 16);
}

inline bool inverted(PixelRect r) { return r.x2 < r.x1 || r.y2 < r.y1; }

// The part of a rectangle inside a limit; nothing for an inverted rectangle (its corners in the
// wrong order mark no box) or one wholly outside.
inline std::optional<PixelRect> intersect(PixelRect r, PixelRect limit) {
  if (inverted(r) || inverted(limit)) return std::nullopt;
  const PixelRect c{std::max(r.x1, limit.x1), std::max(r.y1, limit.y1), std::min(r.x2, limit.x2),
                    std::min(r.y2, limit.y2)};
  if (inverted(c)) return std::nullopt;
  return c;
}

inline std::optional<CellBox> cells_on_screen(CellBox box) {
  if (box.row2 < box.row1 || box.col2 < box.col1) return std::nullopt;
  const CellBox c{std::max(box.row1, 0), std::max(box.col1, 0), std::min(box.row2, text_rows - 1),
                  std::min(box.col2, text_columns - 1)};
  if (c.row2 < c.row1 || c.col2 < c.col1) return std::nullopt;
  return c;
}

// The pixels of a cell box that lies on the screen. A box that reaches the last row also takes
// the six pixel lines below it, which hold no cell, so that clearing or saving the whole screen
// by cells leaves nothing behind.
inline PixelRect cell_pixels(CellBox box) {
  const int y2 =
      box.row2 == text_rows - 1 ? screen_height - 1 : box.row2 * cell_size + cell_size - 1;
  return {box.col1 * cell_size, box.row1 * cell_size, box.col2 * cell_size + cell_size - 1, y2};
}

inline bool on_screen(long long x, long long y) {
  return x >= 0 && y >= 0 && x < screen_width && y < screen_height;
}

}  // namespace platform::screen_areas
