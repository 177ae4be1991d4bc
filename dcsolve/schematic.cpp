#include "dcsolve/schematic.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "dcsolve/answers.h"
#include "dcsolve/givens.h"

namespace dcsolve {
namespace {

using platform::PixelPoint;
using platform::PixelRect;

// The givens of the "THREE" exercises in red, so that they stand out from the values.
constexpr int given_colour = 4;

void draw_pictures(platform::Screen& screen, std::string_view name, std::span<const PixelPoint> places) {
  const platform::Picture& picture = picture_named(name);
  for (PixelPoint at : places) screen.draw_picture(picture, at);
}

// The battery on the left and its leads, common to every schematic.
void draw_source(platform::Screen& screen) {
  screen.draw_picture(picture_named("battery"), {11, 83});
  constexpr Wire leads[] = {{{30, 83}, {30, 50}}, {{30, 103}, {30, 145}}};
  draw_wires(screen, leads);
}

void draw_series_three(platform::Screen& screen) {
  draw_source(screen);
  constexpr PixelPoint top[] = {{97, 44}, {230, 44}, {167, 139}};
  draw_pictures(screen, "resistor_h", top);
  constexpr Wire wires[] = {{{30, 50}, {97, 50}},    {{152, 50}, {232, 50}},  {{283, 50}, {363, 50}},
                            {{363, 50}, {363, 145}}, {{363, 145}, {222, 145}}, {{167, 145}, {30, 145}}};
  draw_wires(screen, wires);
}

void draw_series_four(platform::Screen& screen) {
  draw_series_three(screen);
  screen.clear_rect({67, 122, 338, 156});
  constexpr PixelPoint bottom[] = {{86, 139}, {228, 139}};
  draw_pictures(screen, "resistor_h", bottom);
  constexpr Wire wires[] = {{{30, 145}, {86, 145}}, {{142, 145}, {228, 145}}, {{284, 145}, {363, 145}}};
  draw_wires(screen, wires);
}

// A resistor standing between the rails at x, its picture's top at y, joined to both rails.
void draw_resistor_branch(platform::Screen& screen, int x, int y) {
  draw_branch(screen, picture_named("resistor_v"), {x - 8, y});
}

void draw_dots(platform::Screen& screen, std::span<const PixelRect> dots) {
  for (const PixelRect& dot : dots) screen.fill_ellipse(dot);
}

void draw_rails(platform::Screen& screen) {
  draw_source(screen);
  constexpr Wire rails[] = {{{30, 49}, {350, 49}}, {{30, 145}, {349, 145}}};
  draw_wires(screen, rails);
}

void draw_parallel_three(platform::Screen& screen) {
  draw_rails(screen);
  draw_resistor_branch(screen, 122, 74);
  draw_resistor_branch(screen, 231, 75);
  draw_resistor_branch(screen, 350, 74);
  constexpr PixelRect dots[] = {{118, 47, 126, 51}, {118, 143, 126, 147}, {227, 47, 235, 51}, {227, 143, 235, 147}};
  draw_dots(screen, dots);
}

void draw_four_branches(platform::Screen& screen) {
  draw_rails(screen);
  for (int x : {106, 179, 260, 350}) draw_resistor_branch(screen, x, 74);
  constexpr PixelRect dots[] = {{103, 47, 109, 51}, {103, 143, 109, 147}, {176, 47, 181, 51},
                                {176, 143, 182, 147}, {257, 47, 263, 51}, {257, 143, 263, 147}};
  draw_dots(screen, dots);
}

void draw_combination_one(platform::Screen& screen) {
  draw_four_branches(screen);
  screen.clear_rect({132, 44, 216, 162});
  screen.draw_picture(picture_named("resistor_h"), {149, 43});
  constexpr Wire wires[] = {{{122, 49}, {149, 49}}, {{205, 49}, {223, 49}}, {{123, 145}, {232, 145}}};
  draw_wires(screen, wires);
}

void draw_combination_two(platform::Screen& screen) {
  draw_four_branches(screen);
  screen.clear_rect({59, 41, 156, 161});
  screen.clear_rect({218, 41, 315, 161});
  constexpr PixelPoint top[] = {{82, 43}, {235, 43}};
  draw_pictures(screen, "resistor_h", top);
  constexpr Wire wires[] = {{{52, 49}, {82, 49}},   {{138, 49}, {160, 49}}, {{214, 49}, {235, 49}},
                            {{291, 49}, {320, 49}}, {{52, 145}, {337, 145}}};
  draw_wires(screen, wires);
}

// Texts beside the symbols: names in their boxes (leading blanks place them over their symbol),
// values left-aligned from a cell or right-aligned ending at it, that is in the cell before it,
// as the number-to-text conversion right-aligns: a value of four digits and the ohm sign then
// keeps clear of the resistor to its right.
enum class Align { Left, Right };

struct Place {
  int row = -1;  // -1: not shown
  int col = 0;
  Align align = Align::Left;
};

void write_at(platform::Screen& screen, Place place, std::string_view text) {
  if (place.row < 0) return;
  int col = place.col;
  if (place.align == Align::Right) col = std::max(0, place.col - static_cast<int>(text.size()));
  screen.write_cell_text({place.row, col}, text);
}

struct Labels {
  std::string_view e_label;
  Place e_label_at;
  Place e_value_at;
  std::array<std::string_view, 4> names;
  std::array<Place, 4> name_at;
  std::array<Place, 4> value_at;
};

constexpr Place none{};
constexpr Place right(int row, int col) { return {row, col, Align::Right}; }

constexpr std::array<Labels, 7> labels{{
    // 1: series, three resistors
    {"  E", {10, 6}, {12, 8}, {"  R1", "  R2", "  R3", ""}, {{{4, 13}, {4, 29}, {16, 21}, none}},
     {{{8, 13}, {8, 30}, {20, 22}, none}}},
    // 2: series, four resistors
    {"", none, {12, 8}, {" R1", "R2", " R3", "   R4"}, {{{4, 14}, {4, 32}, {16, 12}, {16, 28}}},
     {{{8, 13}, {8, 30}, {19, 12}, {19, 29}}}},
    // 3: parallel, three resistors
    {"E", {10, 8}, {12, 7}, {"R1", "R2", "   R3", ""}, {{{11, 17}, {12, 30}, {10, 36}, none}},
     {{{12, 17}, {13, 30}, right(11, 42), none}}},
    // 4: four branches
    {"E", {10, 7}, {12, 7}, {" R1", " R2", "R3", "R4"}, {{{10, 14}, {10, 23}, {10, 34}, {12, 40}}},
     {{{11, 15}, {11, 24}, {11, 34}, right(13, 42)}}},
    // 5: combination one
    {"E", {10, 7}, {12, 7}, {" R1", "R2", "   R3", "R4"}, {{{10, 14}, {7, 21}, {10, 26}, {10, 40}}},
     {{{11, 15}, {8, 20}, right(11, 30), right(11, 42)}}},
    // 6: combination two
    {"E", {10, 7}, {12, 7}, {"  R1", "R2", "   R3", "R4"}, {{{7, 11}, {10, 24}, {7, 29}, {10, 40}}},
     {{{8, 12}, {11, 24}, {8, 31}, right(11, 42)}}},
    // 7: series, four resistors, one hidden (the givens take the hidden one's place)
    {"  E", {10, 6}, {12, 7}, {" R1", "R2", " R3", "   R4"}, {{{4, 14}, {4, 32}, {16, 12}, {16, 28}}},
     {{{8, 13}, {8, 30}, {19, 12}, {19, 29}}}},
}};

void write_labels(platform::Screen& screen, const SolveState& s, const Labels& l, int hidden) {
  const std::array<const values::Text*, 4> values{&s.R1_text, &s.R2_text, &s.R3_text, &s.R4_text};
  screen.set_colour(wire_colour);
  write_at(screen, l.e_label_at, l.e_label);
  for (int k = 0; k < 4; ++k) write_at(screen, l.name_at[k], l.names[k]);
  screen.set_colour(value_colour);
  write_at(screen, l.e_value_at, s.E_text.view());
  for (int k = 0; k < 4; ++k) {
    if (k + 1 != hidden) write_at(screen, l.value_at[k], values[k]->view());
  }
  screen.set_colour(wire_colour);
}

// COMBINATION CIRCUITS THREE moves some values with the hidden resistor.
Labels combination_three_labels(const SolveState& s) {
  const int k = s.unknown_resistor;
  return {"E", {10, 7}, {12, 7}, {"  R1", "R2", "   R3", "R4"}, {{{7, 11}, {10, 24}, {7, 29}, {11, 40}}},
          {{{8, 12}, {11, 24}, {8, k == 1 ? 30 : 31}, right(13, k == 2 ? 41 : 42)}}};
}

// Where a given stands on the schematic of exercise 7 or 8.
Place given_place(const SolveState& s, std::int16_t exercise_number, GivenItem item) {
  const bool current = s.given_kind == 1;
  if (item == GivenItem::TotalCurrent) return {9, 12};
  if (item == GivenItem::CurrentOfR2) return {12, 24};
  switch (s.unknown_resistor) {
    case 1: return current ? Place{9, 12} : Place{8, 12};
    case 2: return exercise_number == 7 ? Place{8, 31} : Place{11, 24};
    case 3: return exercise_number == 7 ? Place{19, 12} : Place{8, 31};
    // R4's given stands a row below the name, current or voltage: in row 12 the voltage's unit
    // sat right under the R of R4.
    default: return exercise_number == 7 ? Place{19, 29} : right(13, 41);
  }
}

void write_givens(platform::Screen& screen, SolveState& s, std::int16_t exercise_number) {
  screen.set_colour(given_colour);
  for (const Given& given : givens_of(s, exercise_number)) {
    write_at(screen, given_place(s, exercise_number, given.item), given.text);
  }
  screen.set_colour(wire_colour);
}

using DrawCircuit = void (*)(platform::Screen&);
constexpr std::array<DrawCircuit, 8> circuits{draw_series_three,    draw_series_four,     draw_parallel_three,
                                              draw_four_branches,   draw_combination_one, draw_combination_two,
                                              draw_series_four,     draw_combination_two};

}  // namespace

void draw_wires(platform::Screen& screen, std::span<const Wire> wires) {
  for (const Wire& wire : wires) screen.line(wire.from, wire.to, platform::LineStyle::Solid);
}

void draw_branch(platform::Screen& screen, const platform::Picture& picture, platform::PixelPoint at) {
  screen.draw_picture(picture, at);
  const int x = at.x + picture.width / 2;
  screen.line({x, 49}, {x, at.y}, platform::LineStyle::Solid);
  screen.line({x, at.y + picture.height - 1}, {x, 145}, platform::LineStyle::Solid);
}

void draw_schematic(platform::Screen& screen, SolveState& s, std::int16_t exercise_number) {
  if (exercise_number < 1 || exercise_number > 8) return;
  screen.set_colour(wire_colour);
  circuits[exercise_number - 1](screen);
  if (exercise_number == 8) {
    write_labels(screen, s, combination_three_labels(s), s.unknown_resistor);
  } else {
    write_labels(screen, s, labels[exercise_number - 1], exercise_number == 7 ? s.unknown_resistor : 0);
  }
  if (exercise_number == 7 || exercise_number == 8) write_givens(screen, s, exercise_number);
}

void draw_resistor_animation(platform::Screen& screen) {
  const platform::Picture& resistor = picture_named("resistor_h");
  constexpr PixelPoint places[] = {{203, 85}, {256, 85}, {309, 85}, {361, 85}};
  for (std::size_t i = 0; i < std::size(places); ++i) {
    if (i > 0) screen.pause(200);
    screen.draw_picture(resistor, places[i]);
  }
}

}  // namespace dcsolve
