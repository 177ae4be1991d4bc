#include "platform/windows/window_service.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "convert/number_to_text.h"
#include "convert/text_to_number.h"

namespace platform {

namespace {

// The look of buttons while no style is installed: black on white, inverse when focused.
constexpr ButtonStyle plain_button_style{0, 15, 0, 15, 0};

enum class Focus { Off, On };

std::string_view trim_blanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

char lower_letter(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower_letter(a[i]) != lower_letter(b[i])) return false;
  }
  return true;
}

bool is_button(const WindowObject& object) {
  return object.kind == ObjectKind::TextButton || object.kind == ObjectKind::PictureButton;
}

bool is_field(const WindowObject& object) {
  return object.kind == ObjectKind::TextField || object.kind == ObjectKind::IntegerField;
}

bool can_focus(const WindowObject& object) { return is_button(object) || is_field(object); }

bool contains(PixelRect rect, PixelPoint point) {
  return point.x >= rect.x1 && point.x <= rect.x2 && point.y >= rect.y1 && point.y <= rect.y2;
}

// The label a button reports in the trace and is found by: the text button's label with its
// blanks trimmed, a picture button's name.
std::string_view button_label(const WindowObject& object) {
  return trim_blanks(object.kind == ObjectKind::PictureButton ? object.name : object.label);
}

// Draws a formatted number (or any short text) the way the number display places it: at a cell
// or a pixel point, from there rightwards or right-aligned so its last character ends there.
void place_display_text(Screen& screen, std::string_view text, std::uint16_t format_word,
                        int row_or_y, int col_or_x) {
  const std::uint8_t flags = static_cast<std::uint8_t>(format_word >> 8);
  const bool right_align = (flags & convert::flag::right_align) != 0;
  if ((flags & convert::flag::pixel) != 0) {
    int x = col_or_x;
    if (right_align) x -= screen.font().text_width(text) - 1;
    screen.write_text({x, row_or_y}, text);
    return;
  }
  int col = col_or_x;
  if (right_align) {
    col -= static_cast<int>(text.size()) - 1;
    if (col < 0) {  // the characters left of the first column are lost
      text.remove_prefix(std::min(text.size(), static_cast<std::size_t>(-col)));
      col = 0;
    }
  }
  if (!text.empty()) screen.write_cell_text({row_or_y, col}, text);
}

// Paints the objects of one window placed with its top-left cell at `origin`.
class WindowPainter {
 public:
  WindowPainter(Screen& screen, const ButtonStyle& style, CellPoint origin)
      : m_screen(screen), m_style(style), m_origin(origin), m_ink(screen.colour()) {}
  ~WindowPainter() { m_screen.set_colour(m_ink); }
  WindowPainter(const WindowPainter&) = delete;
  WindowPainter& operator=(const WindowPainter&) = delete;

  CellPoint origin() const { return m_origin; }

  // The screen cell of an object's top-left cell.
  CellPoint cell_of(const WindowObject& object) const {
    return {m_origin.row + object.row, m_origin.col + object.col};
  }

  // The pixels a click selects or focuses an object in: the cell rectangle (with the frame of a
  // framed field), or a picture button's own pixel rectangle.
  PixelRect hit_rect(const WindowObject& object) const {
    if (object.kind == ObjectKind::PictureButton) return picture_rect(object);
    CellPoint at = cell_of(object);
    if (object.kind == ObjectKind::TextField && object.framed) {
      return blank_frame(at, object.cols);
    }
    return {at.col * cell_size, at.row * cell_size, (at.col + object.cols) * cell_size - 1,
            (at.row + object.rows) * cell_size - 1};
  }

  void paint_button(const WindowObject& object, Focus focus) {
    if (object.kind == ObjectKind::PictureButton) {
      paint_picture_button(object, focus);
    } else {
      paint_text_button(object, focus);
    }
  }

  // A field's text in the 8 x 8 font, its frame, and on the focused field the cursor: an
  // underline in the focus colour below the cell the next character goes into.
  void paint_field(const WindowObject& object, std::string_view chars, Focus focus,
                   int cursor) {
    CellPoint at = cell_of(object);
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
      int x = (at.col + std::clamp(cursor, 0, object.cols - 1)) * cell_size;
      int y = at.row * cell_size + cell_size - 1;
      m_screen.set_colour(m_style.focus_face);
      m_screen.line({x, y}, {x + cell_size - 1, y}, LineStyle::Solid);
    }
    m_screen.set_colour(m_ink);
  }

  void paint_number(const WindowObject& object) {
    if (object.number == nullptr) return;
    CellPoint at = cell_of(object);
    m_screen.clear_cells({at.row, at.col, at.row, at.col + object.cols - 1});
    m_screen.set_colour(m_ink);
    // A field is always placed in cells: the pixel flag means nothing here.
    std::uint16_t format_word = object.format_word & ~(std::uint16_t{convert::flag::pixel} << 8);
    bool right_align = ((format_word >> 8) & convert::flag::right_align) != 0;
    std::string text = convert::format_decimal(*object.number, format_word);
    text.resize(std::min(text.size(), static_cast<std::size_t>(object.cols)));
    place_display_text(m_screen, text, format_word, at.row,
                       right_align ? at.col + object.cols - 1 : at.col);
  }

 private:
  // A blank's frame: 5 pixels left of its first cell to 4 pixels right of its last, 2 pixels
  // above the row to 2 below it.
  static PixelRect blank_frame(CellPoint at, int width) {
    return {at.col * cell_size - 5, at.row * cell_size - 2, (at.col + width) * cell_size + 4,
            at.row * cell_size + 9};
  }

  // A blank whose frame the card draws shows the focus like the others: the frame line goes
  // to the focus colour, and what the card drew there comes back when the focus leaves.
  void mark_card_frame(const WindowObject& object, Focus focus) {
    const PixelRect frame = blank_frame(cell_of(object), object.cols);
    auto saved = std::find_if(m_card_frames.begin(), m_card_frames.end(),
                              [&](const CardFrame& kept) { return kept.object == &object; });
    if (focus == Focus::On) {
      if (saved == m_card_frames.end()) {
        m_card_frames.push_back({&object, frame_pixels(frame)});
      }
      m_screen.set_colour(m_style.focus_face);
      m_screen.frame(frame);
    } else if (saved != m_card_frames.end()) {
      put_frame_pixels(frame, saved->pixels);
      m_card_frames.erase(saved);
    }
  }

  // The pixels of a frame line, clockwise from the top-left corner.
  template <typename Visit>
  static void for_each_frame_pixel(PixelRect frame, Visit visit) {
    for (int x = frame.x1; x <= frame.x2; ++x) visit(x, frame.y1);
    for (int y = frame.y1 + 1; y <= frame.y2; ++y) visit(frame.x2, y);
    for (int x = frame.x2 - 1; x >= frame.x1; --x) visit(x, frame.y2);
    for (int y = frame.y2 - 1; y > frame.y1; --y) visit(frame.x1, y);
  }

  static bool on_screen(int x, int y) {
    return x >= 0 && x < screen_width && y >= 0 && y < screen_height;
  }

  std::vector<std::uint8_t> frame_pixels(PixelRect frame) const {
    std::vector<std::uint8_t> pixels;
    for_each_frame_pixel(frame, [&](int x, int y) {
      pixels.push_back(on_screen(x, y) ? m_screen.framebuffer().at(x, y) : background_colour);
    });
    return pixels;
  }

  void put_frame_pixels(PixelRect frame, const std::vector<std::uint8_t>& pixels) {
    std::size_t next = 0;
    for_each_frame_pixel(frame, [&](int x, int y) {
      // A rectangle one pixel wide covers no whole cell: the text grid keeps its characters.
      if (next < pixels.size()) m_screen.fill_rect({x, y, x, y}, pixels[next]);
      ++next;
    });
  }

  PixelRect picture_rect(const WindowObject& object) const {
    int x0 = m_origin.col * cell_size;
    int y0 = m_origin.row * cell_size;
    return {x0 + object.pixels.x1, y0 + object.pixels.y1, x0 + object.pixels.x2,
            y0 + object.pixels.y2};
  }

  // Face, border and label. The label stands as stored (its leading blanks centre it) one cell
  // in from the left edge when it fits, centred in the button's height; a one-row button has no
  // border. The text grid keeps the label on the row below the middle of a button of two rows
  // or more, which is where the text dump and the scripts find it.
  void paint_text_button(const WindowObject& object, Focus focus) {
    CellPoint at = cell_of(object);
    PixelRect box{at.col * cell_size, at.row * cell_size, (at.col + object.cols) * cell_size - 1,
                  (at.row + object.rows) * cell_size - 1};
    m_screen.fill_rect(box, focus == Focus::On ? m_style.focus_face : m_style.face);
    if (object.rows >= 2) {
      m_screen.set_colour(m_style.border);
      m_screen.frame(box);
    }
    int indent = static_cast<int>(object.label.size()) + 1 <= object.cols ? 1 : 0;
    std::string_view label =
        std::string_view(object.label).substr(0, static_cast<std::size_t>(object.cols - indent));
    if (!trim_blanks(label).empty()) {
      m_screen.set_colour(focus == Focus::On ? m_style.focus_text : m_style.text);
      const int label_row = at.row + object.rows / 2;
      const int centred_y = at.row * cell_size + (object.rows - 1) * cell_size / 2;
      m_screen.write_cell_text_shifted({label_row, at.col + indent},
                                       centred_y - label_row * cell_size, label);
    }
    m_screen.set_colour(m_ink);
  }

  // A picture button has no frame of its own; the focused one gets an outline in the focus
  // colour just outside its rectangle, which the background colour wipes again.
  void paint_picture_button(const WindowObject& object, Focus focus) {
    PixelRect rect = picture_rect(object);
    if (object.picture != nullptr) m_screen.draw_picture(*object.picture, {rect.x1, rect.y1});
    m_screen.set_colour(focus == Focus::On ? m_style.focus_face : background_colour);
    m_screen.frame({rect.x1 - 1, rect.y1 - 1, rect.x2 + 1, rect.y2 + 1});
    m_screen.set_colour(m_ink);
  }

  struct CardFrame {
    const WindowObject* object;
    std::vector<std::uint8_t> pixels;  // what the card drew under the focus frame
  };

  Screen& m_screen;
  const ButtonStyle& m_style;
  CellPoint m_origin;
  int m_ink;  // the colour current when the window is painted: fields and frames use it
  std::vector<CardFrame> m_card_frames;
};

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
    if (object.kind == ObjectKind::IntegerField && object.integer != nullptr) {
      texts[i] = whole_text(*object.integer);
    }
  }
  return texts;
}

// One run of a window: the focus, the cursor in the focused field, and the key and mouse rules.
class WindowRun {
 public:
  WindowRun(Screen& screen, const ButtonStyle& style, Window& window, CellPoint origin)
      : m_screen(screen),
        m_window(window),
        m_painter(screen, style, origin),
        m_integer_texts(integer_texts_of(window)) {
    m_focus = start_focus();
  }

  // What was typed or clicked while the program let time pass before the window was there
  // (grading, a tune) is not meant for it. When the run ends, the blank that had the focus shows
  // none any more: nothing can be typed into it.
  EventRecord run() {
    m_screen.backend().drop_pending_input();
    m_screen.trace().window(m_window.name, m_painter.origin().row, m_painter.origin().col);
    paint_all(m_painter, m_window, m_integer_texts, m_focus, m_cursor);
    std::optional<EventRecord> ended;
    while (!ended) {
      m_screen.show();
      InputEvent input = m_screen.backend().wait_input(
          WaitContext{m_screen.framebuffer(), m_screen.text_grid(), m_window.name});
      ended = handle(input);
    }
    m_window.last_focus = m_focus;
    if (field_focused()) m_painter.paint_field(*focused(), field_chars(m_focus), Focus::Off, 0);
    trace_event(*ended);
    return *ended;
  }

 private:
  // A window that keeps its focus starts again where its last run ended.
  int start_focus() const {
    const int count = static_cast<int>(m_window.objects.size());
    const int last = m_window.last_focus;
    if (m_window.keep_focus && last >= 0 && last < count &&
        can_focus(m_window.objects[static_cast<std::size_t>(last)])) {
      return last;
    }
    return first_focus();
  }

  // Focus starts on the first field, else on the first button.
  int first_focus() const {
    int first_button = -1;
    for (std::size_t i = 0; i < m_window.objects.size(); ++i) {
      const WindowObject& object = m_window.objects[i];
      if (is_field(object)) return static_cast<int>(i);
      if (first_button < 0 && is_button(object)) first_button = static_cast<int>(i);
    }
    return first_button;
  }

  bool has_buttons() const {
    return std::any_of(m_window.objects.begin(), m_window.objects.end(), is_button);
  }

  const WindowObject* focused() const {
    return m_focus >= 0 ? &m_window.objects[static_cast<std::size_t>(m_focus)] : nullptr;
  }
  bool field_focused() const { return focused() != nullptr && is_field(*focused()); }
  bool button_focused() const { return focused() != nullptr && is_button(*focused()); }

  std::optional<EventRecord> handle(const InputEvent& input) {
    switch (input.kind) {
      case InputKind::Key:
        return handle_key(input);
      case InputKind::Click:
        return handle_click(input.point);
      case InputKind::SelectButton: {
        int index = WindowService::find_button(m_window, input.label);
        if (index < 0) {
          throw ScriptError(input.script_line, "the window \"" + m_window.name +
                                                   "\" has no button \"" + input.label + "\"");
        }
        return select(index);
      }
      case InputKind::Close:
        throw CloseRequested{};
    }
    return std::nullopt;
  }

  std::optional<EventRecord> handle_key(const InputEvent& input) {
    switch (input.key) {
      case Key::Esc:
        return finish(EventRecord::none());
      case Key::Tab:
      case Key::Down:
        move_focus(+1);
        return std::nullopt;
      case Key::BackTab:
      case Key::Up:
        move_focus(-1);
        return std::nullopt;
      case Key::Enter:
        if (int index = keyboard_button('\r'); index >= 0) return select(index);
        if (button_focused()) return select(m_focus);
        if (!has_buttons()) return finish(EventRecord::key());
        move_focus(+1);
        return std::nullopt;
      case Key::Space:
        if (button_focused()) return select(m_focus);
        type_character(' ');
        return std::nullopt;
      case Key::None:
        // A window delivers the space bar as a typed blank: on a button it selects, as Space does.
        if (input.character == ' ' && button_focused()) return select(m_focus);
        if (!field_focused()) {
          if (int index = keyboard_button(input.character); index >= 0) return select(index);
        }
        if (input.character >= 0x20 && input.character != 0x7F) type_character(input.character);
        return std::nullopt;
      case Key::Left:
      case Key::Right:
        if (field_focused()) {
          edit_key(input.key);
        } else {
          move_focus(input.key == Key::Right ? +1 : -1);
        }
        return std::nullopt;
      case Key::Home:
      case Key::End:
      case Key::Backspace:
      case Key::Delete:
        edit_key(input.key);
        return std::nullopt;
      default:  // function keys mean nothing in a window
        return std::nullopt;
    }
  }

  // The button that a typed character (or '\r' for Enter) selects; -1 when there is none.
  int keyboard_button(std::uint8_t character) const {
    if (character == 0) return -1;
    for (std::size_t i = 0; i < m_window.objects.size(); ++i) {
      const WindowObject& object = m_window.objects[i];
      if (is_button(object) &&
          object.keyboard.find(static_cast<char>(character)) != std::string::npos) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  std::optional<EventRecord> handle_click(PixelPoint point) {
    for (std::size_t i = 0; i < m_window.objects.size(); ++i) {
      const WindowObject& object = m_window.objects[i];
      if (!can_focus(object) || !contains(m_painter.hit_rect(object), point)) continue;
      int index = static_cast<int>(i);
      if (is_button(object)) return select(index);
      int offset = point.x / cell_size - m_painter.cell_of(object).col;
      int cursor = std::clamp(offset, 0, static_cast<int>(field_chars(index).size()));
      if (index == m_focus) {
        m_cursor = cursor;
        repaint_focused();
      } else {
        change_focus(index, cursor);
      }
      return std::nullopt;
    }
    return std::nullopt;
  }

  std::optional<EventRecord> select(int index) {
    return finish(EventRecord::button(m_window.name, index));
  }

  // Every end of a run ends the edit of the focused field, so that what was typed before an
  // ESC counts even if the next run starts elsewhere.
  EventRecord finish(EventRecord event) {
    end_edit();
    return event;
  }

  void move_focus(int step) {
    const int count = static_cast<int>(m_window.objects.size());
    if (m_focus < 0) return;
    int next = m_focus;
    do {
      next = (next + step + count) % count;
    } while (!can_focus(m_window.objects[static_cast<std::size_t>(next)]));
    if (next != m_focus) change_focus(next, 0);
  }

  void change_focus(int index, int cursor) {
    end_edit();
    int previous = m_focus;
    m_focus = index;
    m_cursor = cursor;
    repaint(previous);
    repaint_focused();
  }

  // The end of a field's edit: its conversion runs, an integer field takes its number.
  void end_edit() {
    if (!field_focused()) return;
    const WindowObject& object = *focused();
    if (object.kind == ObjectKind::TextField) {
      if (object.conversion == Conversion::TextToDecimal && object.text && object.number) {
        *object.number = convert::text_to_decimal(object.text->view(), 1);
      }
    } else if (object.integer != nullptr) {
      std::string& text = m_integer_texts[static_cast<std::size_t>(m_focus)];
      *object.integer = convert::text_to_integer(text, 1);
      text = whole_text(*object.integer);
    }
  }

  std::string field_chars(int index) const {
    const WindowObject& object = m_window.objects[static_cast<std::size_t>(index)];
    if (object.kind == ObjectKind::TextField) return object.text ? object.text->str() : "";
    return m_integer_texts[static_cast<std::size_t>(index)];
  }

  // How many characters the focused field holds: its width, and for a text what the variable
  // can hold.
  std::size_t field_limit() const {
    const WindowObject& object = *focused();
    std::size_t limit = static_cast<std::size_t>(std::max(object.cols, 0));
    if (object.kind == ObjectKind::TextField && object.text != nullptr) {
      std::size_t capacity = object.text->capacity();
      limit = std::min(limit, capacity == 0 ? 0 : capacity - 1);
    }
    return limit;
  }

  void store_field_chars(const std::string& chars) {
    const WindowObject& object = *focused();
    if (object.kind == ObjectKind::TextField) {
      if (object.text != nullptr) object.text->assign(chars);
    } else {
      m_integer_texts[static_cast<std::size_t>(m_focus)] = chars;
    }
  }

  // Type-over: the character replaces the one under the cursor, or is added at the end while
  // the field has room; the cursor moves on.
  void type_character(std::uint8_t character) {
    if (!field_focused()) return;
    std::string chars = field_chars(m_focus);
    std::size_t at = static_cast<std::size_t>(m_cursor);
    if (at < chars.size()) {
      chars[at] = static_cast<char>(character);
    } else if (chars.size() < field_limit()) {
      chars.push_back(static_cast<char>(character));
    } else {
      return;
    }
    store_field_chars(chars);
    m_cursor = static_cast<int>(at + 1);
    repaint_focused();
  }

  void edit_key(Key key) {
    if (!field_focused()) return;
    std::string chars = field_chars(m_focus);
    const int size = static_cast<int>(chars.size());
    switch (key) {
      case Key::Left: m_cursor = std::max(m_cursor - 1, 0); break;
      case Key::Right: m_cursor = std::min(m_cursor + 1, size); break;
      case Key::Home: m_cursor = 0; break;
      case Key::End: m_cursor = size; break;
      case Key::Backspace:
        if (m_cursor == 0) return;
        chars.erase(static_cast<std::size_t>(--m_cursor), 1);
        store_field_chars(chars);
        break;
      case Key::Delete:
        if (m_cursor >= size) return;
        chars.erase(static_cast<std::size_t>(m_cursor), 1);
        store_field_chars(chars);
        break;
      default: return;
    }
    repaint_focused();
  }

  void repaint_focused() { repaint(m_focus); }

  void repaint(int index) {
    if (index < 0) return;
    const WindowObject& object = m_window.objects[static_cast<std::size_t>(index)];
    Focus state = index == m_focus ? Focus::On : Focus::Off;
    if (is_button(object)) {
      m_painter.paint_button(object, state);
    } else if (is_field(object)) {
      m_painter.paint_field(object, field_chars(index), state, m_cursor);
    }
  }

  void trace_event(const EventRecord& event) {
    switch (event.kind()) {
      case EventRecord::Kind::Button:
        m_screen.trace().event(
            m_window.name, "button",
            button_label(m_window.objects[static_cast<std::size_t>(event.object_index())]));
        break;
      case EventRecord::Kind::None:
        m_screen.trace().event(m_window.name, "none", "");
        break;
      case EventRecord::Kind::Key:
        m_screen.trace().event(m_window.name, "key", "");
        break;
    }
  }

  Screen& m_screen;
  Window& m_window;
  WindowPainter m_painter;
  std::vector<std::string> m_integer_texts;  // the edited digits of integer fields
  int m_focus = -1;
  int m_cursor = 0;  // 0 .. the field's length: the cell the next character goes into
};

}  // namespace

// Builders.

namespace {

WindowObject cell_object(ObjectKind kind, std::string name, int row, int col, int rows, int cols) {
  WindowObject object;
  object.kind = kind;
  object.name = std::move(name);
  object.row = row;
  object.col = col;
  object.rows = rows;
  object.cols = cols;
  return object;
}

}  // namespace

WindowObject text_button(std::string name, std::string label, int row, int col, int rows,
                         int cols) {
  WindowObject object = cell_object(ObjectKind::TextButton, std::move(name), row, col, rows, cols);
  object.label = std::move(label);
  return object;
}

WindowObject picture_button(std::string name, const Picture& picture, PixelRect pixels) {
  WindowObject object;
  object.kind = ObjectKind::PictureButton;
  object.name = std::move(name);
  object.picture = &picture;
  object.pixels = pixels;
  return object;
}

WindowObject text_field(std::string name, values::Text& text, int row, int col, int width) {
  WindowObject object = cell_object(ObjectKind::TextField, std::move(name), row, col, 1, width);
  object.text = &text;
  return object;
}

WindowObject converted_field(std::string name, values::Text& text, double& number, int row,
                             int col, int width) {
  WindowObject object = text_field(std::move(name), text, row, col, width);
  object.number = &number;
  object.conversion = Conversion::TextToDecimal;
  return object;
}

WindowObject number_field(std::string name, double& number, std::uint16_t format_word, int row,
                          int col, int width) {
  WindowObject object = cell_object(ObjectKind::NumberField, std::move(name), row, col, 1, width);
  object.number = &number;
  object.format_word = format_word;
  return object;
}

WindowObject integer_field(std::string name, std::int16_t& number, int row, int col, int width) {
  WindowObject object = cell_object(ObjectKind::IntegerField, std::move(name), row, col, 1, width);
  object.integer = &number;
  return object;
}

// The service.

WindowService::WindowService(Screen& screen) : m_screen(screen), m_style(plain_button_style) {}

void WindowService::install_button_style(int c1, int c2, int c3, int c4, int c5) {
  m_style = ButtonStyle{c1, c2, c3, c4, c5};
}

void WindowService::remove_button_style() { m_style = plain_button_style; }

EventRecord WindowService::run_window(Window& window, int row, int col) {
  WindowRun run(m_screen, m_style, window, {row, col});
  return run.run();
}

void WindowService::show_window(const Window& window, int row, int col) {
  WindowPainter painter(m_screen, m_style, {row, col});
  paint_all(painter, window, integer_texts_of(window), -1, 0);
}

void WindowService::clear_window(Window& window) {
  for (WindowObject& object : window.objects) {
    if (object.text != nullptr) object.text->clear();
    if (object.number != nullptr) *object.number = 0.0;
    if (object.integer != nullptr) *object.integer = 0;
  }
}

void WindowService::show_number(double value, std::uint16_t format_word, int row_or_y,
                                int col_or_x) {
  place_display_text(m_screen, convert::format_decimal(value, format_word), format_word,
                     row_or_y, col_or_x);
}

void WindowService::show_whole(std::int32_t value, std::uint16_t format_word, int row_or_y,
                               int col_or_x) {
  place_display_text(m_screen, convert::format_whole(value, format_word), format_word, row_or_y,
                     col_or_x);
}

int WindowService::find_button(const Window& window, std::string_view label) {
  std::string_view wanted = trim_blanks(label);
  for (std::size_t i = 0; i < window.objects.size(); ++i) {
    const WindowObject& object = window.objects[i];
    if (is_button(object) && equal_ignoring_case(button_label(object), wanted)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

Screen& WindowService::screen() { return m_screen; }

}  // namespace platform
