#include "calculator/face.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace calculator {

namespace {

using platform::CellBox;
using platform::CellPoint;
using platform::PixelPoint;
using platform::PixelRect;

struct Line {
  PixelPoint from;
  PixelPoint to;
};

// The slanted edges at the top-right and bottom-left corners.
constexpr std::array<Line, 2> slanted_edges{{{{275, 11}, {286, 25}}, {{4, 127}, {16, 138}}}};
constexpr PixelRect front_face{3, 10, 277, 130};
constexpr PixelRect depth{12, 19, 286, 139};  // the block's depth, 9 pixels right and down

constexpr PixelRect last_box{47, 15, 269, 24};
constexpr PixelRect dec_box{46, 31, 269, 40};
constexpr PixelRect sci_box{46, 47, 269, 56};
constexpr PixelRect dec_box_in_pass{46, 31, 268, 40};  // each pass clears the DEC. box to x 268

constexpr std::array<PixelRect, 3> label_boxes{{{6, 15, 41, 24}, {6, 31, 40, 40}, {6, 47, 40, 56}}};
constexpr CellBox label_text_box{2, 1, 7, 16};
// The three labels as one text: two line breaks (line feed, carriage return) between them put
// them on rows 2, 4 and 6.
constexpr std::string_view label_text = "LAST\n\r\n\rDEC.\n\r\n\rSCI.";

constexpr std::array<PixelRect, 3> display_frames{{{44, 13, 270, 25}, {43, 29, 270, 41}, {43, 45, 270, 57}}};
constexpr std::array<Line, 9> sunken_edges{{
    {{46, 14}, {46, 24}}, {{45, 14}, {45, 24}},
    {{45, 30}, {45, 40}}, {{44, 30}, {44, 40}},
    {{45, 46}, {45, 56}}, {{44, 46}, {44, 56}},
    {{46, 14}, {269, 14}}, {{45, 30}, {269, 30}}, {{45, 46}, {269, 46}},
}};
constexpr std::array<Line, 5> depth_outline{{
    {{277, 10}, {286, 19}}, {{277, 130}, {285, 138}}, {{3, 130}, {12, 139}},
    {{13, 139}, {285, 139}}, {{286, 19}, {286, 139}},
}};

constexpr int face_colour = 7;
constexpr int label_colour = 12;
constexpr int frame_colour = 1;
constexpr int edge_colour = 8;
// The display and label boxes are dark areas on the grey face, the coloured texts written in them.
constexpr int display_colour = 0;
constexpr int value_colour = 9;

constexpr int last_row = 2;
constexpr int dec_row = 4;
constexpr int sci_row = 6;
constexpr int value_end_col = 28;

// The frame's places turned into the screen's.
class FramePlace {
 public:
  explicit FramePlace(platform::Screen& screen) : m_origin(screen.frame_origin()) {}
  PixelPoint at(PixelPoint p) const {
    return {p.x + m_origin.col * platform::cell_size, p.y + m_origin.row * platform::cell_size};
  }
  PixelRect at(PixelRect r) const {
    const PixelPoint a = at(PixelPoint{r.x1, r.y1});
    const PixelPoint b = at(PixelPoint{r.x2, r.y2});
    return {a.x, a.y, b.x, b.y};
  }
  CellPoint at(CellPoint c) const { return {c.row + m_origin.row, c.col + m_origin.col}; }
  CellBox at(CellBox b) const {
    return {b.row1 + m_origin.row, b.col1 + m_origin.col, b.row2 + m_origin.row,
            b.col2 + m_origin.col};
  }

 private:
  CellPoint m_origin;
};

template <std::size_t N>
void draw_lines(platform::Screen& screen, const FramePlace& place, const std::array<Line, N>& lines) {
  for (const Line& line : lines) {
    screen.line(place.at(line.from), place.at(line.to), platform::LineStyle::Solid);
  }
}

// A text that ends at a column of a row, as the number display places a right-aligned text.
void write_ending_at(platform::Screen& screen, CellPoint end, std::string_view text) {
  if (text.empty()) return;
  const int first = end.col - static_cast<int>(text.size()) + 1;
  if (first < 0) text.remove_prefix(static_cast<std::size_t>(-first));
  screen.write_cell_text({end.row, first < 0 ? 0 : first}, text);
}

}  // namespace

void draw_face(platform::Screen& screen) {
  const FramePlace place(screen);
  screen.set_colour(face_colour);
  draw_lines(screen, place, slanted_edges);
  screen.fill_rect(place.at(front_face), face_colour);
  screen.fill_rect(place.at(depth), face_colour);

  for (PixelRect box : {last_box, dec_box, sci_box}) screen.fill_rect(place.at(box), display_colour);

  for (PixelRect box : label_boxes) screen.fill_rect(place.at(box), display_colour);
  screen.set_colour(label_colour);
  screen.write_cells(place.at(label_text_box), label_text);
  // What a screen reader calls the three lines, each read with its value.
  constexpr std::array<std::pair<int, std::string_view>, 3> line_names{
      {{last_row, "last entry"}, {dec_row, "decimal"}, {sci_row, "scientific"}}};
  for (const auto& [row, name] : line_names) {
    screen.notes().label(place.at(CellBox{row, 1, row, value_end_col}), std::string(name));
  }

  screen.set_colour(frame_colour);
  for (PixelRect box : display_frames) screen.frame(place.at(box));

  screen.set_colour(edge_colour);
  draw_lines(screen, place, sunken_edges);
  screen.frame(place.at(front_face));
  draw_lines(screen, place, depth_outline);
}

void draw_display(platform::Screen& screen, const DisplayLines& lines) {
  const FramePlace place(screen);
  for (PixelRect box : {last_box, dec_box_in_pass, sci_box}) {
    screen.fill_rect(place.at(box), display_colour);
  }
  if (!lines.range_message.empty()) {
    screen.set_colour(lines.range_colour);
    screen.write_cell_text(place.at(CellPoint{dec_row, lines.range_col}), lines.range_message);
  }
  screen.set_colour(value_colour);
  write_ending_at(screen, place.at(CellPoint{dec_row, value_end_col}), lines.dec);
  write_ending_at(screen, place.at(CellPoint{sci_row, value_end_col}), lines.sci);
  write_ending_at(screen, place.at(CellPoint{last_row, value_end_col}), lines.last);
  screen.set_colour(0);
}

}  // namespace calculator
