/*
 * Draws each alternating-current circuit from constant tables instead of a function per circuit.
 * The exercise number picks a Circuit, whose spans lead to its pictures, wires, junction dots,
 * names and values; the tables hold only places and kinds, and the value texts are fetched from
 * the SolveState while drawing. Pictures and wires must fit by their coordinates, since nothing
 * here checks that a wire ends where a symbol begins. The current colour is state of the screen,
 * so the drawing goes in two passes, wire colour and then value colour, and ends in the wire
 * colour.
 */
#include "dcsolve/reactive_schematic.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "dcsolve/reactive_answers.h"
#include "dcsolve/schematic.h"

namespace dcsolve {
namespace {

using platform::PixelPoint;
using platform::PixelRect;

// A symbol of the circuit. The picture's name does double duty: it is the key for the picture
// store, and its ending "_v" makes draw_part join the symbol to the rails.
struct Part {
  std::string_view picture;
  // Top-left corner in pixels, x first.
  PixelPoint at;
};

// A fixed letter beside a symbol. Text goes by character cells, row first, the opposite order to
// the x and y of the pixel points.
struct Name {
  platform::CellPoint at;
  std::string_view text;
};

// Says which text of the SolveState a Value shows, so that the tables can stay constant while the
// numbers change with each exercise.
enum class ValueOf { Source, Frequency, Resistance, Capacitance, Inductance };
enum class Align { Left, Right };  // Right: the text ends in the cell before `at`

struct Value {
  platform::CellPoint at;
  ValueOf value;
  // Left is the default, so entries without a third member start in their cell.
  Align align = Align::Left;
};

// The spans own nothing; they refer to the constant arrays below, which last as long as the
// program. An empty span simply draws nothing.
struct Circuit {
  std::span<const Part> parts;
  std::span<const Wire> wires;
  std::span<const PixelRect> dots;
  std::span<const Name> names;
  std::span<const Value> values;
};

// The source stands where the battery of the DC circuits does, its frequency under its voltage.
constexpr Part source{"ac_source", {11, 83}};

// Series: the loop of the DC series circuits, R and the reactance in the top wire.
constexpr Part series_r{"resistor_h", {97, 44}};
// The top wire is broken from x 97 to 153 and from 230 to 286, 56 pixels each, for the two
// symbols. Their pictures start at y 44 so that their middle meets the wire at y 50. Moving a
// symbol means moving the wire ends too.
constexpr Wire series_loop[] = {{{30, 83}, {30, 50}},    {{30, 106}, {30, 145}},  {{30, 50}, {97, 50}},
                                {{153, 50}, {230, 50}},  {{286, 50}, {363, 50}},  {{363, 50}, {363, 145}},
                                {{363, 145}, {30, 145}}};
constexpr Part series_rc_parts[] = {source, series_r, {"capacitor_h", {230, 44}}};
// The coil takes the same gap as the capacitor, which lets both circuits share series_loop.
constexpr Part series_rl_parts[] = {source, series_r, {"coil_h", {230, 44}}};
constexpr Name series_rc_names[] = {{{10, 8}, "E"}, {{4, 15}, "R"}, {{4, 32}, "C"}};
constexpr Name series_rl_names[] = {{{10, 8}, "E"}, {{4, 15}, "R"}, {{4, 32}, "L"}};
constexpr Value series_rc_values[] = {{{12, 8}, ValueOf::Source}, {{14, 8}, ValueOf::Frequency},
                                      {{8, 13}, ValueOf::Resistance}, {{8, 29}, ValueOf::Capacitance}};
constexpr Value series_rl_values[] = {{{12, 8}, ValueOf::Source}, {{14, 8}, ValueOf::Frequency},
                                      {{8, 13}, ValueOf::Resistance}, {{8, 28}, ValueOf::Inductance}};

// Series RLC: the coil in the bottom wire.
constexpr Part series_rlc_parts[] = {source, series_r, {"capacitor_h", {230, 44}}, {"coil_h", {167, 139}}};
// The bottom wire is left open from x 223 to 167 for the coil, whose picture starts at y 139 to
// meet the wire at y 145.
constexpr Wire series_rlc_loop[] = {{{30, 83}, {30, 50}},   {{30, 106}, {30, 145}}, {{30, 50}, {97, 50}},
                                    {{153, 50}, {230, 50}}, {{286, 50}, {363, 50}}, {{363, 50}, {363, 145}},
                                    {{363, 145}, {223, 145}}, {{167, 145}, {30, 145}}};
constexpr Name series_rlc_names[] = {{{10, 8}, "E"}, {{4, 15}, "R"}, {{4, 32}, "C"}, {{16, 24}, "L"}};
constexpr Value series_rlc_values[] = {{{12, 8}, ValueOf::Source},       {{14, 8}, ValueOf::Frequency},
                                       {{8, 13}, ValueOf::Resistance},   {{8, 29}, ValueOf::Capacitance},
                                       {{20, 21}, ValueOf::Inductance}};

// Parallel: the rails of the DC parallel circuits, each component a branch between them.
constexpr Wire rails[] = {{{30, 83}, {30, 49}}, {{30, 106}, {30, 145}}, {{30, 49}, {350, 49}},
                          {{30, 145}, {350, 145}}};

// Two branches: R in the middle, the reactance at the far end.
constexpr Part parallel_rc_parts[] = {source, {"resistor_v", {182, 74}}, {"capacitor_v", {342, 74}}};
constexpr Part parallel_rl_parts[] = {source, {"resistor_v", {182, 74}}, {"coil_v", {342, 74}}};
// Only the middle branch needs dots: each box is centred on x 190, at y 49 and y 145. The far
// branch stands at the corner where the rails end, x 350, so no junction is marked there.
constexpr PixelRect parallel_two_dots[] = {{186, 47, 194, 51}, {186, 143, 194, 147}};
constexpr Name parallel_rc_names[] = {{{10, 8}, "E"}, {{11, 26}, "R"}, {{10, 40}, "C"}};
constexpr Name parallel_rl_names[] = {{{10, 8}, "E"}, {{11, 26}, "R"}, {{10, 40}, "L"}};
constexpr Value parallel_rc_values[] = {{{12, 7}, ValueOf::Source}, {{14, 7}, ValueOf::Frequency},
                                        {{12, 26}, ValueOf::Resistance},
                                        {{11, 42}, ValueOf::Capacitance, Align::Right}};
constexpr Value parallel_rl_values[] = {{{12, 7}, ValueOf::Source}, {{14, 7}, ValueOf::Frequency},
                                        {{12, 26}, ValueOf::Resistance},
                                        {{11, 42}, ValueOf::Inductance, Align::Right}};

// Three branches where the three resistors of the DC parallel circuit stand.
constexpr Part parallel_rlc_parts[] = {source, {"resistor_v", {114, 74}}, {"capacitor_v", {223, 75}},
                                       {"coil_v", {342, 74}}};
// Two dots for the resistor's branch at x 122 and two for the capacitor's at x 231; the coil
// closes the far end and has none.
constexpr PixelRect parallel_three_dots[] = {{118, 47, 126, 51}, {118, 143, 126, 147}, {227, 47, 235, 51},
                                             {227, 143, 235, 147}};
// The coil's name and value stand a row higher than on the two-branch circuits, so that a long
// inductance keeps clear of the capacitance below it.
constexpr Name parallel_rlc_names[] = {{{10, 8}, "E"}, {{11, 18}, "R"}, {{12, 31}, "C"}, {{9, 40}, "L"}};
constexpr Value parallel_rlc_values[] = {{{12, 7}, ValueOf::Source},      {{14, 7}, ValueOf::Frequency},
                                         {{12, 18}, ValueOf::Resistance}, {{13, 31}, ValueOf::Capacitance},
                                         {{10, 42}, ValueOf::Inductance, Align::Right}};

// Exercises 9 to 14 in order.
constexpr std::array<Circuit, 6> circuits{{
    {series_rc_parts, series_loop, {}, series_rc_names, series_rc_values},
    {series_rl_parts, series_loop, {}, series_rl_names, series_rl_values},
    {series_rlc_parts, series_rlc_loop, {}, series_rlc_names, series_rlc_values},
    {parallel_rlc_parts, rails, parallel_three_dots, parallel_rlc_names, parallel_rlc_values},
    {parallel_rc_parts, rails, parallel_two_dots, parallel_rc_names, parallel_rc_values},
    {parallel_rl_parts, rails, parallel_two_dots, parallel_rl_names, parallel_rl_values},
}};

// The switch has no default, so compilers that check enumerations can warn when a new ValueOf
// lacks a case.
std::string_view text_of(const SolveState& s, ValueOf value) {
  switch (value) {
    case ValueOf::Source: return s.E_text.view();
    case ValueOf::Frequency: return s.frequency_text.view();
    case ValueOf::Resistance: return s.R1_text.view();
    case ValueOf::Capacitance: return s.capacitance_text.view();
    case ValueOf::Inductance: return s.inductance_text.view();
  }
  // Reached only by a value outside the enumeration; the empty text then writes no characters.
  return {};
}

// A branch standing between the rails: its picture joined to both of them.
bool is_branch(const Part& part) { return part.picture.ends_with("_v"); }

void draw_part(platform::Screen& screen, const Part& part) {
  const platform::Picture& picture = picture_named(part.picture);
  if (is_branch(part)) {
    // Adds the two leads from the symbol's middle column to the rails, which the wire tables of
    // the parallel circuits therefore leave out.
    draw_branch(screen, picture, part.at);
  } else {
    screen.draw_picture(picture, part.at);
  }
}

void write_value(platform::Screen& screen, const Value& value, std::string_view text) {
  int col = value.at.col;
  // A text of six characters at column 42 starts at 36 and fills columns 36 to 41. The cast keeps
  // the subtraction signed, so a text longer than the column gives a negative number that max
  // turns into 0, the left edge.
  if (value.align == Align::Right) col = std::max(0, col - static_cast<int>(text.size()));
  screen.write_cell_text({value.at.row, col}, text);
}

}  // namespace

void draw_reactive_schematic(platform::Screen& screen, const SolveState& s, std::int16_t exercise_number) {
  // Must come before the table lookup, as it keeps the index within the six circuits.
  if (!is_reactive_exercise(exercise_number)) return;
  // Exercise 12, for example, gives index 3, the parallel RLC circuit.
  const Circuit& circuit = circuits[exercise_number - first_reactive_exercise];
  screen.set_colour(wire_colour);
  for (const Part& part : circuit.parts) draw_part(screen, part);
  draw_wires(screen, circuit.wires);
  for (const PixelRect& dot : circuit.dots) screen.fill_ellipse(dot);
  for (const Name& name : circuit.names) screen.write_cell_text(name.at, name.text);
  screen.set_colour(value_colour);
  for (const Value& value : circuit.values) write_value(screen, value, text_of(s, value.value));
  // Leaves the screen in the wire colour, as draw_schematic does, so that later drawing does not
  // inherit the value colour.
  screen.set_colour(wire_colour);
}

}  // namespace dcsolve
