#include "calculator/calculator.h"

#include <string>

#include "calculator/calculator_state.h"
#include "calculator/engine.h"
#include "calculator/face.h"
#include "calculator/keys.h"

namespace calculator {

namespace {

// Step 1 of the key loop: the next key that is not a dropped repeat; false when the wait gave
// nothing. The next wait starts with the focus on the key just pressed (clicked, typed or
// selected with the space bar), so that the cursor keys go on from there.
bool wait_for_key(const KeyWait& wait, platform::Window& keys, platform::CellPoint origin,
                  CalculatorState& s) {
  while (true) {
    const std::optional<platform::EventRecord> event = wait(keys, origin);
    if (!event) return false;
    if (key_of(*event) != nullptr) keys.last_focus = event->object_index();
    if (take_event(s, *event)) return true;
  }
}

}  // namespace

void link_in(platform::ProgramLauncher& programs) {
  programs.register_program(std::string(calculator_file_name), run_calculator);
}

platform::ProgramEnd run_calculator(platform::Screen& screen, platform::WindowService& windows) {
  return run_calculator_with(screen, [&windows](platform::Window& keys, platform::CellPoint at) {
    return std::optional<platform::EventRecord>(windows.run_window(keys, at.row, at.col));
  });
}

platform::ProgramEnd run_calculator_with(platform::Screen& screen, const KeyWait& wait) {
  CalculatorState s;
  platform::Window keys = calc_buttons_window();
  const platform::HandOver handed = screen.fetch_hand_over();
  const platform::ProgramEnd end{0, handed.parameter,
                                 static_cast<std::uint16_t>(handed.layer_word + 2)};

  const platform::CellPoint frame = screen.frame_origin();
  const platform::CellPoint origin{frame.row + key_set_origin.row, frame.col + key_set_origin.col};
  {
    // The bracket holds the window back while the face is drawn, so that it appears at once;
    // it is closed before the keys wait, or the window would show nothing of the calculator.
    platform::DrawingBracket bracket(screen);
    draw_face(screen);
    draw_display(screen, display_pass(s));
  }
  do {
    if (!wait_for_key(wait, keys, origin, s)) break;
    work_event(s);
    draw_display(screen, display_pass(s));
  } while (!off_pressed(s));
  return end;
}

}  // namespace calculator
