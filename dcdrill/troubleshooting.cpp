// The two troubleshooting exercises: 20 faulty circuits each, the fault typed as its number in
// the answer list, corrected at once, with the running score beside the card. Both run the same
// loop; what differs between them is in their layouts below.
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>

#include "convert/number_to_text.h"
#include "convert/text_to_number.h"
#include "dcdrill/fault_model.h"
#include "dcdrill/problem_card.h"
#include "dcdrill/troubleshooting.h"
#include "dcdrill/troubleshooting_pictures.h"

namespace dcdrill {
namespace {

using platform::CellBox;
using platform::PixelPoint;
using platform::PixelRect;

constexpr int problems_per_exercise = 20;

// The answer list: the number typed for each fault, in fault-code order.
constexpr std::array<std::string_view, 10> fault_names{
    "R1 is shorted", "R2 is shorted", "R3 is shorted", "R4 is shorted", "R1 is open",
    "R2 is open",    "R3 is open",    "R4 is open",    "E is low",      "Normal operation",
};

constexpr CellBox answer_list_box{28, 1, 40, 51};
constexpr std::array<PixelRect, 2> answer_list_frames{{{12, 224, 398, 330}, {9, 222, 402, 332}}};
constexpr int answer_list_colour = 4;

// The window `get user answer`, placed at row 4, column 4; its objects' places are measured from
// there (the READY button stands at screen row 36, column 59).
constexpr platform::CellPoint answer_window_at{4, 4};
constexpr std::string_view answer_window_name = "get user answer";
enum AnswerObject { AnswerEntry = 0, Ready = 1, Help = 2, CalculatorC = 3 };
constexpr PixelPoint meter_figure_at{492, 227};

// The window `CONTINUE` that waits before the next problem.
constexpr platform::CellPoint continue_at{37, 57};

constexpr int correct_colour = 2;
constexpr int wrong_colour = 1;
constexpr int score_colour = 5;
constexpr std::uint16_t whole_format = convert::format_word(0, 0);
constexpr std::uint16_t pixel_whole_format = convert::format_word(0, convert::flag::pixel);

// How a wrong answer is corrected: the two lines, and whether the typed number stands in the
// blank before the first line's words.
enum class TypedNumber { Shown, Hidden };
struct WrongAnswer {
  std::string_view lines;
  PixelPoint at;
  TypedNumber typed_number;
};

struct ExerciseLayout {
  FaultCircuit circuit;
  int entry_colour;                        // the colour the answer entry draws in
  std::optional<PixelRect> fill_after_run;  // after every run of the answer window
  std::optional<PixelRect> fill_after_ready;
  CellBox cleared_for_help;
  WrongAnswer wrong;
  CellText next_problem;
  int next_problem_colour;
  std::array<CellBox, 2> cleared_at_end;
  int cleared_at_end_count;
};

constexpr ExerciseLayout series_layout{
    FaultCircuit::Series,
    0,
    std::nullopt,
    PixelRect{428, 235, 634, 342},
    {28, 55, 42, 79},
    {"      IS WRONG\rCorrect answer is", {426, 232}, TypedNumber::Shown},
    {{39, 52, 41, 77}, "\r    FOR NEXT PROBLEM"},
    5,
    {{{6, 46, 26, 77}, {27, 1, 41, 78}}},
    2,
};

constexpr ExerciseLayout series_parallel_layout{
    FaultCircuit::SeriesParallel,
    answer_list_colour,
    PixelRect{442, 283, 628, 338},
    std::nullopt,
    {28, 55, 41, 71},
    {"    WRONG\rCorrect answer is", {424, 235}, TypedNumber::Hidden},
    {{40, 54, 41, 72}, "FOR NEXT PROBLEM."},
    0,
    {{{27, 1, 42, 53}, {}}},
    1,
};

// The column of the list's lines where the right-hand faults' numbers end ("[6]", "[10]").
constexpr std::size_t right_number_end = 30;

// "  [1] R1 is shorted        [6] R2 is open": the faults 1 to 5 on the left, 6 to 10 on the
// right with their brackets' ends in one column.
std::string answer_list_text() {
  std::string text = "\r              WHAT IS THE PROBLEM ?\r";
  for (int left = 1; left <= 5; ++left) {
    const int right = left + 5;
    std::string line = "  [" + std::to_string(left) + "] " + std::string(fault_names[left - 1]);
    const std::string right_part = "[" + std::to_string(right) + "] " + std::string(fault_names[right - 1]);
    const std::size_t right_col = right_number_end - std::to_string(right).size() - 2;
    line.resize(std::max(line.size() + 1, right_col), ' ');
    text += "\r" + line + right_part + "\r";
  }
  return text;
}

platform::Window answer_window(DrillState& s) {
  platform::Window window{std::string(answer_window_name), 36, 74, {}};
  platform::WindowObject entry = platform::text_field("integer user answer", s.user_answer_text, 30, 57, 5);
  entry.takes_number = true;
  window.objects.push_back(std::move(entry));
  window.objects.push_back(platform::text_button("READY", " READY", 32, 55, 2, 9));
  window.objects.push_back(platform::text_button("HELP", " HELP", 34, 55, 2, 9));
  const platform::Picture& picture = picture_named("calculator_c");
  window.objects.push_back(platform::picture_button(
      "calculator c", picture, {522, 273, 522 + picture.width - 1, 273 + picture.height - 1}));
  return window;
}

platform::EventRecord answer_button(AnswerObject object) {
  return platform::EventRecord::button(std::string(answer_window_name), object);
}

// The answer a run of the window leaves: the typed characters read as a whole number. A number
// that does not fit 16 bits counts as no answer: kept to its low bits, 65539 would read as 3.
std::int16_t typed_answer(const values::Text& typed) {
  const std::int32_t number = convert::text_to_long(typed.view(), 1);
  if (number < std::numeric_limits<std::int16_t>::min() || number > std::numeric_limits<std::int16_t>::max()) {
    return 0;
  }
  return static_cast<std::int16_t>(number);
}

void write_answer_list(platform::Screen& screen, const ExerciseLayout& layout) {
  screen.set_colour(answer_list_colour);
  screen.write_cells(answer_list_box, answer_list_text());
  for (const PixelRect& frame : answer_list_frames) screen.frame(frame);
  // A screen reader reads the faults in their order, 1 to 5 down the left, then 6 to 10; the
  // question above them stands alone.
  const int first_fault_row = answer_list_box.row1 + 3;
  const int right_start = answer_list_box.col1 + static_cast<int>(right_number_end) - 4;  // "[10"
  screen.notes().group({first_fault_row, answer_list_box.col1, answer_list_box.row2, right_start - 1});
  screen.notes().group({first_fault_row, right_start, answer_list_box.row2, answer_list_box.col2});
  screen.set_colour(layout.entry_colour);
}

// Runs `get user answer` until READY; ESC shows the options, HELP opens the help, and the
// calculator picture opens the calculator as the ESC options' CALCULATOR does, then the same
// entry runs again with what was typed.
void answer_entry(Drill& drill, const ExerciseLayout& layout, platform::Window& window) {
  DrillState& s = drill.state;
  platform::Screen& screen = drill.program.screen();
  write_answer_list(screen, layout);
  const platform::WindowObject& entry = window.objects.front();
  screen.notes().name_blank({answer_window_at.row + entry.row, answer_window_at.col + entry.col,
                        answer_window_at.row + entry.row, answer_window_at.col + entry.col + entry.cols - 1},
                       "the number of the fault");
  s.answer_event = answer_not_ready();
  while (s.answer_event != answer_button(Ready)) {
    screen.draw_picture(picture_named("fault_meter"), meter_figure_at);
    do {
      reset_events(s);
      s.answer_event = drill.program.windows().run_window(window, answer_window_at.row, answer_window_at.col);
      s.integer_user_answer = typed_answer(s.user_answer_text);
      esc_check(drill);
      if (s.answer_event == answer_button(CalculatorC)) {
        frame::launch_calculator(drill.program, frame::Launcher::Drill);
      }
    } while (s.answer_event == platform::EventRecord::none() || s.answer_event == answer_button(CalculatorC));
    if (layout.fill_after_run) screen.clear_rect(*layout.fill_after_run);
    if (s.answer_event != answer_button(Ready)) {
      screen.clear_cells(layout.cleared_for_help);
      run_circuit_faults_help(drill);
    }
  }
  if (layout.fill_after_ready) screen.clear_rect(*layout.fill_after_ready);
}

// The typed number stands in the blank before "IS WRONG", ending a blank's width before the
// words.
PixelPoint typed_number_at(platform::Screen& screen, const WrongAnswer& wrong, std::string_view number) {
  const std::string_view first_line = wrong.lines.substr(0, wrong.lines.find('\r'));
  const std::size_t blanks = first_line.find_first_not_of(' ');
  const int words_x = wrong.at.x + screen.font().text_width(first_line.substr(0, blanks));
  return {words_x - screen.font().text_width(" ") - screen.font().text_width(number), wrong.at.y};
}

void write_wrong_answer(Drill& drill, const WrongAnswer& wrong) {
  platform::Screen& screen = drill.program.screen();
  const DrillState& s = drill.state;
  screen.set_colour(wrong_colour);
  write_lines(screen, "Helv Normal 12", wrong.at, wrong.lines);
  if (wrong.typed_number == TypedNumber::Shown) {
    screen.select_font("Helv Normal 12");
    const std::string number = convert::format_whole(s.integer_user_answer, whole_format);
    const PixelPoint at = typed_number_at(screen, wrong, number);
    drill.program.windows().show_whole(s.integer_user_answer, pixel_whole_format, at.y, at.x);
    screen.select_standard_font();
  }
  screen.select_font("Helv Normal 16");
  drill.program.windows().show_whole(s.fault_code, pixel_whole_format, 256, 505);
  screen.select_standard_font();
}

void write_score_box(Drill& drill) {
  platform::Screen& screen = drill.program.screen();
  const DrillState& s = drill.state;
  screen.clear_cells({0, 0, 6, 13});
  screen.set_colour(score_colour);
  screen.write_cells({1, 1, 6, 13}, "RIGHT - \r\rWRONG -\r\rSCORE -\r");
  drill.program.windows().show_whole(s.number_right, whole_format, 1, 9);
  drill.program.windows().show_whole(s.number_wrong, whole_format, 3, 9);
  drill.program.windows().show_number(s.score_percent, convert::format_word(1, 0), 5, 9);
  // Read as one, RIGHT, WRONG and SCORE, not each beside a line of the title across the card.
  screen.notes().group({0, 0, 6, 13});
  screen.set_colour(0);
}

void correction(Drill& drill, const ExerciseLayout& layout, platform::Window& answer) {
  DrillState& s = drill.state;
  platform::Screen& screen = drill.program.screen();
  screen.clear_cells({27, 51, 32, 78});
  screen.clear_cells({36, 59, 42, 69});
  if (s.fault_code == s.integer_user_answer) {
    s.number_right = static_cast<std::int16_t>(s.number_right + 1);
    screen.set_colour(correct_colour);
    write_lines(screen, "Helv Normal 18", {439, 245}, "CORRECT !");
  } else {
    write_wrong_answer(drill, layout.wrong);
    s.number_wrong = static_cast<std::int16_t>(s.number_wrong + 1);
  }
  s.score_percent = (static_cast<double>(s.number_right) / (s.number_right + s.number_wrong)) * 100;
  write_score_box(drill);
  screen.set_colour(layout.next_problem_colour);
  write_cell_texts(screen, {&layout.next_problem, 1}, {0, 0});
  screen.set_colour(0);
  platform::Window window = continue_window();
  s.answer_event = drill.program.windows().run_window(window, continue_at.row, continue_at.col);
  screen.clear_cells({27, 51, 42, 78});
  // The next circuit starts with an empty entry.
  platform::WindowService::clear_window(answer);
  s.integer_user_answer = 0;
}

void run_troubleshooting(Drill& drill, const ExerciseLayout& layout) {
  DrillState& s = drill.state;
  platform::Screen& screen = drill.program.screen();
  frame::take_start_time(drill.program);
  create_meter_readings(s, layout.circuit);
  platform::Window answer = answer_window(s);
  while (s.problem_count < problems_per_exercise) {
    s.problem_count = static_cast<std::int16_t>(s.problem_count + 1);
    generate_problem(s, drill.program.random(), layout.circuit);
    compute_readings(s, layout.circuit);
    draw_problem_card(drill, layout.circuit);
    answer_entry(drill, layout, answer);
    correction(drill, layout, answer);
  }
  for (int i = 0; i < layout.cleared_at_end_count; ++i) screen.clear_cells(layout.cleared_at_end[i]);
  show_elapsed_time(drill);
}

}  // namespace

platform::Window continue_window() {
  platform::Window window{"CONTINUE", 3, 13, {}};
  window.objects.push_back(platform::text_button("CONTINUE ?", "PRESS ENTER", 0, 0, 2, 13));
  return window;
}

platform::EventRecord answer_not_ready() { return platform::EventRecord::button("print", 0); }

void run_series_troubleshooting(Drill& drill) { run_troubleshooting(drill, series_layout); }

void run_series_parallel_troubleshooting(Drill& drill) { run_troubleshooting(drill, series_parallel_layout); }

}  // namespace dcdrill
