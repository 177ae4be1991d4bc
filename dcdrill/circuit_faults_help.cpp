// The CIRCUIT FAULTS help: a HELP popup with a menu of three cards (SHORTS, OPENS, LOW
// VOLTAGE), each a popup of its own with a text, a small series circuit and its meter readings.
// It changes no score and no problem; FINISHED closes it and the answer entry goes on. The help
// draws in the colour the exercise left selected, except the SHORTS card (below).
#include <span>
#include <string>

#include "dcdrill/troubleshooting.h"
#include "dcdrill/troubleshooting_pictures.h"

namespace dcdrill {
namespace {

using platform::CellBox;
using platform::CellPoint;
using platform::PixelPoint;
using platform::PixelRect;

// Inside a popup, cells and pixels are measured from the popup's top-left cell.
CellPoint cell_origin(const CellBox& box) { return {box.row1, box.col1}; }
PixelPoint pixel_origin(const CellBox& box) {
  return {box.col1 * platform::cell_size, box.row1 * platform::cell_size};
}

// The box starts in the top row, so that it covers the problem card's title whole: from row 1 it
// left a sliver of the title's capitals against its own title.
constexpr CellBox help_box{0, 14, 25, 44};
constexpr CellText help_text{{2, 1, 24, 29}, "\r Choose the kind of help \ryou need. "};

constexpr std::string_view menu_name = "first window";
enum MenuButton { FindShorts = 0, FindOpens = 1, LowVoltage = 2, Finished = 3 };

platform::Window first_window() {
  platform::Window window{std::string(menu_name), 19, 24, {}};
  window.objects.push_back(platform::text_button("FIND SHORTS", "FIND SHORTS", 8, 11, 2, 13));
  window.objects.push_back(platform::text_button("FIND OPENS", "FIND OPENS", 11, 11, 2, 13));
  window.objects.push_back(platform::text_button("LOW VOLTAGE", "LOW VOLTAGE", 14, 11, 2, 13));
  window.objects.push_back(platform::text_button("FINISHED", " FINISHED", 17, 11, 2, 13));
  return window;
}

platform::EventRecord menu_button(MenuButton button) {
  return platform::EventRecord::button(std::string(menu_name), button);
}

// The example circuit of every card: the source, R1 and R2 in one loop.
constexpr PictureAt example_pictures[] = {
    {"help_source", {51, 177}}, {"help_resistor", {119, 155}}, {"help_resistor", {202, 155}}};
constexpr Wire example_wires[] = {
    {{70, 177}, {70, 164}},   {{70, 208}, {70, 224}},   {{70, 164}, {122, 164}}, {{170, 164}, {218, 164}},
    {{253, 164}, {289, 164}}, {{70, 224}, {289, 224}}, {{289, 164}, {289, 224}},
};

// The SHORTS card's wire across R2, in its own colour.
constexpr int short_wire_colour = 4;
constexpr Wire short_wire[] = {{{193, 164}, {193, 153}}, {{262, 164}, {262, 153}}, {{193, 153}, {262, 153}}};
constexpr PixelRect short_wire_dots[] = {{190, 162, 195, 165}, {259, 162, 264, 165}};

enum class Mark { None, WireAcrossR2, GapInR2 };
constexpr CellBox gap_in_R2{20, 28, 20, 29};

struct HelpCard {
  CellBox box;
  std::span<const CellText> before_circuit;
  Mark mark;
  std::span<const CellText> after_circuit;
  CellPoint continue_at;
};

constexpr CellText shorts_texts[] = {
    {{2, 1, 38, 51},
     "                       SHORTS\r"
     "\r"
     "    \"Shorted\" components behave as if a wire were \r"
     "connected  across  the part.  The resistance of a \r"
     "shorted  part is always  0 \xEA.  Current  can  flow \r"
     "freely through a shorted part. The voltage across \r"
     "a shorted component is always 0 V. That is:\r"
     "\r"
     "       E = I x R = I x 0 = 0 V\r"
     "\r"
     "      Look at the effect of the shorted R2 in the \r"
     "simple circuit below. The total resistance of the \r"
     "circuit is 40 \xEA in the simple series circuit. The \r"
     "current  through  R2  is 2 amps while the voltage \r"
     "across R2  is  0 V.  The  circuit  behaves  as if \r"
     "resistor  R1   were  the  only  resistor  in  the \r"
     "circuit."},
    {{21, 1, 26, 6}, "\r\r80 V"},
    {{21, 13, 24, 32}, "\r   R1         R2\r\r  40 \xEA        57 \xEA"},
    {{18, 37, 28, 51},
     "\r\r\r RT  = 40 \xEA\r It  = 2 AMPs\r ER1 = 80 V\r ER2 =  0 V\r IR1 = 2 AMPs\r IR2 = 2 AMPs"},
    {{29, 1, 38, 51},
     "\r Shorted components in parallel with \"good\" parts \r"
     "causes  the current through the good part to be 0 \r"
     "amps.  The  voltage  across the  \"good\" part will \r"
     "become 0 V. ( Parallel components always have the \r"
     "same voltage drop.) "},
};

constexpr CellText opens_intro[] = {
    {{2, 1, 18, 49},
     "\r"
     "                       OPENS\r"
     "\r"
     "      An open component has  \xEC \xEA of resistance. \r"
     "Current  flow  will be  0 amps  through an open \r"
     "resistor no  matter what  voltage  is  applied. \r"
     "Open circuits are a common  fault in components \r"
     "and wiring. Open  components are identified  by \r"
     "measurements  indicating   voltage   across the \r"
     "component with  0 amps  of current  through the \r"
     "part. Any component in series with an open part \r"
     "will also have zero current flow. Additionally, \r"
     "the series  part will have zero  voltage  drop. \r"
     "Examine the circuit below."},
};
constexpr CellText opens_texts[] = {
    {{21, 1, 26, 6}, "\r\r80 V"},
    {{22, 13, 26, 34}, "   R1          R2\r   40 \xEA        57 \xEA\r             (open)"},
    {{16, 37, 30, 49},
     "\r\r\r\r\rRT  = \xEC  \xEA\rIt  = 0  A\rIR1 = 0  A\rIR2 = 0  A\rER1 = 0  V\rER2 = 80 V"},
    {{29, 1, 37, 49},
     "\r    An open component in parallel with a \"good\" \r"
     "part will have no effect on the behavior of the \r"
     "\"good\" part. "},
};

constexpr CellText low_voltage_intro[] = {
    {{2, 1, 19, 56},
     "                       LOW VOLTAGE\r"
     "\r"
     "    A battery or other DC source may deliver less than \r"
     "the required  voltage to a circuit.  The  fault can be \r"
     "determined directly by measuring the source voltage or \r"
     "indirectly using Kirchhoff's law. The simple series DC \r"
     "circuit  below  illustrates the indirect  method. This \r"
     "technique  must be used to find  \"low voltage\"  in the \r"
     "problems  presented in this lesson.  The circuit has a \r"
     "source rated to be 80 volts. The currents and voltages \r"
     "for the resistors are measured for the results below."},
};
constexpr CellText low_voltage_texts[] = {
    {{21, 1, 25, 6}, "\r\r80 V"},
    {{21, 12, 26, 34}, "\r     R1         R2\r\r    10 \xEA       30 \xEA"},
    {{18, 37, 34, 56},
     "  METER READINGS\r\r    IR1 = 1.5 A\r    IR2 = 1.5 A\r    ER1 = 15 volts\r    ER2 = 45 volts"},
    {{29, 2, 37, 55},
     "\r As you notice by the meter readings, the sum of the \r"
     "voltage drops is 60 volts. Thus, the battery voltage \r"
     "is  20  volts  less  than  its  rated  value.   This \r"
     "indicates a low voltage fault."},
};

// PRESS ENTER stands under each card's last text.
constexpr HelpCard shorts_card{{3, 26, 42, 78}, {}, Mark::WireAcrossR2, shorts_texts, {36, 20}};
constexpr HelpCard opens_card{{0, 28, 41, 78}, opens_intro, Mark::GapInR2, opens_texts, {35, 19}};
// The LOW VOLTAGE card starts in the top row like the OPENS card: from row 2 its title stood
// against the end of the HELP box's right frame above it.
constexpr HelpCard low_voltage_card{{0, 21, 40, 78}, low_voltage_intro, Mark::None, low_voltage_texts, {36, 22}};

void draw_mark(platform::Screen& screen, Mark mark, const CellBox& box) {
  switch (mark) {
    case Mark::None:
      break;
    case Mark::WireAcrossR2: {
      screen.set_colour(short_wire_colour);
      draw_wires(screen, short_wire, pixel_origin(box));
      const PixelPoint o = pixel_origin(box);
      for (const PixelRect& dot : short_wire_dots) {
        screen.fill_ellipse({dot.x1 + o.x, dot.y1 + o.y, dot.x2 + o.x, dot.y2 + o.y});
      }
      // Everything after the wire is black, and black stays selected when the card closes.
      screen.set_colour(0);
      break;
    }
    case Mark::GapInR2: {
      const CellPoint o = cell_origin(box);
      screen.clear_cells({gap_in_R2.row1 + o.row, gap_in_R2.col1 + o.col, gap_in_R2.row2 + o.row,
                          gap_in_R2.col2 + o.col});
      break;
    }
  }
}

// A card: its popup, texts and circuit; PRESS ENTER (or ESC) closes it.
void show_card(Drill& drill, const HelpCard& card) {
  platform::Screen& screen = drill.program.screen();
  platform::Popup popup(screen, card.box, " CIRCUIT FAULTS ");
  write_cell_texts(screen, card.before_circuit, cell_origin(card.box));
  draw_pictures(screen, example_pictures, pixel_origin(card.box));
  draw_wires(screen, example_wires, pixel_origin(card.box));
  draw_mark(screen, card.mark, card.box);
  write_cell_texts(screen, card.after_circuit, cell_origin(card.box));
  platform::Window window = continue_window();
  drill.state.answer_event = drill.program.windows().run_window(window, card.box.row1 + card.continue_at.row,
                                                                card.box.col1 + card.continue_at.col);
}

}  // namespace

void run_circuit_faults_help(Drill& drill) {
  DrillState& s = drill.state;
  platform::Screen& screen = drill.program.screen();
  {
    platform::Popup popup(screen, help_box, " HELP ");
    write_cell_texts(screen, {&help_text, 1}, cell_origin(help_box));
    platform::Window menu = first_window();
    while (s.help_event != menu_button(Finished)) {
      s.help_event = drill.program.windows().run_window(menu, help_box.row1, help_box.col1);
      if (s.help_event == menu_button(FindShorts)) show_card(drill, shorts_card);
      if (s.help_event == menu_button(FindOpens)) show_card(drill, opens_card);
      if (s.help_event == menu_button(LowVoltage)) show_card(drill, low_voltage_card);
    }
    // The next visit shows the menu again.
    s.help_event = menu_button(FindShorts);
  }
  s.answer_event = answer_not_ready();
}

}  // namespace dcdrill
