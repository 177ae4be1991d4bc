// One item of the Ohm's law drill: two of volts, ohms and amps are shown beside the schematic,
// the third is typed into the answer window of the question type.
#include <array>
#include <string>
#include <string_view>

#include "dcdrill/drill_items.h"

namespace dcdrill {
namespace {

enum class Quantity { Volts, Ohms, Amps };

// A field of an answer window, at a screen cell (the windows stand at row 0, column 0).
struct FieldPlace {
  int row;
  int col;
  int width;
};

// The three windows differ only in which quantity is typed and where each field stands.
struct AnswerWindowLayout {
  std::int16_t question_type;
  std::string_view name;
  Quantity asked;
  FieldPlace volts;
  FieldPlace ohms;
  FieldPlace amps;
  DrillState::DrillAnswerWindow DrillState::*variables;
};

constexpr std::array<AnswerWindowLayout, 3> answer_windows{{
    {1, "get volts", Quantity::Volts, {15, 3, 11}, {15, 40, 8}, {24, 22, 6}, &DrillState::get_volts},
    {2, "get amps", Quantity::Amps, {15, 7, 7}, {15, 40, 8}, {24, 19, 12}, &DrillState::get_amps},
    {3, "get ohms", Quantity::Ohms, {15, 7, 5}, {15, 40, 11}, {24, 22, 3}, &DrillState::get_ohms},
}};

constexpr platform::CellPoint window_at{0, 0};
constexpr int window_rows = 27;
constexpr int window_cols = 52;
constexpr std::uint16_t whole_number = 0x0000;

const AnswerWindowLayout& layout_of(std::int16_t question_type) {
  for (const AnswerWindowLayout& layout : answer_windows) {
    if (layout.question_type == question_type) return layout;
  }
  return answer_windows[0];  // the draw gives 1 to 3
}

platform::WindowObject field_of(DrillState::DrillAnswerWindow& w, const AnswerWindowLayout& layout,
                                Quantity quantity, const FieldPlace& place, double& shown,
                                std::string_view name) {
  if (quantity == layout.asked) {
    return platform::converted_field("text answer", w.text_answer, w.answer, place.row, place.col,
                                     place.width);
  }
  return platform::number_field(std::string(name), shown, whole_number, place.row, place.col,
                                place.width);
}

platform::Window answer_window(DrillState& state, const AnswerWindowLayout& layout) {
  DrillState::DrillAnswerWindow& w = state.*layout.variables;
  platform::Window window{std::string(layout.name), window_rows, window_cols, {}};
  window.objects.push_back(field_of(w, layout, Quantity::Volts, layout.volts, w.volts, "volts"));
  window.objects.push_back(field_of(w, layout, Quantity::Ohms, layout.ohms, w.ohms, "ohms"));
  window.objects.push_back(field_of(w, layout, Quantity::Amps, layout.amps, w.amps, "amps"));
  return window;
}

// Each pass of the answer entry draws the schematic again (the ESC options may have covered
// it) and the labels that every answer window writes.
void draw_schematic_and_labels(platform::Screen& screen) {
  draw_drill_schematic(screen);
  screen.write_cell_text({17, 7}, "VOLTS");
  screen.write_cell_text({17, 41}, "OHMS");
  screen.write_cell_text({26, 22}, "AMPS");
  // Each label names the field above it, the given number or the blank.
  screen.notes().label({15, 3, 17, 14}, "volts");
  screen.notes().label({15, 40, 17, 51}, "ohms");
  screen.notes().label({24, 19, 26, 31}, "amps");
}

// The circuit in words, with the givens and what is asked.
std::string ohms_law_words(const DrillState& s) {
  const std::string volts = std::to_string(s.given_volts) + " volts";
  const std::string ohms = std::to_string(s.given_ohms) + " ohms";
  const std::string amps = std::to_string(s.given_amps) + " amperes";
  const std::string circuit = "A source E drives the current I through the resistor R. ";
  switch (s.question_type) {
    case 1: return circuit + "R is " + ohms + ", I is " + amps + ". Find E in volts.";
    case 2: return circuit + "E is " + volts + ", R is " + ohms + ". Find I in amps.";
    default: return circuit + "E is " + volts + ", I is " + amps + ". Find R in ohms.";
  }
}

void copy_givens(DrillState& s) {
  s.get_volts.amps = s.given_amps;
  s.get_volts.ohms = s.given_ohms;
  s.get_amps.ohms = s.given_ohms;
  s.get_amps.volts = s.given_volts;
  s.get_ohms.amps = s.given_amps;
  s.get_ohms.volts = s.given_volts;
}

}  // namespace

double ohms_law_answer(const DrillState& s) {
  switch (s.question_type) {
    case 1: return static_cast<double>(s.given_amps) * s.given_ohms;
    case 2: return static_cast<double>(s.given_volts) / s.given_ohms;
    default: return static_cast<double>(s.given_volts) / s.given_amps;
  }
}

void work_ohms_law_item(Drill& drill) {
  DrillState& state = drill.state;
  platform::Screen& screen = drill.program.screen();
  copy_givens(state);

  screen.clear_cells({0, 0, 26, 51});
  draw_item_heading(screen);
  screen.notes().describe(drill_schematic_area, ohms_law_words(state));

  const AnswerWindowLayout& layout = layout_of(state.question_type);
  DrillState::DrillAnswerWindow& variables = state.*layout.variables;
  variables.text_answer.clear();
  platform::Window window = answer_window(state, layout);
  run_drill_answer_window(drill, window, window_at, draw_schematic_and_labels);

  state.typed_value = variables.answer;
  state.expected_answer = ohms_law_answer(state);
  screen.clear_cells({10, 53, 26, 78});
}

}  // namespace dcdrill
