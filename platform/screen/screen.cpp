#include "platform/screen/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace platform {
namespace {

constexpr std::array<std::uint8_t, 8> signature{'K', 'D', 'Z', '-', 'P', 'W', 'Q', 0x08};

// A broken invariant of the caller (a restore without a save, a pop without a push): the run
// cannot go on sensibly, so it stops here with the place named.
[[noreturn]] void stop(const char* place, const char* what) {
  std::fprintf(stderr, "%s: %s\n", place, what);
  std::abort();
}

std::uint8_t palette_index(int colour) {
  return static_cast<std::uint8_t>(((colour % 16) + 16) % 16);
}

bool inverted(PixelRect r) { return r.x2 < r.x1 || r.y2 < r.y1; }

// The part of a rectangle inside a limit; nothing for an inverted rectangle (its corners in the
// wrong order mark no box) or one wholly outside.
std::optional<PixelRect> intersect(PixelRect r, PixelRect limit) {
  if (inverted(r) || inverted(limit)) return std::nullopt;
  const PixelRect c{std::max(r.x1, limit.x1), std::max(r.y1, limit.y1), std::min(r.x2, limit.x2),
                    std::min(r.y2, limit.y2)};
  if (inverted(c)) return std::nullopt;
  return c;
}

std::optional<CellBox> cells_on_screen(CellBox box) {
  if (box.row2 < box.row1 || box.col2 < box.col1) return std::nullopt;
  const CellBox c{std::max(box.row1, 0), std::max(box.col1, 0), std::min(box.row2, text_rows - 1),
                  std::min(box.col2, text_columns - 1)};
  if (c.row2 < c.row1 || c.col2 < c.col1) return std::nullopt;
  return c;
}

// The pixels of a cell box that lies on the screen. A box that reaches the last row also takes
// the six pixel lines below it, which hold no cell, so that clearing or saving the whole screen
// by cells leaves nothing behind.
PixelRect cell_pixels(CellBox box) {
  const int y2 =
      box.row2 == text_rows - 1 ? screen_height - 1 : box.row2 * cell_size + cell_size - 1;
  return {box.col1 * cell_size, box.row1 * cell_size, box.col2 * cell_size + cell_size - 1, y2};
}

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

bool on_screen(long long x, long long y) {
  return x >= 0 && y >= 0 && x < screen_width && y < screen_height;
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
  for (long long i = first; i <= last; ++i) {
    if (!style_draws(style, i)) continue;
    const long long offset = minor_offset(i, minor_length, steps);
    const long long major = major_start + major_sign * i;
    const long long minor = minor_start + minor_sign * offset;
    if (x_major) {
      plot(pixels, major, minor, colour);
    } else {
      plot(pixels, minor, major, colour);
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

Screen::Screen(Backend& backend, Trace& trace)
    : m_backend(backend), m_trace(trace), m_font(&standard_font()) {
  if (m_backend.screen_present()) {
    std::copy(signature.begin(), signature.end(), m_data_area.begin() + signature_offset);
  }
  m_pixels.pixels.fill(background_colour);
}

std::array<std::uint8_t, 8> Screen::signature_bytes() const {
  std::array<std::uint8_t, 8> bytes{};
  std::copy_n(m_data_area.begin() + signature_offset, bytes.size(), bytes.begin());
  return bytes;
}

bool Screen::present() const { return signature_bytes() == signature; }

// The programs issue the set-up pair once after start-up with values of their own; this layer
// needs none of them. 2Dh gives a blank screen in the background colour, 42h the drawing state
// every card starts from: the standard font, colour 0, write mode 0 and the whole screen as the
// clip rectangle.
void Screen::setup_screen(int, int, int) {
  m_pixels.pixels.fill(background_colour);
  m_cells = TextGrid{};
}

void Screen::setup_mode(int) {
  m_font = &standard_font();
  m_colour = 0;
  m_write_mode = WriteMode::Replace;
  m_clip = whole_screen_pixels;
}

void Screen::set_colour(int colour) { m_colour = palette_index(colour); }

int Screen::colour() const { return m_colour; }

void Screen::line(PixelPoint from, PixelPoint to, LineStyle style) {
  draw_line(m_pixels, from, to, style, m_colour);
}

void Screen::fill_pixels(PixelRect rect, std::uint8_t colour) {
  const auto box = intersect(rect, whole_screen_pixels);
  if (!box) return;
  for (int y = box->y1; y <= box->y2; ++y) {
    auto row = m_pixels.pixels.begin() + y * screen_width;
    std::fill(row + box->x1, row + box->x2 + 1, colour);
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
}

void Screen::clear_rect(PixelRect rect) { fill_rect(rect, background_colour); }

void Screen::fill_rect(PixelRect rect, int colour) {
  fill_pixels(rect, palette_index(colour));
  forget_covered_cells(rect);
}

void Screen::fill_bar(PixelRect rect) { fill_rect(rect, m_colour); }

// A box of even width gives an ellipse one pixel wider than the box, as the junction dots of the
// schematics expect. A dot leaves the characters of the text cells alone; only box fills and
// clears take them away.
void Screen::fill_ellipse(PixelRect box) {
  if (inverted(box)) return;
  visit_box_ellipse(box, [&](long long x, long long y, const auto& inside) {
    if (inside(x, y)) plot(m_pixels, x, y, m_colour);
  });
}

// The pixels of fill_ellipse's ellipse that have a neighbour above, below, left or right
// outside it: a ring one pixel wide, such as the degree sign beside an angle.
void Screen::ellipse(PixelRect box) {
  if (inverted(box)) return;
  visit_box_ellipse(box, [&](long long x, long long y, const auto& inside) {
    const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
    if (inside(x, y) && edge) plot(m_pixels, x, y, m_colour);
  });
}

void Screen::clear_cells(CellBox box) {
  const auto cells = cells_on_screen(box);
  if (!cells) return;
  fill_rect(cell_pixels(*cells), background_colour);
}

// Draws a text's glyphs side by side from a top-left point, transparently: set pixels take the
// current colour, the others stay as they are. A NUL ends the text.
void Screen::draw_glyphs(const Font& font, PixelPoint at, std::string_view pc_text,
                         PixelRect limit) {
  long long pen = at.x;
  const long long gy_first = std::max(0LL, limit.y1 - static_cast<long long>(at.y));
  const long long gy_last =
      std::min<long long>(font.height() - 1, limit.y2 - static_cast<long long>(at.y));
  for (char ch : pc_text) {
    const auto code = static_cast<std::uint8_t>(ch);
    if (code == 0 || pen > limit.x2) break;
    const GlyphBitmap glyph = font.glyph(code);
    const int advance = glyph.advance();
    // Only the glyph's part inside the limit is looked at.
    const long long gx_first = std::max(0LL, limit.x1 - pen);
    const long long gx_last = std::min<long long>(advance - 1, limit.x2 - pen);
    for (long long gy = gy_first; gy <= gy_last; ++gy) {
      const long long row_start = (at.y + gy) * screen_width + pen;
      for (long long gx = gx_first; gx <= gx_last; ++gx) {
        if (glyph.pixel(static_cast<int>(gx), static_cast<int>(gy))) {
          m_pixels.pixels[static_cast<std::size_t>(row_start + gx)] = m_colour;
        }
      }
    }
    pen += advance;
  }
}

// One line of cell text from a cell, cut after last_col. The cells written keep its characters
// for the text dump; the trace gets the line as written.
void Screen::write_cell_line(CellPoint at, int last_col, std::string_view pc_line, int dy) {
  std::string written;
  int col = at.col;
  for (char ch : pc_line) {
    if (ch == '\n') continue;
    if (col > last_col) break;
    written += ch;
    if (at.row >= 0 && at.row < text_rows && col >= 0 && col < text_columns) {
      draw_glyphs(standard_font(), {col * cell_size, at.row * cell_size + dy},
                  std::string_view(&ch, 1), whole_screen_pixels);
      m_cells.cells[at.row][col] = static_cast<std::uint8_t>(ch);
    }
    ++col;
  }
  if (!written.empty()) m_trace.cells(at.row, at.col, m_colour, written);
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
  if (const auto box = intersect(limit, whole_screen_pixels))
    draw_glyphs(*m_font, at, pc_text, *box);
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

// Only the picture's rows and columns that fall on the screen are visited, row by row.
void Screen::draw_picture(const Picture& picture, PixelPoint at) {
  m_trace.picture(picture.name, at.x, at.y);
  if (picture.cells == nullptr) return;
  const PictureSpan columns = on_screen_span(at.x, picture.width, screen_width);
  const PictureSpan rows = on_screen_span(at.y, picture.height, screen_height);
  for (int py = rows.first; py < rows.end; ++py) {
    const std::int8_t* cells = picture.cells + static_cast<std::ptrdiff_t>(py) * picture.width;
    const long long row_start = static_cast<long long>(at.y + py) * screen_width + at.x;
    for (int px = columns.first; px < columns.end; ++px) {
      const int cell = cells[px];
      if (cell >= 0 && cell < colour_count) {
        m_pixels.pixels[static_cast<std::size_t>(row_start + px)] = static_cast<std::uint8_t>(cell);
      } else if (cell == Picture::current_colour) {
        m_pixels.pixels[static_cast<std::size_t>(row_start + px)] = m_colour;
      }
    }
  }
}

void Screen::save_cells(CellBox box) {
  SaveArea area;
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
  const int col = cells->col1 + (width - length) / 2;
  const PixelRect line = cell_pixels({cells->row1, col, cells->row1, col + length - 1});
  if (length > 0) fill_pixels(line, background_colour);
  write_cell_line({cells->row1, col}, col + length - 1, pc_title.substr(0, length));
}

void Screen::restore_cells() {
  if (m_saves.empty()) stop("Screen::restore_cells", "no save area is left to restore");
  const SaveArea area = std::move(m_saves.back());
  m_saves.pop_back();
  if (!area.on_screen) return;
  auto pixel = area.saved_pixels.begin();
  for (int y = area.pixels.y1; y <= area.pixels.y2; ++y, pixel += area.pixels.width()) {
    std::copy_n(pixel, area.pixels.width(),
                m_pixels.pixels.begin() + y * screen_width + area.pixels.x1);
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

CellPoint Screen::frame_origin() const {
  if (m_frames.empty()) return {0, 0};
  return {m_frames.back().row1, m_frames.back().col1};
}

// The bracket holds back the window's updates while a card is drawn, so the card appears at
// once. It is a flag rather than a count: the title card opens it three times and closes it
// once, and the window must be live again afterwards.
void Screen::open_bracket() { m_bracket_open = true; }

void Screen::close_bracket() {
  m_bracket_open = false;
  show();
}

bool Screen::bracket_open() const { return m_bracket_open; }

// Time passing shows what is drawn, bracket or not: the resistor animation of the instruction
// cards pauses between its pictures inside the card's bracket.
void Screen::tone(int hertz, int milliseconds) {
  m_trace.tone(hertz, milliseconds);
  m_backend.present(m_pixels);
  m_backend.tone(hertz, milliseconds);
}

void Screen::pause(int milliseconds) {
  m_trace.pause(milliseconds);
  m_backend.present(m_pixels);
  m_backend.pause(milliseconds);
}

void Screen::pace(int milliseconds) {
  show();
  m_backend.pace(milliseconds);
}

void Screen::hand_over(std::string program_name, std::uint16_t parameter) {
  m_hand_over = HandOver{std::move(program_name), parameter};
}

HandOver Screen::fetch_hand_over() const { return m_hand_over; }

const Framebuffer& Screen::framebuffer() const { return m_pixels; }

const TextGrid& Screen::text_grid() const { return m_cells; }

Backend& Screen::backend() { return m_backend; }

Trace& Screen::trace() { return m_trace; }

void Screen::show() {
  if (!m_bracket_open) m_backend.present(m_pixels);
}

}  // namespace platform
