// The instruction cards of the two troubleshooting exercises: a large title drawn twice (the
// second copy by the title routine, over the first) and the introduction.
#include <span>
#include <string_view>

#include "dcdrill/troubleshooting.h"

namespace dcdrill {
namespace {

// Draws the introduction card of each of the two troubleshooting exercises. A card is a constant
// table of titles, colour, text box and text; the two public functions hand theirs to one shared
// routine, which draws the titles first and then the text in its box. A change to wording or
// position therefore touches only a table, while a change to the routine affects both cards.
constexpr std::string_view title_font = "Helv Normal 36";
constexpr int title_copy_colour = 4;
constexpr int text_colour = 0;

// Holds views, not copies: the titles and text a card points to must outlive it, as the
// namespace-scope arrays and the literals do.
struct TroubleshootingCard {
  std::span<const frame::TitleLine> titles;
  int title_colour;
  platform::CellBox text_box;
  std::string_view text;
};

constexpr frame::TitleLine series_titles[] = {
    {"TROUBLESHOOTING", {32, 8}, {29, 6, 637, 32}},
    {"SERIES CIRCUITS", {76, 36}, {74, 34, 637, 58}},
};

constexpr frame::TitleLine series_parallel_titles[] = {
    {"TROUBLESHOOTING", {32, 8}, {30, 6, 636, 32}},
    {"SERIES-PARALLEL", {53, 36}, {51, 34, 636, 58}},
    {"CIRCUITS", {185, 63}, {183, 61, 624, 86}},
};

// One empty line, then the lines with an empty line between them.
constexpr std::string_view series_text =
    "\r"
    "This exercise presents a test or practice on diagnosis of problems in series \r\r"
    "circuits. Circuits will be displayed with meter readings. Your problem is to \r\r"
    "determine  the  specific  component  failure  and  the nature of the failure \r\r"
    "( short or open )  in each  circuit presented.  Your  answers are  corrected \r\r"
    "after each item is completed.  A print-out of results is available after the \r\r"
    "exercise is completed. ";

// Has no leading empty line: its first line stands on row 12, the top of its box, while the
// leading return of the series text moves that one to row 9 of a box from row 8.
constexpr std::string_view series_parallel_text =
    "This exercise presents a test or practice on diagnosis of problems in series \r\r"
    "parallel circuits. The circuits will be displayed  with meter readings. Your \r\r"
    "problem is to  determine  the  specific  component  failure  and  the nature \r\r"
    "of the failure ( short or open )  in each  circuit presented.  Your  answers \r\r"
    "are  corrected after  each  item is  completed.  A  print-out of  results is \r\r"
    "available after the exercise is completed. ";

constexpr TroubleshootingCard series_card{series_titles, 7, {8, 1, 23, 78}, series_text};
constexpr TroubleshootingCard series_parallel_card{series_parallel_titles, 3, {12, 1, 26, 78},
                                                   series_parallel_text};

void draw_card(frame::Program& program, const TroubleshootingCard& card) {
  platform::Screen& screen = program.screen();
  // Lives to the end of the function, so titles and text fall within one bracket.
  platform::DrawingBracket bracket(screen);
  frame::write_large_titles(screen, title_font, card.titles, card.title_colour, title_copy_colour);
  // Set after the titles, so the text does not take whatever colour the title routine leaves.
  screen.set_colour(text_colour);
  screen.write_cells(card.text_box, card.text);
}

}  // namespace

void draw_series_troubleshooting_card(frame::Program& program) { draw_card(program, series_card); }

void draw_series_parallel_troubleshooting_card(frame::Program& program) {
  draw_card(program, series_parallel_card);
}

}  // namespace dcdrill
