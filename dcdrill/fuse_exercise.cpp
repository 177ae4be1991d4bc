#include "dcdrill/fuse_exercise.h"

#include <array>
#include <string>
#include <string_view>

#include "convert/number_to_text.h"
#include "dcdrill/drill_program.h"
#include "dcdrill/fuse_card.h"
#include "dcdrill/fuse_circuit.h"

namespace dcdrill {
namespace {

using platform::CellBox;
using platform::PixelPoint;
using platform::PixelRect;

constexpr int problems_per_exercise = 10;

constexpr CellBox circuit_area{12, 1, 42, 54};
// The schematic and the ammeter below it, left of the fuse buttons.
constexpr platform::PixelRect fuse_circuit_picture{0, 90, 430, 320};
// On the instruction card the circuit stands alone, above the publisher's mark.
constexpr platform::PixelRect instruction_circuit_picture{0, 90, 430, 245};

// The window `get fuse number`: F1 to F5 and NONE in a column, the calculator button below.
// Object i + 1 (i from 0) is the choice fuse_choice = i + 1.
constexpr std::string_view fuse_window_name = "get fuse number";
constexpr platform::CellPoint fuse_window_at{19, 62};
constexpr int choice_buttons = 6;
constexpr int calculator_button = choice_buttons;  // the object after NONE
// Covers the calculator button after the run; F1 to NONE stay on the screen.
constexpr PixelRect calculator_cover{491, 248, 583, 296};

platform::Window get_fuse_number() {
  platform::Window window{std::string(fuse_window_name), 16, 9, {}};
  for (int fuse = 1; fuse <= 5; ++fuse) {
    const std::string label = "F" + std::to_string(fuse);
    window.objects.push_back(platform::text_button(label, label, 2 * (fuse - 1), 2, 2, 4));
  }
  window.objects.push_back(platform::text_button("NONE", "NONE", 10, 1, 2, 6));
  const platform::Picture& calculator = platform::picture_named("fuse_calculator");
  window.objects.push_back(platform::picture_button(
      "calculator c", calculator, {0, 97, calculator.width - 1, 97 + calculator.height - 1}));
  return window;
}

platform::Window to_continue() {
  platform::Window window{"to continue", 3, 25, {}};
  window.objects.push_back(
      platform::text_button("PRESS ENTER", "PRESS ENTER TO CONTINUE", 0, 0, 2, 25));
  return window;
}
// A row lower than the fuse named in the correction ("FUSE 3 IS BLOWN", row 37), whose letters
// stood on the button's border in row 38.
constexpr platform::CellPoint continue_at{39, 50};

// The correction and the running score.
constexpr int correction_colour = 2;
constexpr int score_colour = 0;
constexpr CellBox question_area{12, 54, 17, 76};
constexpr std::string_view correction_font = "Helv Normal 16";
constexpr PixelPoint correct_at{444, 283};
constexpr PixelPoint wrong_at{464, 280};
constexpr platform::CellPoint answer_text_at{37, 56};
constexpr CellBox is_blown_box{37, 64, 37, 76};
constexpr CellBox score_labels_box{5, 51, 13, 72};
constexpr std::string_view score_labels =
    "\r"
    " NUMBER  RIGHT\r"
    "\r"
    " NUMBER  WRONG\r"
    "\r"
    " CURRENT SCORE\r";
constexpr CellBox score_numbers_area{4, 65, 11, 78};
constexpr std::uint16_t whole_number = convert::format_word(0, 0);
constexpr std::uint16_t one_decimal = convert::format_word(1, 0);
constexpr CellBox correction_area{32, 49, 42, 78};

// The instruction card.
constexpr int title_colour = 11;
constexpr int title_copy_colour = 4;
constexpr int question_colour = 5;
constexpr std::string_view title_font = "Helv Normal 36";
constexpr frame::TitleLine titles[] = {
    {"TROUBLESHOOTING", {32, 8}, {29, 6, 635, 32}},
    {"PARALLEL CIRCUITS", {30, 35}, {28, 33, 637, 58}},
};
// The return wire moves up over the branches' cut lower ends.
constexpr PixelRect lower_ends{57, 230, 422, 248};
constexpr PixelPoint short_return_from{62, 229};
constexpr PixelPoint short_return_to{405, 229};
constexpr PixelRect short_return_dots[] = {{175, 227, 180, 230}, {285, 227, 290, 230}};
struct Word {
  std::string_view text;
  PixelPoint at;
};
constexpr Word where_is_the_blown_fuse[] = {
    {"WHERE", {474, 122}}, {"IS", {514, 143}},   {"THE", {498, 165}},
    {"BLOWN", {476, 186}}, {"FUSE", {494, 211}}, {"?", {517, 232}},
};

void draw_circuit_card(Drill& drill) {
  platform::Screen& screen = drill.program.screen();
  DrillState& s = drill.state;
  platform::DrawingBracket bracket(screen);
  screen.clear_cells(circuit_area);
  draw_fuse_schematic(screen, drill.program.windows(), s.fuse_circuit);
  s.ammeter_reading = ammeter_reading_of(s.fuse_circuit);
  s.fuse_answer_text = fuse_answer_text_of(s.fuse_circuit.blown_fuse);
  draw_ammeter(screen, drill.program.windows(), s.ammeter_reading);
  draw_fuse_card_texts(screen);
  screen.notes().describe(fuse_circuit_picture, fuse_circuit_words(s.fuse_circuit, s.ammeter_reading));
}

// The calculator button opens the calculator, as CALCULATOR in the ESC options does, and the
// same circuit waits for its answer again: a student who wanted the calculator has chosen no fuse.
void enter_fuse_answer(Drill& drill) {
  DrillState& s = drill.state;
  platform::Window window = get_fuse_number();
  const platform::EventRecord calculator_chosen =
      platform::EventRecord::button(std::string(fuse_window_name), calculator_button);
  do {
    reset_events(s);
    s.fuse_event = drill.program.windows().run_window(window, fuse_window_at.row, fuse_window_at.col);
    esc_check(drill);  // the ESC options only when the run ended with ESC
    if (s.fuse_event == calculator_chosen) frame::launch_calculator(drill.program, frame::Launcher::Drill);
  } while (s.fuse_event == platform::EventRecord::none() || s.fuse_event == calculator_chosen);
  drill.program.screen().clear_rect(calculator_cover);
}

// F1 to F5 give 1 to 5 and NONE 6.
void set_fuse_choice(DrillState& s) {
  for (int i = 0; i < choice_buttons; ++i) {
    if (s.fuse_event == platform::EventRecord::button(std::string(fuse_window_name), i)) {
      s.fuse_choice = static_cast<std::int16_t>(i + 1);
    }
  }
}

void write_in_font(platform::Screen& screen, PixelPoint at, std::string_view text) {
  screen.select_font(correction_font);
  screen.write_text(at, text);
  screen.select_standard_font();
}

void correct_fuse_answer(Drill& drill) {
  platform::Screen& screen = drill.program.screen();
  platform::WindowService& windows = drill.program.windows();
  DrillState& s = drill.state;
  screen.clear_cells(question_area);
  set_fuse_choice(s);

  screen.set_colour(correction_colour);
  if (s.fuse_choice == s.fuse_circuit.blown_fuse) {
    s.fuses_right = s.fuses_right + 1;
    write_in_font(screen, correct_at, "CORRECT !");
  } else {
    s.fuses_wrong = s.fuses_wrong + 1;
    screen.write_cell_text(answer_text_at, s.fuse_answer_text.view());
    screen.write_cells(is_blown_box, "IS BLOWN");
    write_in_font(screen, wrong_at, "WRONG");
  }
  s.score_percent = (s.fuses_right / (s.fuses_right + s.fuses_wrong)) * 100;

  screen.set_colour(score_colour);
  screen.write_cells(score_labels_box, score_labels);
  screen.clear_cells(score_numbers_area);
  windows.show_number(s.fuses_right, whole_number, 6, 67);
  windows.show_number(s.fuses_wrong, whole_number, 8, 67);
  windows.show_number(s.score_percent, one_decimal, 10, 67);

  platform::Window next = to_continue();
  windows.run_window(next, continue_at.row, continue_at.col);
  screen.clear_cells(correction_area);
}

}  // namespace

void run_fuse_exercise(Drill& drill) {
  DrillState& s = drill.state;
  s.fuse_use_count.create(fuse_outcomes);
  frame::take_start_time(drill.program);
  s.fuse_problem_count = 0;
  while (s.fuse_problem_count < problems_per_exercise) {
    s.fuse_problem_count = static_cast<std::int16_t>(s.fuse_problem_count + 1);
    draw_fuse_values(s.fuse_circuit, drill.program.random());
    draw_blown_fuse(s.fuse_circuit, s.fuse_use_count, drill.program.random());
    draw_circuit_card(drill);
    enter_fuse_answer(drill);
    correct_fuse_answer(drill);
  }
  show_elapsed_time(drill);
}

void draw_fuse_instruction_card(frame::Program& program) {
  platform::Screen& screen = program.screen();
  platform::DrawingBracket bracket(screen);
  // The circuit as the exercise draws it, with every value still 0, then without the numbers.
  draw_fuse_schematic(screen, program.windows(), FuseCircuit{});
  clear_fuse_values(screen);
  screen.clear_rect(lower_ends);
  screen.line(short_return_from, short_return_to, platform::LineStyle::Solid);
  for (const PixelRect& dot : short_return_dots) screen.fill_ellipse(dot);
  screen.notes().describe(instruction_circuit_picture,
                          "Three resistors, R1, R2 and R3, in parallel across a source V. " +
                              std::string(fuse_places_words));

  frame::write_large_titles(screen, title_font, titles, title_colour, title_copy_colour);

  screen.set_colour(question_colour);
  screen.select_font("Helv Normal 16");
  for (const Word& word : where_is_the_blown_fuse) screen.write_text(word.at, word.text);
  screen.select_standard_font();
  screen.set_colour(0);
}

}  // namespace dcdrill
