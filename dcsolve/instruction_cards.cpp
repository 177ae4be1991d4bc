/*
 * Holds the instruction screens as constant tables and paints them through one shared routine.
 * Each entry of the final table pairs an exercise number and name with a draw function; most of
 * these pick a layout by number and hand it to draw_layout, which paints titles, text, corrections
 * to the text, an optional caution and the resistor row. Exercises 7 and 8 first paint a complete
 * earlier card and then replace part of it, so their steps must stay in that order. The text
 * corrections are tied to fixed cells, so rewording or re-spacing a text can misplace them.
 */
#include "dcsolve/instruction_cards.h"

#include <array>
#include <string_view>

#include "dcsolve/reactive_card_texts.h"
#include "dcsolve/schematic.h"

namespace dcsolve {
namespace {

constexpr std::string_view title_font = "Helv Normal 36";
// The instruction card test finds title pixels by the colours 3 and 4, so a change to either must
// be made there too.
constexpr int title_colour = 3;
constexpr int title_copy_colour = 4;
constexpr int text_colour = 1;
// Rows 11 to 22, columns 1 to 78. The two leading breaks put the first sentence on row 13, the
// resistor count on row 14 and the kind of connection on row 15, where the overlays expect them.
constexpr platform::CellBox text_box{11, 1, 22, 78};

// Two empty rows, then the instructions, one line a row.
constexpr std::string_view text_three_resistors =
    "\r\r"
    "     The purpose of this exercise is to help you develop skill in solving DC \r"
    "circuits.  You  will  be  presented  with  a  circuit  consisting  of  three \r"
    "resistors connected  series.  You will be asked to type in  current, voltage\r"
    "and power for each  resistor. The option to print out  your results will  be \r"
    "given when you have finished the problem.  A simple  \"on-screen\"  calculator\r"
    "is available for your use. Press the ESC key to display the calculator.  The \r"
    "ESC key  also gives  you  the option to  quit the  exercise.  Answers can be \r"
    "changed as many times as required  prior to selection of READY. The mouse or \r"
    "cursor keys can be used to make item selections. ";

// This text already says four and series-parallel, so the cards that use it need no overlays.
constexpr std::string_view text_four_resistors =
    "\r\r"
    "     The purpose of this exercise is to help you develop skill in solving DC \r"
    "circuits.  You  will  be  presented  with  a  circuit   consisting  of  four \r"
    "resistors connected  series-parallel. You will be asked to type in  current, \r"
    "voltage and power for each  resistor.  The option to print out  your results \r"
    "will  be given when  you  have finished the  problem.  A simple  \"on-screen\" \r"
    "calculator  is  available  for  your use. Press the  ESC  key to display the \r"
    "calculator. The ESC key also  gives  you the  option to quit  the  exercise. \r"
    "Answers  can be changed  as many times as  required  prior to  selection  of \r"
    "READY. The mouse or cursor keys can be used to make item selections. ";

// Starts on the last row of text_box, which is free: the nine instruction lines end on row 21. The
// four caution lines take rows 22 to 25.
constexpr platform::CellBox caution_box{22, 1, 28, 78};
constexpr std::string_view caution_text =
    "     Caution!  A number of sequential  calculations are required to complete\r"
    "this  exercise.  Small  errors in early solutions  can  accumulate to  large \r"
    "errors in later solutions. Enter your  answers to 3 significant digits while\r"
    "using the full accuracy of your calculator. ";

constexpr platform::CellBox unknown_series_box{22, 1, 27, 78};
constexpr std::string_view unknown_series_text =
    "\r"
    "     This  series  circuit  exercise  should  be  more  challenging than the \r"
    "previous series exercises. All resistor  values  are not given.  You will be \r"
    "required  to  determine  the  unknown  resistor  value in addition to  other \r"
    "circuit parameters.";

// Starts at row 26, directly under the four caution lines that the card of exercise 6 has already
// put on rows 22 to 25.
constexpr platform::CellBox unknown_combination_box{26, 1, 31, 78};
constexpr std::string_view unknown_combination_text =
    "     This series-parallel circuit exercise should be  more  challenging than \r"
    "the previous exercises.  All resistor  values  are  not  given.  You will be \r"
    "required  to  determine  the  unknown  resistor  value in addition to  other \r"
    "circuit parameters.";

// A line of a large title: the first copy's top-left corner and the bottom-right corner of the
// clip of the second copy, which stands 2 pixels up and left of the first.
constexpr frame::TitleLine title_line(std::string_view text, platform::PixelPoint at,
                                      platform::PixelPoint clip_corner) {
  // For "SERIES CIRCUITS" at 71, 29 with the corner 630, 58 the clip is 69, 27 to 630, 58, so it
  // begins exactly where the shifted second copy does.
  return {text, at, {at.x - 2, at.y - 2, clip_corner.x, clip_corner.y}};
}

// A change written over the instructions: the cells cleared, then a text from a cell.
struct Overlay {
  platform::CellBox cleared;
  platform::CellPoint at;
  std::string_view text;
};

enum class Caution { None, Shown };
enum class AnimationColour { Black, TextColour };

// The overlay array has a fixed size so that the layouts can be constants; only the first
// overlay_count entries are applied, and the rest are filler.
struct CardLayout {
  std::array<frame::TitleLine, 2> titles;
  std::string_view text;
  std::array<Overlay, 2> overlays;
  int overlay_count;
  Caution caution;
  AnimationColour animation_colour;
};

constexpr frame::TitleLine series_title = title_line("SERIES CIRCUITS", {71, 29}, {630, 58});
constexpr frame::TitleLine parallel_title = title_line("PARALLEL CIRCUITS", {34, 25}, {638, 50});
// "three" stands in columns 72 to 76 of row 14. The two leading blanks of "  four" make the new
// word end in column 76 as well.
constexpr Overlay four_in_series{{14, 71, 14, 76}, {14, 71}, "  four"};
constexpr Overlay four_in_parallel{{14, 70, 14, 77}, {14, 71}, "  four"};
// The clear runs from the blank after "connected" to column 30 and stops just before "You" in
// column 31. The longer word fits because it uses up the spaces around "series.".
constexpr Overlay parallel_three{{15, 20, 15, 30}, {15, 20}, " parallel."};
constexpr Overlay parallel_four{{15, 21, 15, 30}, {15, 20}, " parallel."};
constexpr Overlay no_overlay{};

// Indexed by exercise number minus 1, so the order is fixed. Exercises 2 to 4 share the text for
// three resistors in series and correct it: exercise 4 needs both the count and the connection
// changed, exercise 3 only the connection.
constexpr std::array<CardLayout, 6> layouts{{
    {{series_title, title_line("ONE", {251, 63}, {386, 84})}, text_three_resistors, {}, 0,
     Caution::None, AnimationColour::Black},
    {{series_title, title_line("TWO", {251, 63}, {537, 84})}, text_three_resistors,
     {four_in_series, no_overlay}, 1, Caution::None, AnimationColour::Black},
    {{parallel_title, title_line("ONE", {251, 63}, {537, 84})}, text_three_resistors,
     {parallel_three, no_overlay}, 1, Caution::None, AnimationColour::Black},
    {{parallel_title, title_line("TWO", {251, 63}, {537, 84})}, text_three_resistors,
     {four_in_parallel, parallel_four}, 2, Caution::None, AnimationColour::Black},
    {{title_line("COMBINATIONS", {104, 25}, {621, 49}), title_line("ONE", {251, 63}, {537, 84})},
     text_four_resistors, {}, 0, Caution::Shown, AnimationColour::TextColour},
    {{title_line("COMBINATIONS", {95, 24}, {610, 48}), title_line("TWO", {251, 63}, {537, 84})},
     text_four_resistors, {}, 0, Caution::Shown, AnimationColour::Black},
}};

void draw_titles(platform::Screen& screen, std::span<const frame::TitleLine> lines) {
  frame::write_large_titles(screen, title_font, lines, title_colour, title_copy_colour);
}

// The text has to be written before its overlays, since they replace words in it. The colour is
// set after the titles, which are drawn in colours of their own.
void draw_layout(frame::Program& program, const CardLayout& card) {
  platform::Screen& screen = program.screen();
  draw_titles(screen, card.titles);
  screen.set_colour(text_colour);
  screen.write_cells(text_box, card.text);
  for (int i = 0; i < card.overlay_count; ++i) {
    // The cleared box can be wider than the new text: four_in_parallel clears columns 70 to 77 but
    // writes six characters from column 71.
    screen.clear_cells(card.overlays[i].cleared);
    screen.write_cell_text(card.overlays[i].at, card.overlays[i].text);
  }
  if (card.caution == Caution::Shown) screen.write_cells(caution_box, caution_text);
  // Selects the colour in force when the resistors are drawn. Exercise 5 alone keeps the text
  // colour; the other layouts switch to 0, which also stays set after this function returns.
  if (card.animation_colour == AnimationColour::Black) screen.set_colour(0);
  draw_resistor_animation(screen);
}

// The number is a template argument so that each exercise gets a plain function of its own, which
// the card table can hold without extra data. Only 1 to 6 are valid, as the index is not checked.
template <int exercise_number>
void draw_card(frame::Program& program) {
  draw_layout(program, layouts[exercise_number - 1]);
}

// The alternating-current cards: the title of the series or parallel cards over the circuit's
// letters, which stand where ONE and TWO stand, centred on the same point.
constexpr frame::TitleLine letters_rc = title_line("RC", {263, 63}, {537, 84});
constexpr frame::TitleLine letters_rl = title_line("RL", {265, 63}, {537, 84});
constexpr frame::TitleLine letters_rlc = title_line("RLC", {254, 63}, {537, 84});

// Entry 0 is exercise 9 and entry 5 is exercise 14. The parallel circuits start with RLC, unlike
// the series ones, and this order must match the cases in compute_reactive_answers.
constexpr std::array<CardLayout, 6> reactive_layouts{{
    {{series_title, letters_rc}, text_series_rc, {}, 0, Caution::None, AnimationColour::Black},
    {{series_title, letters_rl}, text_series_rl, {}, 0, Caution::None, AnimationColour::Black},
    {{series_title, letters_rlc}, text_series_rlc, {}, 0, Caution::None, AnimationColour::Black},
    {{parallel_title, letters_rlc}, text_parallel_rlc, {}, 0, Caution::None, AnimationColour::Black},
    {{parallel_title, letters_rc}, text_parallel_rc, {}, 0, Caution::None, AnimationColour::Black},
    {{parallel_title, letters_rl}, text_parallel_rl, {}, 0, Caution::None, AnimationColour::Black},
}};

template <int exercise_number>
void draw_reactive_card(frame::Program& program) {
  // Exercise 9 maps to index 0 and 14 to index 5; a number outside that range would read past the
  // table.
  draw_layout(program, reactive_layouts[exercise_number - 9]);
}

// The "THREE" cards are the cards of exercises 2 and 6 with THREE written in place of the second
// title line, and a note that one resistor value is to be found.
void draw_series_three(frame::Program& program) {
  platform::Screen& screen = program.screen();
  draw_card<2>(program);
  // Removes TWO before THREE is drawn in its place. The resistors are already on the screen below,
  // so the box must not reach them; the card test checks that none of their pixels are lost.
  screen.clear_cells({7, 31, 10, 49});
  const frame::TitleLine three = title_line("THREE", {214, 59}, {499, 80});
  draw_titles(screen, {&three, 1});
  // The card of exercise 2 leaves colour 0 set and the title has colours of its own, so the text
  // colour must be chosen again before the note.
  screen.set_colour(text_colour);
  screen.write_cells(unknown_series_box, unknown_series_text);
}

void draw_combination_three(frame::Program& program) {
  platform::Screen& screen = program.screen();
  draw_card<6>(program);
  // Wider than the box for the series card, 26 to 52 against 31 to 49, though on the same rows.
  screen.clear_cells({7, 26, 10, 52});
  const frame::TitleLine three = title_line("THREE", {215, 61}, {501, 82});
  draw_titles(screen, {&three, 1});
  screen.set_colour(text_colour);
  screen.write_cells(unknown_combination_box, unknown_combination_text);
}

using frame::ComponentNote;
// The number in each entry must agree with its draw function, because the template argument and
// not the entry's position selects the layout. Trailing blanks are part of the names. The array
// size must equal the number of entries: a larger size would add an empty card with number 0 and
// no draw function.
constexpr std::array<frame::InstructionCard, 14> cards{{
    {1, "SERIES CIRCUITS ONE    ", draw_card<1>, ComponentNote::Shown},
    {2, "SERIES CIRCUITS TWO    ", draw_card<2>, ComponentNote::Shown},
    {3, "PARALLEL CIRCUITS ONE ", draw_card<3>, ComponentNote::Shown},
    {4, "PARALLEL CIRCUITS TWO  ", draw_card<4>, ComponentNote::Shown},
    {5, "COMBINATION CIRCUITS ONE", draw_card<5>, ComponentNote::Shown},
    {6, "COMBINATION CIRCUITS TWO", draw_card<6>, ComponentNote::Shown},
    {7, "SERIES CIRCUITS THREE  ", draw_series_three, ComponentNote::Shown},
    {8, "COMBINATION CIRCUITS THREE", draw_combination_three, ComponentNote::Hidden},
    {9, "SERIES RC CIRCUITS     ", draw_reactive_card<9>, ComponentNote::Shown},
    {10, "SERIES RL CIRCUITS     ", draw_reactive_card<10>, ComponentNote::Shown},
    {11, "SERIES RLC CIRCUITS    ", draw_reactive_card<11>, ComponentNote::Shown},
    {12, "PARALLEL RLC CIRCUITS  ", draw_reactive_card<12>, ComponentNote::Shown},
    {13, "PARALLEL RC CIRCUITS   ", draw_reactive_card<13>, ComponentNote::Shown},
    {14, "PARALLEL RL CIRCUITS   ", draw_reactive_card<14>, ComponentNote::Shown},
}};

}  // namespace

// The span refers to the constant table, which lives as long as the program, so callers may keep
// it.
std::span<const frame::InstructionCard> instruction_cards() { return cards; }

}  // namespace dcsolve
