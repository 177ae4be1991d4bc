#pragma once
// What dcdrill's cards (the fuse exercise, the troubleshooting cards and the circuit-fault help)
// share for drawing: pictures of the store by name, wires, and texts written in cell boxes or
// line by line at a pixel point.
#include <span>
#include <string_view>

#include "platform/screen/screen.h"

namespace dcdrill {

// The picture of the store by name; a missing picture is a broken build and stops the program.
using platform::picture_named;

struct Wire {
  platform::PixelPoint from;
  platform::PixelPoint to;
};

struct PictureAt {
  std::string_view name;
  platform::PixelPoint at;
};

// A text written into a box of text cells; a carriage return starts the next row.
struct CellText {
  platform::CellBox box;
  std::string_view text;
};

// Wires and pictures, moved by an offset (the top-left pixel of a popup, or (0, 0)).
void draw_wires(platform::Screen& screen, std::span<const Wire> wires, platform::PixelPoint offset);
void draw_pictures(platform::Screen& screen, std::span<const PictureAt> pictures,
                   platform::PixelPoint offset);
// Cell texts moved by an offset in cells.
void write_cell_texts(platform::Screen& screen, std::span<const CellText> texts,
                      platform::CellPoint offset);

// A text of several lines (separated by carriage returns) at a pixel point in a named font, each
// line one line box below the one before.
void write_lines(platform::Screen& screen, std::string_view font, platform::PixelPoint at,
                 std::string_view text);

}  // namespace dcdrill
