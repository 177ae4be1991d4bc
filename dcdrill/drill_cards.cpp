// The instruction cards of the two drills: the large title, what the drill asks, the note on
// accuracy and the three relationships the drill needs, written as fractions.
#include "dcdrill/drill_cards.h"

#include <span>
#include <string>
#include <string_view>

namespace dcdrill {
namespace {

constexpr std::string_view title_font = "Helv Normal 36";
constexpr int title_colour = 3;
constexpr int title_copy_colour = 4;
constexpr int text_colour = 0;
constexpr int formula_colour = 1;
constexpr std::string_view formula_font = "Helv Narrow 24";
constexpr std::string_view exponent_font = "Helv Narrow 12";

constexpr platform::CellBox introduction_box{5, 1, 25, 78};
constexpr platform::CellBox accuracy_box{20, 1, 26, 78};

// After two empty lines. The judging counts an answer right within 7 % of the typed answer;
// the card's "approximately 4 %" is the text the course has always shown.
constexpr std::string_view accuracy_note =
    "\r\r"
    "Your answers should be calculated to 3 significant digits of accuracy.  Note\r"
    "carefully  that there is a great deal of difference  between decimal  places \r"
    "and significant digits. Answers within  approximately  4 %  of the computers \r"
    "solution are scored as correct. ";

struct Placed {
  std::string_view font;
  platform::PixelPoint at;
  std::string_view text;
};

struct DrillCard {
  frame::TitleLine title;
  std::string_view introduction;
  std::span<const Placed> formulas;
  std::string_view formula_words;  // the relationships as a screen reader says them
};

// Where the relationships stand, between the introduction and the note on accuracy: their
// pieces (a fraction's lines, an exponent) are read as the card's words for them.
constexpr platform::PixelRect formulas_area{80, 104, 600, 167};

// The line of the three relationships, "E = IR             I = -------            R = -------",
// is written in three pieces: the blanks of this font are narrower than the ones the line was
// spaced for, so each piece stands where its fraction bar lies centred under its fraction.
constexpr Placed ohms_law_formulas[] = {
    {formula_font, {88, 127}, "E = IR"},
    {formula_font, {259, 127}, "I = -------"},
    {formula_font, {439, 127}, "R = -------"},
    {formula_font, {291, 114}, " E"},
    {formula_font, {299, 139}, "R"},
    {formula_font, {478, 115}, " E"},
    {formula_font, {485, 138}, "I"},
};

// Likewise "P = IE             P = -------            P = I  R": the last piece stands so that
// its I ends just left of the small 2 that squares it.
constexpr Placed power_formulas[] = {
    {formula_font, {88, 127}, "P = IE"},
    {formula_font, {254, 127}, "P = -------"},
    {formula_font, {445, 127}, "P = I  R"},
    {formula_font, {291, 114}, " E"},
    {formula_font, {299, 139}, "R"},
    {exponent_font, {312, 109}, "2"},
    {exponent_font, {476, 122}, "2"},
};

constexpr DrillCard ohms_law_card{
    {"OHMS  LAW", {146, 13}, {144, 11, 603, 36}},
    "\r"
    "This  exercise is a test or practice  drill in the  application of ohms  law\r"
    "to simple electric circuits.  You will be presented with 25 circuits. Two of \r"
    "the three quantities VOLTS, OHMS, and AMPS will  be  given for each circuit. \r"
    "You are to calculate the quantity not given.  The three  relationships below \r"
    "are all that are needed to solve all problems in this exercise.",
    ohms_law_formulas,
    "The three relationships: E equals I times R. I equals E divided by R. R equals E divided by I."};

constexpr DrillCard power_card{
    {"POWER", {208, 11}, {206, 9, 594, 37}},
    "\r"
    "This  exercise is a test or practice drill in power  calculations for simple \r"
    "electric circuits.  You will be presented with 25 circuits. Two of the three \r"
    "quantities VOLTS, OHMS, and AMPS will be  given for each circuit. You are to \r"
    "calculate the power used by the circuit. The three  relationships below  are \r"
    "all that are needed to solve all problems in this exercise.",
    power_formulas,
    "The three relationships: P equals I times E. P equals E squared divided by R. "
    "P equals I squared times R."};

void draw_card(frame::Program& program, const DrillCard& card) {
  platform::Screen& screen = program.screen();
  platform::DrawingBracket bracket(screen);
  frame::write_large_titles(screen, title_font, {&card.title, 1}, title_colour, title_copy_colour);
  screen.set_colour(text_colour);
  screen.write_cells(introduction_box, card.introduction);
  screen.write_cells(accuracy_box, accuracy_note);
  screen.set_colour(formula_colour);
  for (const Placed& formula : card.formulas) {
    screen.select_font(formula.font);
    screen.write_text(formula.at, formula.text);
  }
  screen.notes().describe(formulas_area, std::string(card.formula_words));
  screen.select_standard_font();
  screen.set_colour(0);
}

}  // namespace

void draw_ohms_law_instructions(frame::Program& program) { draw_card(program, ohms_law_card); }

void draw_power_instructions(frame::Program& program) { draw_card(program, power_card); }

}  // namespace dcdrill
