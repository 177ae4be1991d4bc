/*
 * Shows an exercise's instruction card and waits for its start window. The card is looked up by
 * the exercise number in FrameState; the entry found supplies the exercise name, which also goes
 * into the window title, and the drawing routine. The event that ended the wait is left in
 * start_event for the caller.
 */
#include <algorithm>

#include "frame/program.h"

namespace frame {

namespace {

constexpr platform::CellBox note_box{27, 55, 35, 78};
constexpr std::string_view note_text =
    "Component values  will \r"
    "be different each time \r"
    "this exercise is used.";

constexpr platform::CellPoint start_at{38, 69};

platform::Window start_window() {
  platform::Window window{"start", 3, 7, {}};
  window.objects.push_back(platform::text_button("READY", "READY", 0, 0, 2, 7));
  return window;
}

// The window's title names the program and the exercise: "dcsolve: SERIES CIRCUITS ONE".
void name_window(Program& program) {
  std::string_view name = program.state().exercise_name.view();
  // A name of blanks only gives npos, and npos + 1 wraps to 0, so the name becomes empty and no
  // title is set.
  name = name.substr(0, name.find_last_not_of(' ') + 1);
  if (program.name().empty() || name.empty()) return;
  program.screen().set_title(std::string(program.name()) + ": " + std::string(name));
}

}  // namespace

void show_instruction_card(Program& program, std::span<const InstructionCard> cards) {
  platform::Screen& screen = program.screen();
  FrameState& state = program.state();
  auto card = std::find_if(cards.begin(), cards.end(), [&](const InstructionCard& c) {
    return c.exercise_number == state.exercise_number;
  });

  screen.open_bracket();
  if (card != cards.end()) {
    state.exercise_name = card->exercise_name;
    name_window(program);
    if (card->draw != nullptr) card->draw(program);
  }
  screen.set_colour(1);
  bool note = card == cards.end() || card->component_note == ComponentNote::Shown;
  if (note) screen.write_cells(note_box, note_text);
  // Reset even without the note, so that later drawing starts from colour 0.
  screen.set_colour(0);
  screen.close_bracket();

  platform::Window start = start_window();
  state.start_event = program.windows().run_window(start, start_at.row, start_at.col);
  screen.clear_cells(platform::whole_screen_cells);
}

}  // namespace frame
