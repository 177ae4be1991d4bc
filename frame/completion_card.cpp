#include <algorithm>
#include <optional>

#include "frame/program.h"

namespace frame {

namespace {

// Where a completion card stands: the box it saves, the title's pixel point, the text box and
// the cell of the window `last`. dcdrill's power drill first clears its own answer area. The
// title stands 13 pixels above its text's first row, so that two blank pixel lines part its
// capitals from the text (at 12 they sat on it).
struct CompletionPlace {
  platform::CellBox saved;
  platform::PixelPoint title_at;
  platform::CellBox text_box;
  platform::CellPoint window_at;
  std::optional<platform::CellBox> cleared_first;
};

struct DrillCompletion {
  std::int16_t exercise_number;
  CompletionPlace place;
};

constexpr CompletionPlace solve_place{{35, 42, 41, 78}, {344, 283}, {37, 43, 40, 79}, {39, 58}, {}};

constexpr CompletionPlace drill_first{{21, 40, 27, 76}, {329, 171}, {23, 41, 26, 77}, {25, 55}, {}};
constexpr CompletionPlace drill_troubleshooting{
    {31, 6, 37, 42}, {57, 251}, {33, 7, 36, 43}, {35, 21}, {}};

constexpr DrillCompletion drill_places[] = {
    {1, drill_first},
    {2, {drill_first.saved, drill_first.title_at, drill_first.text_box, drill_first.window_at,
         platform::CellBox{14, 49, 21, 78}}},
    {3, drill_troubleshooting},
    {4, {{6, 10, 12, 46}, {89, 51}, {8, 11, 11, 47}, {10, 25}, {}}},
    {5, drill_troubleshooting},
    {6, {{1, 13, 7, 49}, {113, 11}, {3, 14, 6, 50}, {5, 28}, {}}},
};

constexpr std::string_view title_font = "Helv Bold 16";
constexpr std::string_view completion_text =
    "SELECT  READY TO  CONTINUE TO SCORE\r"
    "RECORDING AND CERTIFICATE PRINTING.\r";

platform::Window last_window() {
  platform::Window window{"last", 3, 7, {}};
  window.objects.push_back(platform::text_button("READY", "READY", 0, 0, 2, 7));
  return window;
}

void show_completion_card(Program& program, const CompletionPlace& place) {
  platform::Screen& screen = program.screen();
  screen.open_bracket();
  screen.set_colour(1);
  if (place.cleared_first) screen.clear_cells(*place.cleared_first);
  platform::SavedBox saved(screen, place.saved);
  screen.set_colour(9);
  screen.select_font(title_font);
  screen.write_text(place.title_at, "EXERCISE COMPLETE");
  screen.select_standard_font();
  screen.write_cells(place.text_box, completion_text);
  screen.set_colour(0);
  screen.close_bracket();
  platform::Window window = last_window();
  program.state().last_event =
      program.windows().run_window(window, place.window_at.row, place.window_at.col);
}

}  // namespace

void show_solve_completion_card(Program& program) { show_completion_card(program, solve_place); }

void show_drill_completion_card(Program& program) {
  std::int16_t number = program.state().exercise_number;
  auto entry = std::find_if(std::begin(drill_places), std::end(drill_places),
                            [&](const DrillCompletion& d) { return d.exercise_number == number; });
  if (entry != std::end(drill_places)) show_completion_card(program, entry->place);
}

}  // namespace frame
