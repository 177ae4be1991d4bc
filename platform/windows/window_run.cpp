// One run of a window: what each key and click does to the focus and to the focused field, and
// the event record and trace line the run ends with.
#include "platform/windows/window_run.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "convert/text_to_number.h"
#include "platform/screen/pc_chars.h"
#include "platform/windows/screen_description.h"
#include "platform/windows/focus_direction.h"
#include "platform/windows/window_objects.h"
#include "platform/windows/window_painter.h"

namespace platform {

namespace {

bool contains(PixelRect rect, PixelPoint point) {
  return point.x >= rect.x1 && point.x <= rect.x2 && point.y >= rect.y1 && point.y <= rect.y2;
}

// The view of the window that the last described run made, given to the next one, so that
// describing run after run makes no new list of controls. It is held in a struct of this file,
// so that its end at exit needs no destructor of WindowView's own, which every start-up would
// have to look up.
struct KeptView {
  WindowView view;
};

WindowView& kept_view() {
  static KeptView kept;
  return kept.view;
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
    // A run that a field ended goes on where the student was typing.
    if (field_focused() && focused()->ends_run_when_edited && m_focus == window.last_focus &&
        window.field_end != Window::FieldEnd::None) {
      m_cursor = std::clamp(window.last_cursor, 0, static_cast<int>(field_chars(m_focus).size()));
      m_text_at_edit_start = field_chars(m_focus);  // the last run has answered what came before
    } else {
      begin_edit();
    }
    m_window.field_end = Window::FieldEnd::None;
  }
  ~WindowRun() {
    if (m_viewed) kept_view() = std::move(m_view);
  }
  WindowRun(const WindowRun&) = delete;
  WindowRun& operator=(const WindowRun&) = delete;

  // What was typed or clicked while the program let time pass before the window was there
  // (grading, a tune) is not meant for it. When the run ends, the blank that had the focus shows
  // none any more: nothing can be typed into it.
  EventRecord run() {
    m_screen.backend().drop_pending_input();
    m_screen.trace().window(m_window.name, m_painter.origin().row, m_painter.origin().col);
    paint_all(m_painter, m_window, m_integer_texts, m_focus, m_cursor);
    const std::vector<FieldPlace> fields = field_places();
    std::optional<EventRecord> ended;
    while (!ended) {
      m_screen.show();
      std::string_view description;
      if (m_screen.backend().wants_description() || m_screen.trace().describing()) {
        description = describe();
        m_screen.trace().description(description);
      }
      const std::string text = field_focused() ? field_chars(m_focus) : std::string();
      InputEvent input = m_screen.backend().wait_input(
          WaitContext{m_screen.framebuffer(), m_screen.text_grid(), m_window.name, fields,
                      focused_field_place(), text, description});
      ended = handle(input);
      if (!ended && m_field_end != Window::FieldEnd::None) ended = EventRecord::key();
    }
    m_window.last_focus = m_focus;
    m_window.last_cursor = m_cursor;
    m_window.field_end = ended->kind() == EventRecord::Kind::Key ? m_field_end : Window::FieldEnd::None;
    if (field_focused()) m_painter.paint_field(*focused(), field_chars(m_focus), Focus::Off, 0);
    trace_event(*ended);
    return *ended;
  }

 private:
  // The screen as words, with this window's blanks and buttons and its focus.
  // The controls' names and places are found once a run; each wait brings the values, the
  // focus and the cursor up to date.
  const std::string& describe() {
    if (!m_viewed) {
      m_viewed = true;
      m_view = std::move(kept_view());
      window_view(m_view, m_window, m_painter, m_focus, m_cursor);
      for (ControlView& control : m_view.controls) {
        if (control.kind != ControlView::Kind::TextBox) continue;
        control.value = pc_to_utf8(field_chars(control.index));
      }
    } else {
      // Only the blank that has the focus, or had it at the last wait, can have changed.
      for (ControlView& control : m_view.controls) {
        if (control.kind != ControlView::Kind::TextBox) continue;
        if (control.index != m_focus && control.index != m_view.focus) continue;
        control.value = pc_to_utf8(field_chars(control.index));
        control.cursor = m_cursor;
      }
      m_view.focus = m_focus;
    }
    return m_description.json(m_screen.notes(), m_view);
  }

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

  // The window's blanks in the order of its objects, for the browser's touch keyboard.
  std::vector<FieldPlace> field_places() const {
    std::vector<FieldPlace> places;
    for (const WindowObject& object : m_window.objects) {
      if (!is_field(object)) continue;
      const bool numeric = object.kind == ObjectKind::IntegerField ||
                           object.conversion == Conversion::TextToDecimal || object.takes_number;
      places.push_back({m_painter.hit_rect(object), object.cols, numeric});
    }
    return places;
  }

  // The focused blank's place among field_places(), or -1 when no blank has the focus.
  int focused_field_place() const {
    if (!field_focused()) return -1;
    auto before = m_window.objects.begin() + m_focus;
    return static_cast<int>(std::count_if(m_window.objects.begin(), before, is_field));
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
        move_focus(+1);
        return std::nullopt;
      case Key::BackTab:
        move_focus(-1);
        return std::nullopt;
      case Key::Up:
        move_focus(Direction::Up);
        return std::nullopt;
      case Key::Down:
        move_focus(Direction::Down);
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
          move_focus(input.key == Key::Right ? Direction::Right : Direction::Left);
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
        m_replace_on_typing = false;
        repaint_focused();
      } else {
        change_focus(index, cursor);
      }
      return std::nullopt;
    }
    // A click on no object ends the edit of a field that ends runs when edited.
    if (field_focused() && focused()->ends_run_when_edited) {
      end_edit();
      begin_edit();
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

  // A cursor key: to the nearest object that way on the screen; nowhere when there is none.
  void move_focus(Direction direction) {
    std::vector<std::optional<PixelRect>> rects;
    for (const WindowObject& object : m_window.objects) {
      rects.push_back(can_focus(object) ? std::optional(m_painter.hit_rect(object)) : std::nullopt);
    }
    const int next = nearest_in_direction(rects, m_focus, direction);
    if (next >= 0) change_focus(next, 0);
  }

  void change_focus(int index, int cursor) {
    end_edit();
    int previous = m_focus;
    m_focus = index;
    m_cursor = cursor;
    begin_edit();
    repaint(previous);
    repaint_focused();
  }

  // The start of a field's edit: what it holds then tells whether the edit changed it.
  void begin_edit() {
    m_replace_on_typing = field_focused() && focused()->typing_replaces;
    m_text_at_edit_start = field_focused() ? field_chars(m_focus) : std::string();
  }

  // The end of a field's edit: its conversion runs, an integer field takes its number.
  void end_edit() {
    if (!field_focused()) return;
    const WindowObject& object = *focused();
    m_replace_on_typing = false;
    if (object.ends_run_when_edited && field_chars(m_focus) != m_text_at_edit_start) {
      m_field_end = Window::FieldEnd::Edited;
    }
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
    if (m_replace_on_typing) {
      chars.clear();
      m_cursor = 0;
      m_replace_on_typing = false;
    }
    std::size_t at = static_cast<std::size_t>(m_cursor);
    if (at < chars.size()) {
      chars[at] = static_cast<char>(character);
    } else if (chars.size() < field_limit()) {
      chars.push_back(static_cast<char>(character));
    } else {
      if (focused()->ends_run_when_edited) m_field_end = Window::FieldEnd::Full;
      return;
    }
    store_field_chars(chars);
    m_cursor = static_cast<int>(at + 1);
    repaint_focused();
  }

  void edit_key(Key key) {
    if (!field_focused()) return;
    m_replace_on_typing = false;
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
  std::string m_text_at_edit_start;  // the focused field's text when its edit began
  bool m_replace_on_typing = false;  // the next typed character replaces the focused field's text
  Window::FieldEnd m_field_end = Window::FieldEnd::None;  // a field asks the run to end
  WindowView m_view;             // its objects as the description sees them
  bool m_viewed = false;
  RunDescription m_description;  // the screen in words, made once a run
};

}  // namespace

EventRecord run_window_at(Screen& screen, const ButtonStyle& style, Window& window,
                          CellPoint origin) {
  WindowRun run(screen, style, window, origin);
  return run.run();
}

}  // namespace platform
