#pragma once
// The steps of one drill item, shared by the Ohm's law and the power drill: the value draw, the
// schematic, the item of each drill (card, answer window, formula), the judging with its result
// boxes and the score card with the status levels.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "convert/random_integers.h"
#include "dcdrill/drill_program.h"

namespace dcdrill {

inline constexpr std::int16_t items_per_drill = 25;

// The four draws of an item, in this order: volts, ohms, amps, question type.
void draw_item_values(DrillState& state, convert::RandomIntegers& random);

// The formulas, in the stated operation order (IEEE double, left to right).
double ohms_law_answer(const DrillState& state);
double power_answer(const DrillState& state);

// The one-resistor circuit, its labels and the "TYPE YOUR ANSWER" prompt.
void draw_drill_schematic(platform::Screen& screen);
// Where the drill's circuit stands, with the names E, R and I beside it.
inline constexpr platform::PixelRect drill_schematic_area{60, 30, 335, 180};

// "CIRCUIT" and "ESC FOR OPTIONS" at the top of every item card.
void draw_item_heading(platform::Screen& screen);

// Runs an answer window until it ends with an event other than "none": before every run the
// three event records are reset; ESC leads to the options (esc_check) and the window runs again.
// `before_each_run` draws what the window needs under it (may be empty).
void run_drill_answer_window(Drill& drill, platform::Window& window, platform::CellPoint at,
                             void (*before_each_run)(platform::Screen&));

// Each item leaves typed_value and expected_answer set for the judging.
void work_ohms_law_item(Drill& drill);
void work_power_item(Drill& drill);

// The last answer of the power drill stays in `watt answer` (row 22) until the drill ends; the
// completion card writes its title on that row, so the entry, its frame and " WATTS" are cleared
// after the last item.
void clear_watt_answer(platform::Screen& screen);

// An answer is right when it is at most 7 % off, counted on the typed answer itself:
// |typed - expected| / typed * 100. An error that is not a number (an answer too large to hold)
// counts as wrong.
double error_percent_of(double typed_value, double expected_answer);
bool answer_is_right(double error_percent);

// Counts the answer right or wrong and shows its result box.
void judge_answer(Drill& drill);

// The status levels, tested after every item in their order.
struct StatusText {
  std::string_view font;
  platform::PixelPoint at;
  std::string_view text;
};
struct StatusLevel {
  std::string_view name;
  double lowest_score;        // score_percent at least this
  std::int16_t first_item;    // item_count from this
  std::int16_t end_item;      // and below this
  std::array<StatusText, 3> texts;
  int text_count;
};
std::span<const StatusLevel> status_levels();
bool status_holds(const StatusLevel& level, double score_percent, std::int16_t item_count);

// RIGHT, WRONG and SCORE, the window `go ahead`, then the status.
void show_score_card(Drill& drill);

}  // namespace dcdrill
