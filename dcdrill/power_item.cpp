// One item of the power drill: two of volts, ohms and amps stand beside the schematic, and the
// power the circuit uses is typed into the window `watt answer`.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "dcdrill/drill_items.h"

namespace dcdrill {
namespace {

constexpr std::string_view ohm_sign = "\xEA";

constexpr int question_colour = 1;
constexpr int card_frame_colour = 3;
constexpr int given_colour = 0;

constexpr platform::CellBox question_box{17, 51, 22, 77};
constexpr std::string_view question_text =
    "  How  much  power  does\r"
    "  the circuit use ? Type \r"
    "  your answer below.";
constexpr platform::PixelRect question_frames[] = {{420, 132, 604, 162}, {417, 130, 606, 164}};
constexpr platform::PixelPoint figure_at{492, 88};

// A given value: the number (a whole number at a cell) and its unit in the cells beside or
// below it; for a screen reader, the schematic's letter for it and its unit in words.
enum class Quantity { Volts, Ohms, Amps };
struct GivenPlace {
  Quantity quantity;
  platform::CellPoint at;
  platform::CellBox unit_box;
  std::string_view unit;
  std::string_view letter;
  std::string_view unit_words;
};

constexpr GivenPlace ohms_given{Quantity::Ohms, {15, 40}, {15, 45, 15, 49}, ohm_sign, "R", "ohms"};
// AMPS a row below its number, as VOLTS is: in the row right under it the number stood on it.
constexpr GivenPlace amps_given{Quantity::Amps, {23, 22}, {25, 22, 25, 31}, "AMPS", "I", "amperes"};
constexpr GivenPlace volts_given{Quantity::Volts, {15, 7}, {17, 7, 17, 15}, "VOLTS", "E", "volts"};

// By question type: 1 ohms and amps, 2 volts and ohms, 3 volts and amps.
constexpr std::array<std::array<GivenPlace, 2>, 3> givens_of_type{{
    {ohms_given, amps_given},
    {ohms_given, volts_given},
    {amps_given, volts_given},
}};

constexpr platform::CellPoint watt_window_at{22, 56};
constexpr int watt_entry_width = 11;
constexpr int watt_label_offset = 12;
// The entry's frame reaches a few pixels into the cells around it: column 55 on the left, row 23
// below (row 21 above is cleared by the completion card).
constexpr platform::CellBox watt_answer_area{22, 55, 23, 73};

platform::Window watt_answer_window(DrillState::DrillAnswerWindow& w) {
  platform::Window window{"watt answer", 1, watt_label_offset + 6, {}};
  window.objects.push_back(
      platform::converted_field("WATTS TEXT ANSWER", w.text_answer, w.answer, 0, 0, watt_entry_width));
  return window;
}

void draw_power_card(DrillState& state, platform::Screen& screen) {
  screen.clear_cells({10, 52, 27, 77});
  screen.clear_cells({14, 52, 23, 73});
  screen.set_colour(question_colour);
  screen.write_cells(question_box, question_text);
  screen.set_colour(card_frame_colour);
  for (const platform::PixelRect& frame : question_frames) screen.frame(frame);
  screen.draw_picture(platform::picture_named("power_bulb"), figure_at);
  screen.set_colour(0);
  draw_item_heading(screen);
  state.watt_answer.answer = 0;
}

double given_value(const DrillState& s, Quantity quantity) {
  switch (quantity) {
    case Quantity::Volts: return s.given_volts;
    case Quantity::Ohms: return s.given_ohms;
    case Quantity::Amps: return s.given_amps;
  }
  return 0;
}

const std::array<GivenPlace, 2>& givens_of(const DrillState& state) {
  const int type = state.question_type >= 1 && state.question_type <= 3 ? state.question_type : 1;
  return givens_of_type[static_cast<std::size_t>(type - 1)];
}

// The circuit in words, with the givens and what is asked. The givens' numbers and units are
// the picture's own: they are read in these words rather than by themselves.
std::string power_words(const DrillState& state) {
  std::string words = "A source E drives the current I through the resistor R. ";
  const char* between = "";
  for (const GivenPlace& given : givens_of(state)) {
    words += std::exchange(between, ", ");
    words += std::string(given.letter) + " is " +
             std::to_string(static_cast<std::int32_t>(given_value(state, given.quantity))) + " " +
             std::string(given.unit_words);
  }
  return words + ". Find the power the circuit uses, in watts.";
}

void show_givens(Drill& drill) {
  const DrillState& state = drill.state;
  platform::Screen& screen = drill.program.screen();
  screen.set_colour(given_colour);
  for (const GivenPlace& given : givens_of(state)) {
    drill.program.windows().show_whole(static_cast<std::int32_t>(given_value(state, given.quantity)),
                                       0x0000, given.at.row, given.at.col);
    screen.write_cells(given.unit_box, given.unit);
    screen.notes().label({given.at.row, given.at.col, given.unit_box.row2, given.unit_box.col2},
                         std::string(given.unit_words));
  }
  screen.notes().describe(drill_schematic_area, power_words(state));
}

// The window writes its label beside the entry on every run; the label names the blank.
void write_watts_label(platform::Screen& screen) {
  screen.write_cell_text({watt_window_at.row, watt_window_at.col + watt_label_offset}, " WATTS");
  screen.notes().label({watt_window_at.row, watt_window_at.col, watt_window_at.row,
                        watt_window_at.col + watt_label_offset + 5},
                       "watts");
}

}  // namespace

double power_answer(const DrillState& s) {
  switch (s.question_type) {
    case 1: return static_cast<double>(s.given_ohms) * s.given_amps * s.given_amps;
    case 2: return (static_cast<double>(s.given_volts) * s.given_volts) / s.given_ohms;
    default: return static_cast<double>(s.given_volts) * s.given_amps;
  }
}

void work_power_item(Drill& drill) {
  DrillState& state = drill.state;
  platform::Screen& screen = drill.program.screen();
  screen.clear_cells({11, 6, 26, 49});
  draw_drill_schematic(screen);
  draw_power_card(state, screen);
  show_givens(drill);
  state.expected_answer = power_answer(state);

  state.watt_answer.text_answer.clear();
  platform::Window window = watt_answer_window(state.watt_answer);
  run_drill_answer_window(drill, window, watt_window_at, write_watts_label);

  state.typed_value = state.watt_answer.answer;
  screen.clear_cells({10, 60, 15, 66});
}

void clear_watt_answer(platform::Screen& screen) { screen.clear_cells(watt_answer_area); }

}  // namespace dcdrill
