#pragma once
// The calculator's face: a light grey block drawn in perspective with the three display lines at
// the top, and the display pass that writes the lines. Positions are the calculator's frame's:
// pixels from its top-left corner, cells from its top row and left column.
#include "calculator/engine.h"
#include "platform/screen/screen.h"

namespace calculator {

// The block, the display and label boxes with their frames and edges, and the labels.
void draw_face(platform::Screen& screen);

// One display pass on the screen: the display boxes cleared, the range message or the DEC.
// line, the SCI. line and the LAST line, each ending at column 28.
void draw_display(platform::Screen& screen, const DisplayLines& lines);

}  // namespace calculator
