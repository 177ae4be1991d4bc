/*
 * Draws the ESC options card over the exercise, waits for a choice and acts on it. The choice
 * travels through FrameState: the window's event is stored in option_event, and show_esc_options
 * compares that with the events of its buttons. An ESC matches no button and simply returns.
 */
#include "frame/program.h"

namespace frame {

namespace {

constexpr platform::CellBox options_area{1, 31, 13, 76};
// A cell is 8 pixels each way, so the frame runs from (31 * 8 + 2, 1 * 8 + 2) = (250, 10) to (76 *
// 8 + 5, 13 * 8 + 5) = (613, 109).
constexpr platform::PixelRect popup_frame{options_area.col1 * 8 + 2, options_area.row1 * 8 + 2,
                                          options_area.col2 * 8 + 5, options_area.row2 * 8 + 5};
constexpr platform::CellBox caution_box{6, 33, 11, 75};
constexpr std::string_view caution_text =
    " PICK YOUR OPTION. CAUTION !  SELECTING\r"
    " QUIT  WILL  ABANDON  ALL OF YOUR  WORK.";
constexpr std::string_view title_font = "Helv Normal 16";
constexpr platform::PixelPoint title_at{336, 21};
constexpr platform::CellBox careful_box{12, 61, 12, 72};
constexpr platform::CellPoint window_at{9, 36};

constexpr std::string_view window_name = "yes or no";
// The values are the positions of the buttons in yes_or_no_window, so both must change together.
enum OptionButton { Calculator = 0, Continue = 1, Quit = 2 };

platform::Window yes_or_no_window() {
  platform::Window window{std::string(window_name), 3, 36, {}};
  window.objects.push_back(platform::text_button("CALCULATOR", "CALCULATOR", 0, 0, 2, 12));
  window.objects.push_back(platform::text_button("CONTINUE", " CONTINUE", 0, 12, 2, 12));
  window.objects.push_back(platform::text_button("QUIT", "   QUIT", 0, 24, 2, 12));
  return window;
}

platform::EventRecord option(OptionButton button) {
  return platform::EventRecord::button(std::string(window_name), button);
}

void run_options_card(Program& program) {
  platform::Screen& screen = program.screen();
  // Its scope ends with this function, which puts the box beneath back before any choice is acted
  // on.
  platform::SavedBox saved(screen, options_area);
  // The card is a popup: it blanks the box it saved and frames it, so its text and buttons do
  // not mix with the answer card beneath.
  screen.clear_cells(options_area);
  screen.frame(popup_frame);
  screen.write_cells(caution_box, caution_text);
  screen.select_font(title_font);
  screen.write_text(title_at, "ESC  OPTIONS");
  screen.select_standard_font();
  screen.write_cells(careful_box, " CAREFUL!");
  platform::Window window = yes_or_no_window();
  program.state().option_event = program.windows().run_window(window, window_at.row, window_at.col);
}

}  // namespace

void show_esc_options(Program& program, double& result, Launcher launcher,
                      const std::function<void()>& clear_button_area) {
  FrameState& state = program.state();
  if (clear_button_area) clear_button_area();
  run_options_card(program);

  if (state.option_event == option(Calculator)) {
    if (clear_button_area) clear_button_area();
    launch_calculator(program, launcher);
    // The caller then sees the same event as for CONTINUE, and the QUIT test below cannot match.
    state.option_event = option(Continue);
  }
  if (state.option_event == option(Quit)) {
    result = 333;  // the abandon marker
    write_result_record(program, result);
    throw QuitExercise{};
  }
}

}  // namespace frame
