#pragma once
// The picture store: the pictures of assets/pictures, compiled into the program's data.
// A picture is drawn with its top-left corner at the point given; its cells are transparent,
// drawn in the current colour, or drawn in a fixed palette colour (for coloured overlays).

#include <cstdint>
#include <string_view>

#include "assets/assets.h"

namespace platform {

struct Picture {
  std::string_view name;
  int width;
  int height;
  const std::int8_t* cells = nullptr;  // row by row, width * height values as cell() gives
  // The cells as runs to draw (assets::PictureData), for the pictures of the store; a picture
  // made without them is drawn cell by cell.
  const assets::PictureRun* runs = nullptr;
  const std::uint32_t* row_runs = nullptr;

  static constexpr int transparent = -1;
  static constexpr int current_colour = -2;

  // cell(x, y): -1 transparent, -2 drawn in the current colour, 0..15 fixed colour.
  // Outside the picture every cell is transparent.
  int cell(int x, int y) const;
};

const Picture* find_picture(std::string_view name);  // by name, nullptr if unknown

// The picture by name for a program that draws it: a missing picture is a broken build and stops
// the program with a message.
const Picture& picture_named(std::string_view name);

}  // namespace platform
