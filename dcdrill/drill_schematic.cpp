// The circuit of every drill item: one source and one resistor in a loop of wire, the names of
// the three quantities beside them, and the prompt where the answer goes.
#include <span>

#include "dcdrill/drill_items.h"

namespace dcdrill {
namespace {

using platform::PixelPoint;
using platform::PixelRect;

constexpr int circuit_colour = 0;
constexpr int label_colour = 4;
constexpr int prompt_frame_colour = 3;

constexpr PixelPoint resistor_at{277, 60};

// Wires are filled bars four pixels wide (three tall where they run across).
constexpr PixelRect wires[] = {
    {295, 38, 298, 69},   {131, 175, 297, 177}, {294, 146, 297, 177},
    {132, 37, 298, 39},   {131, 122, 134, 177}, {132, 37, 135, 102},
};

// The source: four plates, short and long in turn.
constexpr PixelRect source_plates[] = {
    {124, 119, 142, 122}, {115, 113, 153, 116}, {124, 107, 143, 110}, {115, 101, 154, 104},
};

struct Label {
  PixelPoint at;
  std::string_view text;
};

constexpr std::string_view label_font = "Tms Rmn Norm 16";
constexpr Label quantity_labels[] = {{{322, 101}, "R"}, {{183, 161}, "I"}, {{69, 97}, "E"}};

constexpr std::string_view prompt_font = "Helv Normal 16";
constexpr Label prompt_lines[] = {{{452, 130}, "TYPE"}, {{451, 150}, "YOUR"}, {{435, 169}, "ANSWER"}};
constexpr PixelRect prompt_frame{424, 123, 558, 184};

void fill_bars(platform::Screen& screen, std::span<const PixelRect> bars) {
  for (const PixelRect& bar : bars) screen.fill_bar(bar);
}

void write_labels(platform::Screen& screen, std::string_view font, std::span<const Label> labels) {
  screen.select_font(font);
  for (const Label& label : labels) screen.write_text(label.at, label.text);
  screen.select_standard_font();
}

}  // namespace

void draw_drill_schematic(platform::Screen& screen) {
  screen.set_colour(circuit_colour);
  screen.draw_picture(platform::picture_named("drill_resistor"), resistor_at);
  fill_bars(screen, wires);
  fill_bars(screen, source_plates);
  screen.set_colour(label_colour);
  write_labels(screen, label_font, quantity_labels);
  write_labels(screen, prompt_font, prompt_lines);
  screen.set_colour(prompt_frame_colour);
  screen.frame(prompt_frame);
  screen.set_colour(0);
}

}  // namespace dcdrill
