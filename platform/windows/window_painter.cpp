// The painter of the service layer: buttons with their styles, fields with their frames and
// cursor, number fields, and the number display's placing of a formatted number.
#include "platform/windows/window_painter.h"

#include <algorithm>

#include "convert/number_to_text.h"
#include "platform/windows/window_objects.h"

namespace platform {

// Turns a window's objects into drawing calls on the Screen. paint_all picks the painting method
// by object kind, and cell_of and picture_rect shift each object's place by the window's origin.
// Painting methods that switch to a style colour go back to m_ink before they end. m_card_frames
// carries state from one paint_field call to the next: painting an unframed text field with the
// focus saves the pixels under its frame line, and painting the same object without it puts them
// back.
void place_display_text(Screen& screen, std::string_view text, std::uint16_t format_word,
                        int row_or_y, int col_or_x) {
  const std::uint8_t flags = static_cast<std::uint8_t>(format_word >> 8);
  const bool right_align = (flags & convert::flag::right_align) != 0;
  if ((flags & convert::flag::pixel) != 0) {
    int x = col_or_x;
    // The given x is the last pixel the text covers, hence the 1: a text 24 pixels wide ending at
    // x 100 starts at 77.
    if (right_align) x -= screen.font().text_width(text) - 1;
    screen.write_text({x, row_or_y}, text);
    return;
  }
  int col = col_or_x;
  if (right_align) {
    // Five characters ending at column 2 would start at column -2, so the first two are dropped
    // and the other three fill columns 0 to 2.
    col -= static_cast<int>(text.size()) - 1;
    if (col < 0) {  // the characters left of the first column are lost
      // When the end column is itself negative, more columns are missing than there are
      // characters; the minimum keeps remove_prefix within the text, which ends up empty and is
      // not written.
      text.remove_prefix(std::min(text.size(), static_cast<std::size_t>(-col)));
      col = 0;
    }
  }
  if (!text.empty()) screen.write_cell_text({row_or_y, col}, text);
}

CellPoint WindowPainter::cell_of(const WindowObject& object) const {
  return {m_origin.row + object.row, m_origin.col + object.col};
}

PixelRect WindowPainter::hit_rect(const WindowObject& object) const {
  // Picture buttons are placed by their pixel rectangle, so row, col, cols and rows play no part
  // in where they are hit.
  if (object.kind == ObjectKind::PictureButton) return picture_rect(object);
  CellPoint at = cell_of(object);
  if (object.kind == ObjectKind::TextField && object.framed) {
    return blank_frame(at, object.cols);
  }
  // Both corners belong to the rectangle, so it stops one pixel short of the next cell;
  // neighbouring objects share no pixel.
  return {at.col * cell_size, at.row * cell_size, (at.col + object.cols) * cell_size - 1,
          (at.row + object.rows) * cell_size - 1};
}

void WindowPainter::paint_button(const WindowObject& object, Focus focus) {
  if (object.kind == ObjectKind::PictureButton) {
    paint_picture_button(object, focus);
  } else {
    paint_text_button(object, focus);
  }
}

void WindowPainter::paint_field(const WindowObject& object, std::string_view chars, Focus focus,
                                int cursor) {
  CellPoint at = cell_of(object);
  // The full width is cleared first, so that a text that became shorter leaves no old characters,
  // nor the cursor line, which lies in the bottom pixel row of these same cells.
  m_screen.clear_cells({at.row, at.col, at.row, at.col + object.cols - 1});
  m_screen.set_colour(m_ink);
  std::string_view shown = chars.substr(0, static_cast<std::size_t>(object.cols));
  if (!shown.empty()) m_screen.write_cell_text(at, shown);
  if (object.kind == ObjectKind::TextField && object.framed) {
    m_screen.set_colour(focus == Focus::On ? m_style.focus_face : m_ink);
    m_screen.frame(blank_frame(at, object.cols));
  } else if (object.kind == ObjectKind::TextField) {
    mark_card_frame(object, focus);
  }
  if (focus == Focus::On) {
    // After the last character of a full field the cursor equals the field's width: with 5
    // columns, cursor 5 is drawn under the fifth cell. The clamp needs a width of at least 1.
    int x = (at.col + std::clamp(cursor, 0, object.cols - 1)) * cell_size;
    int y = at.row * cell_size + cell_size - 1;
    m_screen.set_colour(m_style.focus_face);
    m_screen.line({x, y}, {x + cell_size - 1, y}, LineStyle::Solid);
  }
  m_screen.set_colour(m_ink);
}

void WindowPainter::paint_number(const WindowObject& object) {
  if (object.number == nullptr) return;
  CellPoint at = cell_of(object);
  m_screen.clear_cells({at.row, at.col, at.row, at.col + object.cols - 1});
  m_screen.set_colour(m_ink);
  // A field is always placed in cells: the pixel flag means nothing here.
  std::uint16_t format_word = object.format_word & ~(std::uint16_t{convert::flag::pixel} << 8);
  // Right-aligned text is anchored at the field's last cell: in a field of 6 columns from column
  // 10, "123" ends at column 15 and starts at 13.
  bool right_align = ((format_word >> 8) & convert::flag::right_align) != 0;
  std::string text = convert::format_decimal(*object.number, format_word);
  // The text loses its end, not its start, when it is longer than the field, so nothing is written
  // outside the cells just cleared.
  text.resize(std::min(text.size(), static_cast<std::size_t>(object.cols)));
  place_display_text(m_screen, text, format_word, at.row,
                     right_align ? at.col + object.cols - 1 : at.col);
}

PixelRect WindowPainter::blank_frame(CellPoint at, int width) {
  return {at.col * cell_size - 5, at.row * cell_size - 2, (at.col + width) * cell_size + 4,
          at.row * cell_size + 9};
}

void WindowPainter::mark_card_frame(const WindowObject& object, Focus focus) {
  const PixelRect frame = blank_frame(cell_of(object), object.cols);
  // Saved frames are found by the object's address, so the window's objects must not move in
  // memory while the painter is in use.
  auto saved = std::find_if(m_card_frames.begin(), m_card_frames.end(),
                            [&](const CardFrame& kept) { return kept.object == &object; });
  if (focus == Focus::On) {
    // The pixels are saved only on the first focused painting. Each typed character paints the
    // field again, and a second save would take the focus colour for what the card drew.
    if (saved == m_card_frames.end()) {
      m_card_frames.push_back({&object, frame_pixels(frame)});
    }
    m_screen.set_colour(m_style.focus_face);
    m_screen.frame(frame);
  } else if (saved != m_card_frames.end()) {
    put_frame_pixels(frame, saved->pixels);
    // Dropping the entry makes the next focus read the screen afresh.
    m_card_frames.erase(saved);
  }
}

// Each side starts one pixel past the corner the last one ended on, so a corner is visited once: a
// 3 by 3 frame gives 3, 2, 2 and 1 pixels, 8 in all. Saved pixels carry no coordinates, so saving
// and restoring both depend on this one order.
template <typename Visit>
void WindowPainter::for_each_frame_pixel(PixelRect frame, Visit visit) {
  for (int x = frame.x1; x <= frame.x2; ++x) visit(x, frame.y1);
  for (int y = frame.y1 + 1; y <= frame.y2; ++y) visit(frame.x2, y);
  for (int x = frame.x2 - 1; x >= frame.x1; --x) visit(x, frame.y2);
  for (int y = frame.y2 - 1; y > frame.y1; --y) visit(frame.x1, y);
}

bool WindowPainter::on_screen(int x, int y) {
  return x >= 0 && x < screen_width && y >= 0 && y < screen_height;
}

std::vector<std::uint8_t> WindowPainter::frame_pixels(PixelRect frame) const {
  std::vector<std::uint8_t> pixels;
  for_each_frame_pixel(frame, [&](int x, int y) {
    // A field in column 0 has its frame line at x -5. Pixels off the screen still get an entry, as
    // a gap would shift all the later ones on restoring.
    pixels.push_back(on_screen(x, y) ? m_screen.framebuffer().at(x, y) : background_colour);
  });
  return pixels;
}

void WindowPainter::put_frame_pixels(PixelRect frame, const std::vector<std::uint8_t>& pixels) {
  std::size_t next = 0;
  for_each_frame_pixel(frame, [&](int x, int y) {
    // A rectangle one pixel wide covers no whole cell: the text grid keeps its characters.
    if (next < pixels.size()) m_screen.fill_rect({x, y, x, y}, pixels[next]);
    ++next;
  });
}

PixelRect WindowPainter::picture_rect(const WindowObject& object) const {
  int x0 = m_origin.col * cell_size;
  int y0 = m_origin.row * cell_size;
  return {x0 + object.pixels.x1, y0 + object.pixels.y1, x0 + object.pixels.x2,
          y0 + object.pixels.y2};
}

void WindowPainter::paint_text_button(const WindowObject& object, Focus focus) {
  CellPoint at = cell_of(object);
  PixelRect box{at.col * cell_size, at.row * cell_size, (at.col + object.cols) * cell_size - 1,
                (at.row + object.rows) * cell_size - 1};
  m_screen.fill_rect(box, focus == Focus::On ? m_style.focus_face : m_style.face);
  if (object.rows >= 2) {
    m_screen.set_colour(m_style.border);
    m_screen.frame(box);
  }
  // In 10 columns, a label of 9 characters is indented by one cell, one of 10 starts at the left
  // edge, and one of 12 is cut to 10.
  int indent = static_cast<int>(object.label.size()) + 1 <= object.cols ? 1 : 0;
  std::string_view label =
      std::string_view(object.label).substr(0, static_cast<std::size_t>(object.cols - indent));
  // A label of blanks alone leaves just the face and any border.
  if (!trim_blanks(label).empty()) {
    m_screen.set_colour(focus == Focus::On ? m_style.focus_text : m_style.text);
    const int label_row = at.row + object.rows / 2;
    // With 2 rows the label belongs to the second row but is drawn half a cell higher; with 1 or 3
    // rows the shift is 0.
    const int centred_y = at.row * cell_size + (object.rows - 1) * cell_size / 2;
    m_screen.write_cell_text_shifted({label_row, at.col + indent},
                                     centred_y - label_row * cell_size, label);
  }
  m_screen.set_colour(m_ink);
}

void WindowPainter::paint_picture_button(const WindowObject& object, Focus focus) {
  PixelRect rect = picture_rect(object);
  if (object.picture != nullptr) m_screen.draw_picture(*object.picture, {rect.x1, rect.y1});
  m_screen.set_colour(focus == Focus::On ? m_style.focus_face : background_colour);
  m_screen.frame({rect.x1 - 1, rect.y1 - 1, rect.x2 + 1, rect.y2 + 1});
  m_screen.set_colour(m_ink);
}

// WindowRun::end_edit also uses this to rewrite the typed digits from the number it stored, so an
// edited field shows the same form as a freshly painted one.
std::string whole_text(std::int16_t value) { return convert::format_whole(value, 0); }

void paint_all(WindowPainter& painter, const Window& window,
               const std::vector<std::string>& integer_texts, int focus, int cursor) {
  for (std::size_t i = 0; i < window.objects.size(); ++i) {
    const WindowObject& object = window.objects[i];
    Focus state = static_cast<int>(i) == focus ? Focus::On : Focus::Off;
    switch (object.kind) {
      case ObjectKind::TextButton:
      case ObjectKind::PictureButton:
        painter.paint_button(object, state);
        break;
      case ObjectKind::TextField:
        painter.paint_field(object, object.text ? object.text->view() : std::string_view{},
                            state, cursor);
        break;
      case ObjectKind::IntegerField:
        // The digits come from the caller's list, not from the variable, because during an edit
        // the typed text is kept only there until the edit ends. The list needs an entry for every
        // index of the window's objects.
        painter.paint_field(object, integer_texts[i], state, cursor);
        break;
      case ObjectKind::NumberField:
        painter.paint_number(object);
        break;
    }
  }
}

std::vector<std::string> integer_texts_of(const Window& window) {
  std::vector<std::string> texts(window.objects.size());
  for (std::size_t i = 0; i < window.objects.size(); ++i) {
    const WindowObject& object = window.objects[i];
    // An integer field without a variable keeps an empty text and is painted blank.
    if (object.kind == ObjectKind::IntegerField && object.integer != nullptr) {
      texts[i] = whole_text(*object.integer);
    }
  }
  return texts;
}

}  // namespace platform
