// The screen layer's drawing: lines in their styles, frames, filled boxes, ellipses and
// pictures, each cut to the screen and covering the text cells it paints over.
#include "platform/screen/screen.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/screen/screen_areas.h"

namespace platform {

using namespace screen_areas;

namespace {

// The picture cells start..start + length - 1 that fall on the screen's 0..size - 1, as offsets
// into the picture: first included, end excluded (first == end when none do).
struct PictureSpan {
  int first;
  int end;
};

PictureSpan on_screen_span(int start, int length, int size) {
  const long long count = std::max(length, 0);
  const long long first = std::clamp(-static_cast<long long>(start), 0LL, count);
  const long long end = std::clamp(static_cast<long long>(size) - start, first, count);
  return {static_cast<int>(first), static_cast<int>(end)};
}

void plot(Framebuffer& pixels, long long x, long long y, std::uint8_t colour) {
  if (on_screen(x, y)) pixels.set(static_cast<int>(x), static_cast<int>(y), colour);
}

// Line style 5 draws every other pixel, counted from the line's first point, so that the title
// card's band of slanted lines shows as a hatched band.
bool style_draws(LineStyle style, long long step) {
  return style == LineStyle::Solid || step % 2 == 0;
}

// The other axis's offset at step i of a line: i * minor / steps rounded, halves up. Exact in
// whole numbers for any line that could touch the screen sensibly; only lines longer than 2^30
// pixels take the long double way, where a pixel more or less does not matter.
long long minor_offset(long long i, long long minor, long long steps) {
  if (steps == 0) return 0;
  if (steps < (1LL << 30)) return (2 * i * minor + steps) / (2 * steps);
  const long double exact = (2.0L * i * minor + steps) / (2.0L * steps);
  return static_cast<long long>(exact);
}

// Bresenham's line: one pixel for each step along the longer axis, the other coordinate
// rounded to the nearest pixel (halves away from the first point). Both ends are drawn. Only the
// steps whose longer-axis coordinate lies on the screen are walked, so any line costs at most a
// screen's width of steps.
void draw_line(Framebuffer& pixels, PixelPoint from, PixelPoint to, LineStyle style,
               std::uint8_t colour) {
  const long long dx = static_cast<long long>(to.x) - from.x;
  const long long dy = static_cast<long long>(to.y) - from.y;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  const long long steps = x_major ? std::llabs(dx) : std::llabs(dy);
  const long long minor_length = x_major ? std::llabs(dy) : std::llabs(dx);
  const long long major_start = x_major ? from.x : from.y;
  const long long minor_start = x_major ? from.y : from.x;
  const long long major_sign = (x_major ? dx : dy) < 0 ? -1 : 1;
  const long long minor_sign = (x_major ? dy : dx) < 0 ? -1 : 1;
  const long long major_last = (x_major ? screen_width : screen_height) - 1;
  long long first = major_sign > 0 ? -major_start : major_start - major_last;
  long long last = major_sign > 0 ? major_last - major_start : major_start;
  first = std::max(first, 0LL);
  last = std::min(last, steps);
  const auto draw_step = [&](long long i, long long offset) {
    if (!style_draws(style, i)) return;
    const long long major = major_start + major_sign * i;
    const long long minor = minor_start + minor_sign * offset;
    if (x_major) {
      plot(pixels, major, minor, colour);
    } else {
      plot(pixels, minor, major, colour);
    }
  };
  if (steps == 0 || steps >= (1LL << 30)) {
    for (long long i = first; i <= last; ++i) draw_step(i, minor_offset(i, minor_length, steps));
    return;
  }
  // minor_offset step by step without a division: the quotient and remainder of
  // (2 i minor + steps) / (2 steps) grow by 2 minor a step, which is at most one whole 2 steps.
  const long long divisor = 2 * steps;
  const long long start = 2 * first * minor_length + steps;
  long long offset = start / divisor;
  long long remainder = start % divisor;
  for (long long i = first; i <= last; ++i) {
    draw_step(i, offset);
    remainder += 2 * minor_length;
    if (remainder >= divisor) {
      remainder -= divisor;
      ++offset;
    }
  }
}

// Pixels of the filled ellipse with the given centre and radii, taken half a pixel wider so
// that the pixels the ellipse's outline passes through are filled as well:
// (dx / (a + 1/2))^2 + (dy / (b + 1/2))^2 <= 1, in whole numbers.
bool inside_ellipse(long long dx, long long dy, long long a, long long b) {
  const double width = static_cast<double>(2 * a + 1);
  const double height = static_cast<double>(2 * b + 1);
  const double x = static_cast<double>(2 * dx);
  const double y = static_cast<double>(2 * dy);
  return x * x * height * height + y * y * width * width <= width * width * height * height;
}

// Radii w div 2 and h div 2 around (x1 + w div 2, y1 + h div 2): the ellipse of a box. Calls
// visit(x, y, inside) for every screen pixel of the box around it, where inside(x, y) tells
// whether a pixel lies in the ellipse.
template <typename Visit>
void visit_box_ellipse(PixelRect box, Visit visit) {
  const long long a = (static_cast<long long>(box.x2) - box.x1 + 1) / 2;
  const long long b = (static_cast<long long>(box.y2) - box.y1 + 1) / 2;
  const long long cx = box.x1 + a;
  const long long cy = box.y1 + b;
  const auto inside = [&](long long x, long long y) { return inside_ellipse(x - cx, y - cy, a, b); };
  const long long y_first = std::max(cy - b, 0LL);
  const long long y_last = std::min(cy + b, static_cast<long long>(screen_height - 1));
  const long long x_first = std::max(cx - a, 0LL);
  const long long x_last = std::min(cx + a, static_cast<long long>(screen_width - 1));
  for (long long y = y_first; y <= y_last; ++y) {
    for (long long x = x_first; x <= x_last; ++x) visit(x, y, inside);
  }
}

}  // namespace

void Screen::line(PixelPoint from, PixelPoint to, LineStyle style) {
  draw_line(drawn(), from, to, style, m_colour);
}

// Whole screen rows are one stretch of memory, filled at once; a column one pixel wide (a
// frame's side) is stored pixel by pixel rather than with a fill call a row.
void Screen::fill_pixels(PixelRect rect, std::uint8_t colour) {
  const auto box = intersect(rect, whole_screen_pixels);
  if (!box) return;
  std::uint8_t* const first = drawn().pixels.data() + box->y1 * screen_width + box->x1;
  const int width = box->width();
  const int height = box->height();
  if (width == screen_width) {
    std::memset(first, colour, static_cast<std::size_t>(width) * height);
  } else if (width == 1) {
    for (int y = 0; y < height; ++y) first[y * screen_width] = colour;
  } else {
    for (int y = 0; y < height; ++y) std::memset(first + y * screen_width, colour, width);
  }
}

void Screen::forget_covered_cells(PixelRect rect) {
  const auto box = intersect(rect, whole_screen_pixels);
  if (!box) return;
  const int col1 = (box->x1 + cell_size - 1) / cell_size;
  const int row1 = (box->y1 + cell_size - 1) / cell_size;
  const int col2 = std::min((box->x2 + 1) / cell_size, text_columns) - 1;
  const int row2 = std::min((box->y2 + 1) / cell_size, text_rows) - 1;
  for (int row = row1; row <= row2; ++row) {
    for (int col = col1; col <= col2; ++col) m_cells.cells[row][col] = 0;
  }
}

void Screen::frame(PixelRect rect) {
  if (inverted(rect)) return;
  fill_pixels({rect.x1, rect.y1, rect.x2, rect.y1}, m_colour);
  fill_pixels({rect.x1, rect.y2, rect.x2, rect.y2}, m_colour);
  fill_pixels({rect.x1, rect.y1, rect.x1, rect.y2}, m_colour);
  fill_pixels({rect.x2, rect.y1, rect.x2, rect.y2}, m_colour);
  if (describing()) m_notes.box(rect);
}

void Screen::clear_rect(PixelRect rect) { fill_rect(rect, background_colour); }

void Screen::fill_rect(PixelRect rect, int colour) {
  fill_pixels(rect, palette_index(colour));
  forget_covered_cells(rect);
  if (describing()) m_notes.covered(rect);
}

void Screen::fill_bar(PixelRect rect) { fill_rect(rect, m_colour); }

// A box of even width gives an ellipse one pixel wider than the box, as the junction dots of the
// schematics expect. A dot leaves the characters of the text cells alone; only box fills and
// clears take them away.
void Screen::fill_ellipse(PixelRect box) {
  if (inverted(box)) return;
  visit_box_ellipse(box, [&](long long x, long long y, const auto& inside) {
    if (inside(x, y)) plot(drawn(), x, y, m_colour);
  });
}

// The pixels of fill_ellipse's ellipse that have a neighbour above, below, left or right
// outside it: a ring one pixel wide, such as the degree sign beside an angle.
void Screen::ellipse(PixelRect box) {
  if (inverted(box)) return;
  visit_box_ellipse(box, [&](long long x, long long y, const auto& inside) {
    const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
    if (inside(x, y) && edge) plot(drawn(), x, y, m_colour);
  });
}

// Only the picture's rows and columns that fall on the screen are visited, row by row; a
// picture of the store is drawn by its runs, a stretch of fixed colours copied whole and one of
// the current colour filled.
void Screen::draw_picture(const Picture& picture, PixelPoint at) {
  m_trace.picture(picture.name, at.x, at.y);
  if (describing()) m_notes.picture(picture.name, at, picture.width, picture.height);
  if (picture.cells == nullptr) return;
  const PictureSpan columns = on_screen_span(at.x, picture.width, screen_width);
  const PictureSpan rows = on_screen_span(at.y, picture.height, screen_height);
  if (columns.first >= columns.end) return;
  for (int py = rows.first; py < rows.end; ++py) {
    const std::int8_t* cells = picture.cells + static_cast<std::ptrdiff_t>(py) * picture.width;
    std::uint8_t* const row = drawn().pixels.data() +
                              static_cast<std::ptrdiff_t>(at.y + py) * screen_width;
    if (picture.runs != nullptr) {
      for (std::uint32_t r = picture.row_runs[py]; r < picture.row_runs[py + 1]; ++r) {
        const assets::PictureRun& run = picture.runs[r];
        const int first = std::max<int>(run.x, columns.first);
        const int end = std::min<int>(run.x + run.length, columns.end);
        if (first >= end) continue;
        std::uint8_t* const to = row + at.x + first;
        if (run.kind == assets::run_current) {
          std::fill(to, to + (end - first), m_colour);
        } else if (run.kind == assets::run_fixed) {
          std::copy(cells + first, cells + end, to);
        } else {
          std::fill(to, to + (end - first), static_cast<std::uint8_t>(run.kind));
        }
      }
      continue;
    }
    for (int px = columns.first; px < columns.end; ++px) {
      const int cell = cells[px];
      if (cell >= 0 && cell < colour_count) {
        row[at.x + px] = static_cast<std::uint8_t>(cell);
      } else if (cell == Picture::current_colour) {
        row[at.x + px] = m_colour;
      }
    }
  }
}

}  // namespace platform
