// The drill loop of the Ohm's law and power drills: 25 freshly drawn one-resistor circuits, each
// answered, judged and scored at once. Only the item (its card, answer window and formula)
// differs between the two drills.
#include "dcdrill/drill_items.h"

namespace dcdrill {
namespace {

// `after_last_item` clears what the drill's own item leaves where the cards of the end go (may be
// empty).
void run_drill(Drill& drill, void (*work_item)(Drill&), void (*after_last_item)(platform::Screen&)) {
  DrillState& state = drill.state;
  frame::take_start_time(drill.program);
  while (state.item_count < items_per_drill) {
    state.item_count = static_cast<std::int16_t>(state.item_count + 1);
    draw_item_values(state, drill.program.random());
    work_item(drill);
    judge_answer(drill);
    show_score_card(drill);
  }
  drill.program.screen().clear_cells({10, 59, 14, 63});
  if (after_last_item != nullptr) after_last_item(drill.program.screen());
  show_elapsed_time(drill);
}

}  // namespace

void run_ohms_law_drill(Drill& drill) { run_drill(drill, work_ohms_law_item, nullptr); }

void run_power_drill(Drill& drill) { run_drill(drill, work_power_item, clear_watt_answer); }

void draw_item_values(DrillState& state, convert::RandomIntegers& random) {
  state.given_volts = static_cast<std::int16_t>(random.draw(90) + 10);
  state.given_ohms = static_cast<std::int16_t>(random.draw(300) + 50);
  state.given_amps = static_cast<std::int16_t>(random.draw(9) + 1);
  state.question_type = static_cast<std::int16_t>(random.draw(3) + 1);
}

void draw_item_heading(platform::Screen& screen) {
  screen.set_colour(4);
  screen.select_font("Helv Narrow 24");
  screen.write_text({190, 14}, "CIRCUIT");
  screen.set_colour(3);
  screen.select_font("Tms Rmn Norm 8");
  screen.write_text({4, 2}, "ESC FOR OPTIONS");
  screen.select_standard_font();
  screen.set_colour(0);
}

void run_drill_answer_window(Drill& drill, platform::Window& window, platform::CellPoint at,
                             void (*before_each_run)(platform::Screen&)) {
  DrillState& state = drill.state;
  do {
    if (before_each_run != nullptr) before_each_run(drill.program.screen());
    reset_events(state);
    state.item_event = drill.program.windows().run_window(window, at.row, at.col);
    esc_check(drill);
  } while (state.item_event == platform::EventRecord::none());
}

}  // namespace dcdrill
