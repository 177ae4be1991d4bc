/*
 * Runs the card on which the student fills in the answers for a three- or four-resistor circuit,
 * DC or reactive. A constant layout per card gives names, labels, units, positions and areas to
 * clear, and drawing, window building and the event loop all read it. Labels go straight onto the
 * screen and the relabelling functions write over them, so they must run later; the window holds
 * only the blanks and two buttons. Typed answers are bound to the solve state, and the loop
 * repeats after ESC or the calculator button.
 */
#include "dcsolve/answer_card.h"

#include <array>
#include <string>
#include <string_view>

#include "dcsolve/answers.h"
#include "dcsolve/pc_signs.h"
#include "dcsolve/schematic.h"
#include "dcsolve/schematic_words.h"
#include "platform/windows/screen_description.h"

namespace dcsolve {
namespace {

using platform::CellBox;
using platform::PixelRect;

// The card's top-left screen cell, which is also where blank 1 begins (row 3 + 2 = 5). Window
// objects are placed relative to it, so it is subtracted from the screen cells of the layouts.
constexpr platform::CellPoint card_at{5, 54};
constexpr int blank_width = 9;
constexpr int blank_col = 54;
constexpr int unit_col = 64;

// Blank i stands on text row 3 + 2i.
constexpr int blank_row(int i) { return 3 + 2 * i; }

// Everything that differs between the two cards.
struct CardLayout {
  std::string_view window_name;
  int rows;
  int cols;
  // Only the first blank_count entries of the three arrays below are used; the rest stay empty.
  // Blanks count from 1, so blank i is entry i - 1.
  int blank_count;
  std::array<std::string_view, most_blanks> blank_names;
  std::array<std::string_view, most_blanks> labels;
  std::array<std::string_view, most_blanks> units;
  int label_col;
  int equals_col;
  std::string_view ready_label;
  // Both ends are included: {29, 54, 30, 62} is a button 2 rows high and 9 columns wide.
  CellBox ready;  // screen cells
  std::string_view calculator_name;
  platform::PixelPoint calculator_offset;  // from the card's top-left cell
  // These must follow blank_count: on the 12-blank card blanks 11 and 12 stand on rows 25 and 27,
  // and with 8-pixel cells row 25 covers y 200 to 207, two pixels inside its frame of 198 to 209.
  std::array<PixelRect, 2> last_frames;    // the frames the window does not draw
  CellBox options_clear;                   // cleared before the ESC options
  CellBox calculator_clear;                // cleared before the calculator
  CellBox ready_clear;                     // cleared when READY ends the card
};

constexpr std::string_view ohm = ohm_sign;

constexpr CardLayout three_resistor_card{
    "3 RES CARD", 31, 9, 12,
    {"text RT", "text it", "text Ir1", "text ir2", "text ir3", "text er1", "text er2", "text er3",
     "text pr1", "text pr2", "text pr3", "text pt"},
    {"Rt", "It", "IR1", "IR2", "IR3", "ER1", "ER2", "ER3", "PR1", "PR2", "PR3", "Pt"},
    {ohm, "ma", "ma", "ma", "ma", "V", "V", "V", "W", "W", "W", "W"},
    49, 52, " READY", {29, 54, 30, 62}, "CALCULATOR", {2, 213},
    {{{427, 198, 508, 209}, {427, 214, 508, 225}}},
    {29, 51, 35, 64}, {29, 53, 35, 64}, {29, 51, 35, 64}};

constexpr CardLayout four_resistor_card{
    "card 4 resistor", 37, 10, 15,
    {"text rt", "text it", "text ir1", "text ir2", "text ir3", "text ir4", "text er1", "text er2",
     "text er3", "text er4", "text pr1", "text pr2", "text pr3", "text pr4", "text pt"},
    {"Rt", "It", "IR1", "IR2", "IR3", "IR4", "ER1", "ER2", "ER3", "ER4", "PR1", "PR2", "PR3", "PR4", "Pt"},
    {ohm, "ma", "ma", "ma", "ma", "ma", "V", "V", "V", "V", "W", "W", "W", "W", "W"},
    48, 51, "READY", {35, 55, 36, 61}, "calculator", {0, 262},
    {{{427, 246, 508, 257}, {427, 262, 508, 273}}},
    {35, 51, 41, 65}, {35, 51, 41, 65}, {35, 52, 41, 64}};

// The alternating-current circuits: the reactances, the impedance and the phase angle first,
// the "=" signs in the columns of the DC cards. The angle's unit is the degree sign, a small
// ring drawn by itself.
constexpr std::string_view theta = "\xE9";

constexpr CardLayout three_resistor_reactive_card{
    "3 RES CARD", 31, 9, 10,
    {"text xc", "text z", "text angle", "text it", "text ir", "text ic", "text er", "text ec", "text pa",
     "text pt"},
    {"XC", "Z", theta, "It", "IR", "IC", "ER", "EC", "Pa", "Pt"},
    {ohm, ohm, "", "ma", "ma", "ma", "V", "V", "VA", "W"},
    50, 52, " READY", {29, 54, 30, 62}, "CALCULATOR", {2, 213},
    {{{427, 166, 508, 177}, {427, 182, 508, 193}}},
    {29, 51, 35, 64}, {29, 53, 35, 64}, {29, 51, 35, 64}};

constexpr CardLayout four_resistor_reactive_card{
    "card 4 resistor", 37, 10, 13,
    {"text xc", "text xl", "text z", "text angle", "text it", "text ir", "text ic", "text il", "text er",
     "text ec", "text el", "text pa", "text pt"},
    {"XC", "XL", "Z", theta, "It", "IR", "IC", "IL", "ER", "EC", "EL", "PA", "PT"},
    {ohm, ohm, ohm, "", "ma", "ma", "ma", "ma", "V", "V", "V", "VA", "W"},
    49, 51, "READY", {35, 55, 36, 61}, "calculator", {0, 262},
    {{{427, 214, 508, 225}, {427, 230, 508, 241}}},
    {35, 51, 41, 65}, {35, 51, 41, 65}, {35, 52, 41, 64}};

// Fixed pixels beside the angle's blank, which is blank 3 on the three-resistor card and blank 4
// on the other; a change in blank order must move the ring too.
constexpr PixelRect degree_sign_three{513, 71, 517, 73};
constexpr PixelRect degree_sign_four{514, 87, 519, 90};

constexpr platform::CellBox power_note_box{32, 4, 40, 39};
constexpr std::string_view power_note =
    "             NOTE\r"
    "\r"
    "PA - means \"apparent power\"\r"
    "PT - means \"true power\"";

// The marks only the alternating-current cards carry: the degree sign, and on the four-resistor
// card the note on PA and PT.
void draw_reactive_marks(platform::Screen& screen, AnswerCard card) {
  if (card == AnswerCard::ThreeResistorsReactive) screen.ellipse(degree_sign_three);
  if (card == AnswerCard::FourResistorsReactive) {
    screen.ellipse(degree_sign_four);
    screen.write_cells(power_note_box, power_note);
  }
}

// What a screen reader calls a blank: its label letter by letter and its unit in words,
// "I T, milliamperes"; the phase angle's unit is the degree sign the card draws.
std::string blank_name(std::string_view label, std::string_view unit) {
  // Tested first, because theta is a sign rather than letters to spell and its unit is empty.
  if (label == theta) return "theta, degrees";
  std::string name = platform::spelled_out(label);
  const std::string_view words = unit_words(unit);
  if (!words.empty()) name += ", " + std::string(words);
  return name;
}

// The label, its "=" and its unit, from the column before the label to the unit's end.
void name_blank(platform::Screen& screen, int blank, std::string name) {
  // Column 48 is the leftmost label column of the four cards, so one box serves them all; unit_col
  // + 1 takes in two-character units such as "ma".
  screen.notes().label({blank_row(blank), 48, blank_row(blank), unit_col + 1}, std::move(name));
}

bool on_three_resistor_card(AnswerCard card) {
  return card == AnswerCard::ThreeResistors || card == AnswerCard::ThreeResistorsReactive;
}

const CardLayout& layout_of(AnswerCard card) {
  switch (card) {
    case AnswerCard::ThreeResistors: return three_resistor_card;
    case AnswerCard::FourResistors: return four_resistor_card;
    case AnswerCard::ThreeResistorsReactive: return three_resistor_reactive_card;
    case AnswerCard::FourResistorsReactive: return four_resistor_reactive_card;
  }
  return three_resistor_card;
}

constexpr std::string_view instructions =
    "Type your answers in the blanks  provided.\r"
    "Items can be  answered in any  order.  The\r"
    "cursor can  be positioned  with a mouse or\r"
    "keyboard  cursor  keys.   Answers  can  be\r"
    "changed  by type-over or use of the delete\r"
    "key.   Select  ready  to  have  your  work\r"
    "graded.";

void draw_instructions(platform::Screen& screen) {
  screen.set_colour(1);
  screen.write_cells({23, 2, 37, 45}, instructions);
  // Three nested frames, each 3 pixels across and 2 down from the next, with colour 14 between two
  // of colour 4.
  screen.set_colour(4);
  screen.frame({8, 181, 359, 243});
  screen.frame({2, 177, 365, 247});
  screen.set_colour(14);
  screen.frame({5, 179, 362, 245});
  screen.set_colour(0);
}

// The window's objects: the blanks in blank order, then READY and the calculator button.
constexpr int calculator_index(const CardLayout& layout) { return layout.blank_count + 1; }

// Compares the whole event with one built from the window name and index. On the 12-blank card
// READY is index 12 and the calculator button 13, counted from 0.
bool is_button(const platform::EventRecord& event, const CardLayout& layout, int index) {
  return event == platform::EventRecord::button(std::string(layout.window_name), index);
}

}  // namespace

void draw_answer_screen(platform::Screen& screen) {
  screen.set_colour(4);
  screen.select_font("Helv Normal 16");
  screen.write_text({146, 4}, "CIRCUIT");
  screen.select_standard_font();
  draw_instructions(screen);
  screen.set_colour(1);
  screen.write_cell_text({2, 56}, "YOUR");
  screen.write_cell_text({3, 55}, "ANSWERS");
  screen.notes().group({2, 55, 3, 61});  // read as one heading, not with CORRECT beside it
  screen.set_colour(0);
}

void draw_answer_labels(platform::Screen& screen, AnswerCard card) {
  const CardLayout& layout = layout_of(card);
  screen.set_colour(1);
  for (int i = 1; i <= layout.blank_count; ++i) {
    screen.write_cell_text({blank_row(i), layout.label_col}, layout.labels[i - 1]);
    screen.write_cell_text({blank_row(i), layout.equals_col}, "=");
    screen.write_cell_text({blank_row(i), unit_col}, layout.units[i - 1]);
    name_blank(screen, i, blank_name(layout.labels[i - 1], layout.units[i - 1]));
  }
  // Completes the blanks that answer_window leaves unframed.
  for (const PixelRect& frame : layout.last_frames) screen.frame(frame);
  draw_reactive_marks(screen, card);
  screen.set_colour(0);
}

// Call after draw_answer_labels for the reactive three-resistor card, or XC, IC and EC are written
// over these. The units stay as drawn; only the label and the spoken name change.
void relabel_inductive_blanks(platform::Screen& screen) {
  const CardLayout& layout = three_resistor_reactive_card;
  struct Relabel {
    int blank;
    int col;
    std::string_view label;
    std::string_view name;
  };
  // The "=" stays in its column.
  constexpr Relabel relabels[] = {{1, 49, " XL=", "X L, ohms"},
                                  {6, 49, " IL=", "I L, milliamperes"},
                                  {8, 50, "EL=", "E L, volts"}};
  screen.set_colour(1);
  for (const Relabel& r : relabels) {
    const int row = blank_row(r.blank);
    // Clears columns 49 to 52, the "=" included. Each new label ends in "=" and its start column
    // puts that back on column 52: " XL=" from 49, "EL=" from 50.
    screen.clear_cells({row, layout.label_col - 1, row, layout.equals_col});
    screen.write_cell_text({row, r.col}, r.label);
    name_blank(screen, r.blank, std::string(r.name));
  }
  screen.set_colour(0);
}

// Call after draw_answer_labels, whose label and unit it replaces. It takes its columns from the
// DC four-resistor layout, so it fits that card only.
void relabel_hidden_blank(platform::Screen& screen, const SolveState& s) {
  const CardLayout& layout = four_resistor_card;
  const int row = blank_row(hidden_blank(s));
  const std::string name = "R" + std::to_string(s.unknown_resistor);
  // Three columns, 48 to 50, because labels such as "IR1" are that long; the "=" on column 51 is
  // left alone.
  screen.clear_cells({row, layout.label_col, row, layout.label_col + 2});
  // Two columns, because the old unit can be "ma".
  screen.clear_cells({row, unit_col, row, unit_col + 1});
  screen.set_colour(1);
  screen.write_cell_text({row, layout.label_col}, name);
  screen.write_cell_text({row, unit_col}, ohm_sign);
  name_blank(screen, hidden_blank(s), platform::spelled_out(name) + ", ohms");
  screen.set_colour(0);
}

// The order in which objects are added fixes the indexes that is_button tests, so an object added
// before the calculator button also needs a change in calculator_index.
platform::Window answer_window(SolveState& s, AnswerCard card) {
  const CardLayout& layout = layout_of(card);
  platform::Window window{std::string(layout.window_name), layout.rows, layout.cols, {}};
  // After the ESC options or the calculator the student goes on in the blank they were in.
  window.keep_focus = true;
  for (int i = 1; i <= layout.blank_count; ++i) {
    platform::WindowObject blank =
        platform::converted_field(std::string(layout.blank_names[i - 1]), s.blank_texts[i - 1],
                                  s.blank_numbers[i - 1], blank_row(i) - card_at.row, blank_col - card_at.col,
                                  blank_width);
    // True for blanks 1 to 10 of 12; the frames of the last two come from draw_answer_labels.
    blank.framed = i < layout.blank_count - 1;
    window.objects.push_back(std::move(blank));
  }
  const CellBox& r = layout.ready;
  window.objects.push_back(platform::text_button("READY", std::string(layout.ready_label), r.row1 - card_at.row,
                                                 r.col1 - card_at.col, r.row2 - r.row1 + 1, r.col2 - r.col1 + 1));
  const platform::Picture& picture = picture_named("calculator");
  const platform::PixelPoint at = layout.calculator_offset;
  // The rectangle includes its far edges, hence the 1 taken from width and height.
  window.objects.push_back(platform::picture_button(
      std::string(layout.calculator_name), picture, {at.x, at.y, at.x + picture.width - 1, at.y + picture.height - 1}));
  return window;
}

void run_answer_card(frame::Program& program, SolveState& s, AnswerCard card) {
  const CardLayout& layout = layout_of(card);
  platform::Screen& screen = program.screen();
  // Built once, outside the loop, so each new run goes on with the same window.
  platform::Window window = answer_window(s, card);
  const auto clear_button_area = [&screen, &layout] { screen.clear_cells(layout.options_clear); };
  do {
    s.answer_event = platform::EventRecord::reset_marker();
    s.answer_event = program.windows().run_window(window, card_at.row, card_at.col);
    if (s.answer_event == platform::EventRecord::none()) {
      // Set before the options open; a reactive card counts as 3 or 4 resistors like its DC
      // counterpart.
      s.card_resistors = on_three_resistor_card(card) ? 3 : 4;
      frame::show_esc_options(program, s.grade, frame::Launcher::Solve, clear_button_area);
    }
    // The event is looked at here but not reset, because the loop condition tests it again to
    // decide whether the card goes on.
    if (is_button(s.answer_event, layout, calculator_index(layout))) {
      screen.clear_cells(layout.calculator_clear);
      frame::launch_calculator(program, frame::Launcher::Solve);
    }
  } while (is_button(s.answer_event, layout, calculator_index(layout)) ||
           s.answer_event == platform::EventRecord::none());
  screen.clear_cells(layout.ready_clear);
}

}  // namespace dcsolve
