// The service layer's entry points: button styles, window runs and shows, the number display,
// and finding a button by its label.
#include "platform/windows/window_service.h"

#include "convert/number_to_text.h"
#include "platform/windows/window_objects.h"
#include "platform/windows/window_painter.h"
#include "platform/windows/window_run.h"

namespace platform {

namespace {

// The look of buttons while no style is installed: black on white, inverse when focused.
constexpr ButtonStyle plain_button_style{0, 15, 0, 15, 0};

// Changes only A to Z, so digits, signs and bytes above ASCII come back as they are whatever the
// locale.
char lower_letter(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The length check comes first because the loop indexes b by a's length; two empty views are
// equal.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower_letter(a[i]) != lower_letter(b[i])) return false;
  }
  return true;
}

}  // namespace

WindowService::WindowService(Screen& screen) : m_screen(screen), m_style(plain_button_style) {}

void WindowService::install_button_style(int c1, int c2, int c3, int c4, int c5) {
  m_style = ButtonStyle{c1, c2, c3, c4, c5};
}

void WindowService::remove_button_style() { m_style = plain_button_style; }

// The window is passed as non-const because the run writes its focus, cursor and field end back
// into it.
EventRecord WindowService::run_window(Window& window, int row, int col) {
  return run_window_at(m_screen, m_style, window, {row, col});
}

void WindowService::show_window(const Window& window, int row, int col) {
  WindowPainter painter(m_screen, m_style, {row, col});
  paint_all(painter, window, integer_texts_of(window), -1, 0);
}

// Goes by the bound pointers, not by the kind of object: a converted field loses both its text and
// its number, and an object with nothing bound is passed over.
void WindowService::clear_window(Window& window) {
  for (WindowObject& object : window.objects) {
    if (object.text != nullptr) object.text->clear();
    if (object.number != nullptr) *object.number = 0.0;
    if (object.integer != nullptr) *object.integer = 0;
  }
}

// The format word is used twice: the conversion makes the characters from it, then the placement
// reads how row_or_y and col_or_x are meant.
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

// Returns the position in window.objects, fields counted, which is the index a button's event
// record carries. When two labels match, the first in the list wins.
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
