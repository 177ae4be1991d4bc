// The score card after every drill item (RIGHT, WRONG and SCORE) and the status levels the
// drills award as the student goes on, from BEGINNER to ADVANCED CHAMPION.
#include <array>
#include <string>
#include <string_view>

#include "convert/number_to_text.h"
#include "dcdrill/drill_items.h"

namespace dcdrill {
namespace {

constexpr std::string_view score_font = "Helv Narrow 18";
constexpr std::uint16_t whole_at_pixel = 0x0100;
constexpr std::uint16_t score_format = 0x0100;  // no decimals, cut: 66.67 shows 66

struct ScoreLabel {
  platform::PixelPoint at;
  std::string_view text;
};
// The labels and numbers of the score card, read as one line.
constexpr platform::PixelRect score_card_area{440, 0, 639, 47};
constexpr ScoreLabel score_labels[] = {{{448, 4}, "RIGHT"}, {{448, 17}, "WRONG"}, {{448, 30}, "SCORE"}};

constexpr std::string_view status_font = "Old English 36";

// Two lines of a status name stand one line box of the status font apart.
constexpr int status_line = 36;

constexpr std::array<StatusLevel, 6> levels{{
    {"BEGINNER", 75, 5, 10,
     {{{"Helv Normal 18", {272, 252}, "STATUS"}, {status_font, {222, 294}, "BEGINNER"}}}, 2},
    {"NOVICE", 75, 10, 15,
     {{{"Helv Normal 16", {268, 254}, "STATUS"}, {status_font, {240, 298}, "NOVICE"}}}, 2},
    {"ADVANCED NOVICE", 75, 15, 20,
     {{{"Helv Normal 16", {273, 245}, "STATUS"},
       {status_font, {193, 258}, "ADVANCED"},
       {status_font, {193, 258 + status_line}, "   NOVICE"}}},
     3},
    {"CHAMPION", 90, 20, 25,
     {{{"Helv Normal 16", {256, 250}, "STATUS"}, {status_font, {190, 281}, "CHAMPION"}}}, 2},
    {"ADVANCED CHAMPION", 90, 25, 30,
     {{{status_font, {213, 280}, "ADVANCED"},
       {status_font, {215, 310}, "CHAMPION"},
       {"Helv Normal 16", {285, 250}, "STATUS"}}},
     3},
    // A drill of 25 items never reaches 30: this level never shows, but it is the table's own.
    {"GRAND CHAMPION", 100, 30, 31,
     {{{"Helv Normal 16", {268, 249}, "STATUS"}, {status_font, {120, 299}, "GRAND CHAMPION"}}}, 2},
}};

void draw_status(platform::Screen& screen, const StatusLevel& level) {
  for (int i = 0; i < level.text_count; ++i) {
    const StatusText& text = level.texts[static_cast<std::size_t>(i)];
    screen.select_font(text.font);
    screen.write_text(text.at, text.text);
  }
  screen.select_standard_font();
}

platform::Window go_ahead_window() {
  platform::Window window{"go ahead", 33, 70, {}};
  // Placed at row 6, column 9, so that CONTINUE lands at row 37, column 69.
  window.objects.push_back(platform::text_button("CONTINUE", "CONTINUE", 31, 60, 2, 10));
  return window;
}

}  // namespace

std::span<const StatusLevel> status_levels() { return levels; }

bool status_holds(const StatusLevel& level, double score_percent, std::int16_t item_count) {
  return score_percent >= level.lowest_score && item_count >= level.first_item &&
         item_count < level.end_item;
}

// In the colour the judging selected (1), then the window and the status in colour 0.
void show_score_card(Drill& drill) {
  DrillState& state = drill.state;
  platform::Screen& screen = drill.program.screen();
  platform::WindowService& windows = drill.program.windows();

  screen.clear_cells({0, 66, 5, 79});
  screen.select_font(score_font);
  windows.show_whole(state.number_right, whole_at_pixel, 5, 598);
  windows.show_whole(state.number_wrong, whole_at_pixel, 18, 599);
  state.score_percent = (static_cast<double>(state.number_right) / state.item_count) * 100;
  windows.show_number(state.score_percent, score_format, 31, 599);
  for (const ScoreLabel& label : score_labels) screen.write_text(label.at, label.text);
  screen.select_standard_font();
  screen.notes().describe(score_card_area, "RIGHT " + std::to_string(state.number_right) + ", WRONG " +
                                               std::to_string(state.number_wrong) + ", SCORE " +
                                               convert::format_decimal(state.score_percent, score_format & 0xFF) +
                                               " %");

  screen.set_colour(0);
  platform::Window go_ahead = go_ahead_window();
  state.item_event = windows.run_window(go_ahead, 6, 9);
  screen.clear_cells({28, 0, 42, 78});

  for (const StatusLevel& level : levels) {
    if (status_holds(level, state.score_percent, state.item_count)) draw_status(screen, level);
  }
}

}  // namespace dcdrill
