// The judging of a drill answer and its result box: RIGHT ! ! or INCORRECT ANSWER with the
// computed answer.
#include <array>
#include <optional>
#include <string_view>

#include "dcdrill/drill_items.h"

namespace dcdrill {
namespace {

// The tolerance is 7 % of the student's own answer (the instruction card speaks of about 4 %).
constexpr double tolerance_percent = 7;

constexpr int judging_colour = 1;
constexpr platform::CellBox result_area{29, 10, 42, 72};

struct BoxText {
  std::string_view font;
  platform::PixelPoint at;
  std::string_view text;
};

// The computed answer with five decimals, cut, at a pixel point.
constexpr std::uint16_t expected_format = 0x0105;

struct ResultBox {
  platform::PixelRect frame;
  std::array<BoxText, 2> texts;
  int text_count;
  std::optional<BoxText> expected;  // its font and place; the text is the computed answer
};

constexpr ResultBox wrong_box{{24, 231, 460, 334},
                              {{{"Helv Normal 16", {101, 247}, "INCORRECT ANSWER"},
                                {"Helv Bold 12", {68, 282}, "CORRECT ANSWER = "}}},
                              2,
                              BoxText{"Helv Bold 12", {298, 281}, ""}};
constexpr ResultBox right_box{{74, 234, 343, 334}, {{{"Helv Normal 36", {84, 269}, "RIGHT ! !"}}}, 1, {}};

void show_result_box(Drill& drill, const ResultBox& box) {
  platform::Screen& screen = drill.program.screen();
  screen.frame(box.frame);
  for (int i = 0; i < box.text_count; ++i) {
    const BoxText& text = box.texts[static_cast<std::size_t>(i)];
    screen.select_font(text.font);
    screen.write_text(text.at, text.text);
  }
  if (box.expected) {
    screen.select_font(box.expected->font);
    drill.program.windows().show_number(drill.state.expected_answer, expected_format,
                                        box.expected->at.y, box.expected->at.x);
  }
  screen.select_standard_font();
}

}  // namespace

double error_percent_of(double typed_value, double expected_answer) {
  double error_percent = (typed_value - expected_answer) / typed_value * 100;
  if (error_percent < 0) error_percent = error_percent * -1;
  return error_percent;
}

// Written as "not above the tolerance" so that a NaN, which compares false with everything,
// is wrong: an answer too large to hold (1E999 reads as infinity) would otherwise pass.
bool answer_is_right(double error_percent) { return error_percent <= tolerance_percent; }

void judge_answer(Drill& drill) {
  DrillState& state = drill.state;
  platform::Screen& screen = drill.program.screen();
  screen.set_colour(judging_colour);
  screen.clear_cells(result_area);
  state.error_percent = error_percent_of(state.typed_value, state.expected_answer);
  if (answer_is_right(state.error_percent)) {
    state.number_right = static_cast<std::int16_t>(state.number_right + 1);
    show_result_box(drill, right_box);
  } else {
    state.number_wrong = static_cast<std::int16_t>(state.number_wrong + 1);
    show_result_box(drill, wrong_box);
  }
}

}  // namespace dcdrill
