#pragma once
// The service layer tests' input: a backend fed like a script, builders of its input events,
// and the text grid read back.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/screen.h"

namespace platform::test_support {

// Input as a script would deliver it; an empty queue ends the run like the end of a script.
// Like a window, it can also hold keys that arrive while the program is not waiting (pressed
// during a pause), ahead of the script, until the next window run drops them. Each wait keeps
// a copy of the screen as the student sees it then.
class ScriptedBackend : public Backend {
 public:
  std::deque<InputEvent> inputs;
  std::vector<InputEvent> pressed_during_pauses;
  std::deque<InputEvent> arrived;
  std::vector<Framebuffer> seen;
  // The blanks each wait told of, which of them had the focus and its text.
  struct SeenFields {
    std::vector<FieldPlace> places;
    int focus = -1;
    std::string text;
  };
  std::vector<SeenFields> seen_fields;

  bool screen_present() const override { return true; }
  void present(const Framebuffer&) override {}
  InputEvent wait_input(const WaitContext& context) override {
    seen.push_back(context.pixels);
    seen_fields.push_back({{context.fields.begin(), context.fields.end()}, context.focused_field,
                           std::string(context.focused_text)});
    std::deque<InputEvent>& from = arrived.empty() ? inputs : arrived;
    if (from.empty()) throw ScriptEnded(std::string(context.window_name));
    InputEvent next = from.front();
    from.pop_front();
    return next;
  }
  void tone(int, int) override {}
  void pause(int) override {
    arrived.insert(arrived.end(), pressed_during_pauses.begin(), pressed_during_pauses.end());
  }
  void drop_pending_input() override { arrived.clear(); }
  TimeOfDay time_of_day() override { return {}; }
  std::uint32_t ticks() override { return 0; }
};

inline InputEvent key(Key which) {
  InputEvent event;
  event.key = which;
  return event;
}

inline std::vector<InputEvent> typed(std::string_view chars) {
  std::vector<InputEvent> events;
  for (char c : chars) {
    InputEvent event;
    event.character = static_cast<std::uint8_t>(c);
    events.push_back(event);
  }
  return events;
}

inline InputEvent click(int x, int y) {
  InputEvent event;
  event.kind = InputKind::Click;
  event.point = {x, y};
  return event;
}

inline InputEvent select_button(std::string label, int line) {
  InputEvent event;
  event.kind = InputKind::SelectButton;
  event.label = std::move(label);
  event.script_line = line;
  return event;
}

// A click at the centre of a text cell.
inline InputEvent click_cell(int row, int col) {
  return click(col * cell_size + cell_size / 2, row * cell_size + cell_size / 2);
}

constexpr int card_row = 5;
constexpr int card_col = 54;

// An answer card as the exercises build it: two blanks with their conversions and READY,
// placed at row 5, column 54, with the installed button style.
// The characters standing in `count` cells of a row, a blank where none stands.
inline std::string cells_of(const Screen& screen, int row, int col, int count) {
  std::string chars;
  for (int c = col; c < col + count; ++c) {
    std::uint8_t cell = screen.text_grid().cells[row][c];
    chars.push_back(cell == 0 ? ' ' : static_cast<char>(cell));
  }
  return chars;
}

}  // namespace platform::test_support
