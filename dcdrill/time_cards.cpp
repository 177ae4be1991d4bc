// The time card that ends every dcdrill exercise: the TOTAL card of hours, minutes and seconds
// for the drills and the series troubleshooting, the ELAPSED TIME line for the fuse exercise and
// the series-parallel troubleshooting, whose cards keep the right-hand side for their own boxes.
#include <algorithm>
#include <array>
#include <string_view>

#include "dcdrill/drill_program.h"

namespace dcdrill {
namespace {

enum class TimeCard { Total, ElapsedLine };

struct ExerciseTimeCard {
  std::int16_t exercise_number;
  TimeCard card;
};

constexpr std::array<ExerciseTimeCard, 5> time_cards{{
    {1, TimeCard::Total},
    {2, TimeCard::Total},
    {3, TimeCard::Total},
    {4, TimeCard::ElapsedLine},
    {5, TimeCard::ElapsedLine},
}};

// One empty line, then each line followed by an empty one: the hours stand on row 8, the
// minutes on row 10, the seconds on row 12, each number at column 70.
constexpr platform::CellBox total_box{7, 53, 22, 78};
constexpr std::string_view total_text =
    "\r"
    "  TOTAL HOURS---\r\r"
    "  TOTAL MINUTES-\r\r"
    "  TOTAL SECONDS-\r";
constexpr int total_number_col = 70;
constexpr platform::PixelRect total_frame{435, 58, 603, 108};
constexpr int total_colour = 4;
constexpr int total_frame_colour = 3;

constexpr platform::CellBox elapsed_box{41, 4, 41, 29};
constexpr platform::CellPoint elapsed_text_at{41, 20};

void show_total_card(Drill& drill) {
  platform::Screen& screen = drill.program.screen();
  platform::WindowService& windows = drill.program.windows();
  const frame::ElapsedTime& t = drill.program.state().times;
  screen.set_colour(total_colour);
  screen.write_cells(total_box, total_text);
  windows.show_whole(t.elapsed_hours, 0x0000, 8, total_number_col);
  windows.show_whole(t.elapsed_minutes, 0x0000, 10, total_number_col);
  windows.show_whole(t.elapsed_seconds, 0x0000, 12, total_number_col);
  screen.set_colour(total_frame_colour);
  screen.frame(total_frame);
  screen.set_colour(0);
}

// In the colour then current.
void show_elapsed_line(Drill& drill) {
  platform::Screen& screen = drill.program.screen();
  screen.write_cells(elapsed_box, "ELAPSED TIME =");
  const std::string_view text = drill.program.state().elapsed_text.view();
  if (!text.empty()) screen.write_cell_text(elapsed_text_at, text);
}

}  // namespace

void show_elapsed_time(Drill& drill) {
  frame::compute_elapsed_time(drill.program);
  const std::int16_t number = drill.program.state().exercise_number;
  auto entry = std::find_if(time_cards.begin(), time_cards.end(),
                            [number](const ExerciseTimeCard& c) { return c.exercise_number == number; });
  if (entry == time_cards.end()) return;
  if (entry->card == TimeCard::Total) {
    show_total_card(drill);
  } else {
    show_elapsed_line(drill);
  }
}

}  // namespace dcdrill
