#include "dcdrill/problem_card.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "convert/number_to_text.h"
#include "dcdrill/troubleshooting_pictures.h"

namespace dcdrill {
namespace {

using platform::CellBox;
using platform::CellPoint;
using platform::PixelPoint;
using platform::PixelRect;

// The nominal values a card shows.
enum class Nominal { E, R1, R2, R3, R4 };

struct ValueAt {
  Nominal value;
  CellPoint at;
};

std::int16_t nominal(const DrillState& s, Nominal value) {
  switch (value) {
    case Nominal::E: return s.E;
    case Nominal::R1: return s.R1;
    case Nominal::R2: return s.R2;
    case Nominal::R3: return s.R3;
    case Nominal::R4: return s.R4;
  }
  return 0;
}

// The window painted over the card without waiting: its fields show nominal values, its labels
// stand beside them.
struct CardWindow {
  std::string_view name;
  int colour;
  std::span<const ValueAt> fields;
  std::span<const CellText> labels;
};

struct ProblemCardLayout {
  std::optional<CellBox> cleared_first;
  CardWindow window;
  int readings_colour;
  std::string_view title;  // two lines at title_at
  int title_colour;
  std::span<const PictureAt> pictures;
  std::span<const Wire> wires;
  std::span<const PixelRect> dots;
  int schematic_colour;
  std::span<const CellText> labels;  // names and ohm signs written beside the schematic
  std::span<const ValueAt> values;   // resistor values written beside the schematic
  int labels_colour;
};

constexpr PixelPoint title_at{167, 6};
constexpr std::string_view title_font = "Helv Normal 16";
constexpr CellText readings_heading{{4, 47, 9, 77}, "\r\r\rDIGITAL MULTIMETER READINGS"};

// Readings 3 to 10 (IR1 to IR4, ER1 to ER4) stand one every second row from row 11; RT and It
// are not shown.
constexpr int first_reading_row = 11;
constexpr int reading_col = 61;
constexpr int reading_last_col = 67;
// The unit's letter stands in column 69, a blank cell after the longest reading ("124.039"):
// in column 68 a reading of seven characters ran into it ("124.039V").
constexpr std::uint16_t reading_format = convert::format_word(3, 0);
constexpr std::uint16_t whole_format = convert::format_word(0, 0);

constexpr std::string_view reading_labels =
    "   IR1=\r\r   IR2=\r\r   IR3=\r\r   IR4=\r\r   ER1=\r\r   ER2=\r\r   ER3=\r\r   ER4=";
constexpr std::string_view reading_units = "   A\r\r   A\r\r   A\r\r   A\r\r   V\r\r   V\r\r   V\r\r   V";

// The series card.
constexpr ValueAt card2_fields[] = {{Nominal::E, {18, 3}}};
constexpr CellText card2_labels[] = {
    {{16, 4, 16, 79}, "E"},
    {{20, 3, 20, 79}, "VOLTS"},
    {{11, 52, 25, 79}, reading_labels},
    {{11, 66, 25, 79}, reading_units},
};
constexpr PictureAt series_pictures[] = {
    {"fault_source_series", {60, 133}},    {"fault_resistor_series", {126, 91}},
    {"fault_resistor_series", {264, 91}},  {"fault_resistor_series", {115, 181}},
    {"fault_resistor_series", {261, 181}},
};
constexpr Wire series_wires[] = {
    {{75, 133}, {75, 100}},  {{75, 156}, {75, 190}},   {{75, 100}, {126, 100}},
    {{174, 100}, {264, 100}}, {{345, 100}, {345, 190}}, {{313, 190}, {345, 190}},
    {{311, 100}, {345, 100}}, {{163, 190}, {263, 190}}, {{76, 190}, {117, 190}},
};
constexpr std::string_view ohm = "\xEA";
constexpr CellText series_labels[] = {
    {{10, 16, 10, 21}, "  R1"}, {{10, 33, 10, 40}, "  R2"}, {{20, 16, 22, 21}, " R3"},
    {{20, 33, 22, 40}, "  R4"}, {{14, 20, 14, 23}, ohm},    {{14, 37, 14, 41}, ohm},
    {{22, 20, 22, 25}, ohm},    {{22, 38, 22, 42}, ohm},
};
constexpr ValueAt series_values[] = {
    {Nominal::R1, {14, 16}}, {Nominal::R2, {14, 33}}, {Nominal::R3, {22, 16}}, {Nominal::R4, {22, 34}}};

constexpr ProblemCardLayout series_card{
    CellBox{9, 0, 26, 77},
    {"card2", 1, card2_fields, card2_labels},
    1,
    "   SERIES CIRCUIT\rTROUBLESHOOTING",
    12,
    series_pictures,
    series_wires,
    {},
    0,
    series_labels,
    series_values,
    1,
};

// The series-parallel card: its window carries the values and every label.
constexpr ValueAt combo_fields[] = {{Nominal::R1, {14, 16}}, {Nominal::R2, {18, 21}}, {Nominal::R3, {14, 33}},
                                    {Nominal::R4, {18, 36}}, {Nominal::E, {18, 3}}};
constexpr CellText combo_labels[] = {
    {{10, 16, 10, 79}, "  R1"},   {{17, 23, 17, 79}, "R2"},     {{10, 34, 10, 79}, " R3"},
    {{17, 38, 17, 79}, "R4"},     {{15, 16, 15, 79}, "OHMS"},   {{19, 21, 19, 79}, "OHMS"},
    {{15, 33, 15, 79}, "OHMS"},   {{19, 36, 19, 79}, "OHMS"},   {{16, 4, 16, 79}, "E"},
    {{20, 3, 20, 79}, "VOLTS"},   {{11, 52, 25, 79}, reading_labels}, {{11, 66, 25, 79}, reading_units},
};
constexpr PictureAt combo_pictures[] = {
    {"fault_resistor_combo_v", {212, 123}}, {"fault_resistor_combo_v", {337, 123}},
    {"fault_resistor_combo", {124, 91}},    {"fault_resistor_combo", {260, 91}},
    {"fault_source_combo", {60, 132}},
};
constexpr Wire combo_wires[] = {
    {{75, 136}, {75, 100}},   {{75, 100}, {123, 100}},  {{175, 100}, {260, 100}}, {{220, 100}, {220, 131}},
    {{311, 100}, {344, 100}}, {{345, 100}, {345, 132}}, {{345, 189}, {345, 166}}, {{75, 190}, {345, 190}},
    {{220, 166}, {220, 190}}, {{75, 155}, {75, 190}},
};
constexpr PixelRect combo_dots[] = {{218, 98, 222, 101}, {218, 188, 222, 191}};

constexpr ProblemCardLayout series_parallel_card{
    std::nullopt,
    {"card2 for combo", 0, combo_fields, combo_labels},
    1,
    "  SERIES-PARALLEL\rTROUBLESHOOTING",
    12,
    combo_pictures,
    combo_wires,
    combo_dots,
    0,
    {},
    {},
    0,
};

// The window is painted with its fields bound to the nominal values of this problem; its
// positions are screen cells (it is placed at row 0, column 0).
void show_card_window(Drill& drill, const CardWindow& layout) {
  platform::Screen& screen = drill.program.screen();
  std::array<double, 5> shown{};
  platform::Window window{std::string(layout.name), platform::text_rows, platform::text_columns, {}};
  for (std::size_t i = 0; i < layout.fields.size() && i < shown.size(); ++i) {
    const ValueAt& field = layout.fields[i];
    shown[i] = nominal(drill.state, field.value);
    window.objects.push_back(platform::number_field(field.value == Nominal::E ? "volts" : "value", shown[i],
                                                    whole_format, field.at.row, field.at.col, 5));
  }
  screen.set_colour(layout.colour);
  write_cell_texts(screen, layout.labels, {0, 0});
  drill.program.windows().show_window(window, 0, 0);
  screen.set_colour(0);
}

// The readings go after the window, so that the blanks of the unit column do not take the
// places of their digits in the text cells. Each reading first clears its place: the
// series-parallel card is drawn over the last problem's card without clearing it, and text is
// drawn transparently, so the digits of two problems would mix.
// A screen reader says each reading with its name and unit ("I R 1, amperes: 0.211"), the
// words of its row's "IR1=" and "A".
void write_readings(Drill& drill, int colour) {
  constexpr std::array<std::string_view, 8> reading_names{
      "I R 1, amperes", "I R 2, amperes", "I R 3, amperes", "I R 4, amperes",
      "E R 1, volts",   "E R 2, volts",   "E R 3, volts",   "E R 4, volts"};
  constexpr int reading_label_col = 55;  // "IR1="
  constexpr int reading_unit_col = 69;   // "A"
  drill.program.screen().set_colour(colour);
  for (std::size_t k = 3; k <= 10; ++k) {
    const int row = first_reading_row + 2 * static_cast<int>(k - 3);
    drill.program.screen().clear_cells({row, reading_col, row, reading_last_col});
    drill.program.screen().notes().label({row, reading_label_col, row, reading_unit_col},
                                         std::string(reading_names[k - 3]));
    drill.program.windows().show_number(drill.state.meter_readings.get(k), reading_format, row, reading_col);
  }
  drill.program.screen().set_colour(0);
}

void write_title(platform::Screen& screen, const ProblemCardLayout& card) {
  screen.set_colour(card.title_colour);
  write_lines(screen, title_font, title_at, card.title);
  write_cell_texts(screen, {&readings_heading, 1}, {0, 0});
  screen.set_colour(0);
}

void draw_schematic(platform::Screen& screen, const ProblemCardLayout& card) {
  screen.set_colour(card.schematic_colour);
  draw_pictures(screen, card.pictures, {0, 0});
  draw_wires(screen, card.wires, {0, 0});
  for (const PixelRect& dot : card.dots) screen.fill_ellipse(dot);
  screen.set_colour(0);
}

void write_labels(Drill& drill, const ProblemCardLayout& card) {
  platform::Screen& screen = drill.program.screen();
  screen.set_colour(card.labels_colour);
  write_cell_texts(screen, card.labels, {0, 0});
  for (const ValueAt& value : card.values) {
    drill.program.windows().show_whole(nominal(drill.state, value.value), whole_format, value.at.row,
                                       value.at.col);
  }
  screen.set_colour(0);
}

// Where the schematic stands with its names and values, left of the readings and above the list.
constexpr PixelRect schematic_picture{0, 60, 370, 215};

std::string schematic_words(const DrillState& s, FaultCircuit circuit) {
  auto ohms = [](std::int16_t r) { return std::to_string(r) + " ohms"; };
  const std::string values = ": R1 " + ohms(s.R1) + ", R2 " + ohms(s.R2) + ", R3 " + ohms(s.R3) +
                             ", R4 " + ohms(s.R4) + ".";
  const std::string source = "a source of " + std::to_string(s.E) + " volts";
  if (circuit == FaultCircuit::Series) return "Four resistors in series across " + source + values;
  return "R1 in series with R2 in parallel with R3 and R4 in series, across " + source + values;
}

}  // namespace

void draw_problem_card(Drill& drill, FaultCircuit circuit) {
  const ProblemCardLayout& card = circuit == FaultCircuit::Series ? series_card : series_parallel_card;
  platform::Screen& screen = drill.program.screen();
  if (card.cleared_first) screen.clear_cells(*card.cleared_first);
  show_card_window(drill, card.window);
  write_readings(drill, card.readings_colour);
  write_title(screen, card);
  draw_schematic(screen, card);
  write_labels(drill, card);
  screen.notes().describe(schematic_picture, schematic_words(drill.state, circuit));
}

}  // namespace dcdrill
