#include "dcdrill/fuse_card.h"

#include <string_view>

#include "convert/number_to_text.h"
#include "dcdrill/troubleshooting_pictures.h"

namespace dcdrill {
namespace {

using platform::CellBox;
using platform::CellPoint;
using platform::PixelPoint;
using platform::PixelRect;

constexpr int circuit_colour = 0;  // pictures, wires, dots, and the ammeter with its reading
constexpr int label_colour = 12;   // fuse and resistor names, values and units
constexpr int text_colour = 1;     // the card's title and texts

// The three fuses lying in the supply wire, the two at the top of the first branches, the three
// branch resistors and the source.
constexpr PictureAt symbols[] = {
    {"fuse_f1", {100, 113}},         {"fuse_f3", {209, 113}},         {"fuse_f5", {323, 113}},
    {"fuse_f2", {170, 136}},         {"fuse_f4", {280, 136}},         {"fuse_resistor", {170, 175}},
    {"fuse_resistor_r2", {280, 175}}, {"fuse_resistor", {398, 175}}, {"fuse_source", {43, 166}},
};

constexpr Wire wires[] = {
    {{62, 121}, {99, 121}},   {{147, 121}, {222, 121}}, {{178, 121}, {178, 137}},
    {{178, 170}, {178, 183}}, {{178, 223}, {178, 245}}, {{256, 121}, {339, 121}},
    {{288, 121}, {288, 137}}, {{288, 170}, {288, 179}}, {{288, 222}, {288, 245}},
    {{406, 121}, {406, 182}}, {{370, 121}, {406, 121}}, {{406, 223}, {406, 246}},
    {{62, 246}, {406, 246}},  {{62, 190}, {62, 121}},   {{62, 197}, {62, 246}},
};

// Where the branches of R1 and R2 leave the supply wire and join the return wire.
constexpr PixelRect junction_dots[] = {
    {175, 119, 180, 122}, {175, 244, 181, 247}, {285, 119, 291, 122}, {285, 244, 290, 248}};

constexpr CellText labels[] = {
    {{13, 12, 13, 79}, "   F1            F3            F5"},
    {{19, 19, 19, 79}, "F2"},
    // The resistors' names a row above their values: in row 23 each stood on its ohm sign.
    {{22, 19, 22, 79}, "R1"},
    {{19, 33, 19, 79}, "F4"},
    {{22, 33, 22, 79}, "R2"},
    {{22, 47, 22, 79}, "R3"},
};

// A blank and the ohm sign (EAh of the PC character set).
constexpr std::string_view ohm_unit = " \xEA";

// A value: the cell it starts at, the unit box after it and the cells cleared to hide it.
struct ValuePlace {
  CellPoint at;
  CellBox unit_box;
  std::string_view unit;
  CellBox hidden;
};

enum Value { E_value, R1_value, R2_value, R3_value };
constexpr ValuePlace value_places[] = {
    {{20, 1}, {20, 4, 20, 7}, " V", {20, 1, 20, 3}},
    {{24, 16}, {24, 19, 25, 20}, ohm_unit, {24, 15, 24, 20}},
    {{24, 30}, {24, 33, 25, 34}, ohm_unit, {24, 30, 24, 34}},
    {{24, 45}, {24, 48, 25, 49}, ohm_unit, {24, 45, 24, 49}},
};

constexpr std::uint16_t whole_number = convert::format_word(0, 0);

// The ammeter hangs below the return wire: the wire is cut between its two leads, which run
// down to the terminals of a box drawn with depth.
constexpr Wire ammeter_leads[] = {
    {{70, 246}, {70, 306}}, {{70, 307}, {126, 307}}, {{83, 246}, {83, 297}}, {{83, 297}, {125, 297}}};
constexpr PixelRect ammeter_gap{71, 242, 82, 252};
constexpr PixelRect ammeter_terminals[] = {{126, 295, 129, 298}, {126, 305, 129, 308}};
constexpr PixelRect ammeter_box{131, 278, 270, 313};
constexpr PixelRect ammeter_window{133, 288, 267, 311};
constexpr Wire ammeter_rule{{131, 286}, {270, 286}};
constexpr Wire ammeter_depth[] = {{{131, 278}, {160, 256}},
                                  {{270, 313}, {299, 291}},
                                  {{270, 278}, {299, 256}},
                                  {{161, 255}, {300, 255}},
                                  {{300, 256}, {300, 290}}};
// The name's capitals (5 pixels high, from 1 pixel below the text's y) fill the strip between the
// box's top edge and the rule with one empty row on each side; a pixel lower they would sit on
// the rule and read as underlined.
constexpr PixelPoint ammeter_name_at{144, 279};
constexpr PixelPoint reading_at{149, 294};
constexpr std::uint16_t reading_format = convert::format_word(4, convert::flag::pixel);

constexpr PixelPoint title_at{92, 3};
constexpr std::string_view title = "TROUBLESHOOTING A PARALLEL CIRCUIT";
constexpr CellText instructions{
    {1, 4, 6, 76},
    "\r\r"
    "A fuse may be blown in the circuit. Use circuit analysis to determine \r"
    "which, if any, of the five fuses has failed."};
constexpr CellText question{
    {13, 54, 28, 78},
    " Which fuse is blown ?\r"
    "\r"
    " Select  your  choice   \r"
    " then press ENTER."};

void write_value(platform::Screen& screen, platform::WindowService& windows, Value which, double value) {
  const ValuePlace& place = value_places[which];
  windows.show_number(value, whole_number, place.at.row, place.at.col);
  screen.write_cells(place.unit_box, place.unit);
}

}  // namespace

void draw_fuse_schematic(platform::Screen& screen, platform::WindowService& windows, const FuseCircuit& c) {
  screen.set_colour(circuit_colour);
  draw_pictures(screen, symbols, {0, 0});
  draw_wires(screen, wires, {0, 0});
  for (const PixelRect& dot : junction_dots) screen.fill_ellipse(dot);

  screen.set_colour(label_colour);
  for (const CellText& label : labels) screen.write_cells(label.box, label.text);
  write_value(screen, windows, E_value, c.E);
  write_value(screen, windows, R1_value, c.R1);
  write_value(screen, windows, R2_value, c.R2);
  write_value(screen, windows, R3_value, c.R3);
  screen.set_colour(circuit_colour);
}

void clear_fuse_values(platform::Screen& screen) {
  for (const ValuePlace& place : value_places) screen.clear_cells(place.hidden);
}

void draw_ammeter(platform::Screen& screen, platform::WindowService& windows, double reading) {
  screen.set_colour(circuit_colour);
  draw_wires(screen, ammeter_leads, {0, 0});
  screen.clear_rect(ammeter_gap);
  for (const PixelRect& dot : ammeter_terminals) screen.fill_ellipse(dot);
  screen.frame(ammeter_box);
  screen.select_font("Tms Rmn Norm 8");
  screen.write_text(ammeter_name_at, "DIGITAL AMMETER");
  screen.line(ammeter_rule.from, ammeter_rule.to, platform::LineStyle::Solid);
  screen.frame(ammeter_window);
  draw_wires(screen, ammeter_depth, {0, 0});
  screen.select_font("Tms Rmn Norm 16");
  windows.show_number(reading, reading_format, reading_at.y, reading_at.x);
  screen.select_standard_font();
}

std::string fuse_circuit_words(const FuseCircuit& c, double reading) {
  auto whole = [](double value) { return convert::format_decimal(value, whole_number); };
  return "Three resistors in parallel across a source of " + whole(c.E) + " volts: R1 " + whole(c.R1) +
         " ohms, R2 " + whole(c.R2) + " ohms, R3 " + whole(c.R3) + " ohms. " + std::string(fuse_places_words) +
         " The digital ammeter in the supply line reads " +
         convert::format_decimal(reading, reading_format & 0x00FF) + " amperes.";
}

void draw_fuse_card_texts(platform::Screen& screen) {
  screen.set_colour(text_colour);
  screen.select_font("Helv Normal 12");
  screen.write_text(title_at, title);
  screen.select_standard_font();
  screen.write_cells(instructions.box, instructions.text);
  screen.write_cells(question.box, question.text);
  screen.set_colour(circuit_colour);
}

}  // namespace dcdrill
