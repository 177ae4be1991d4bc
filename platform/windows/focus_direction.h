#pragma once
// Where a cursor key takes the focus: to the object nearest in the direction pressed, whatever
// the order of the window's list (Tab and Shift+Tab keep that order).
#include <optional>
#include <span>

#include "platform/screen/geometry.h"

namespace platform {

enum class Direction { Up, Down, Left, Right };

// The index of the rectangle nearest to rects[from] in `direction`, or -1 when none lies that
// way. Objects that take no focus are nullopt. A rectangle lies that way when it lies wholly
// beyond `from`'s edge on that side (so a blank as wide as two columns is above both, but to
// neither side of either). Nearest means the smallest gap along the direction plus twice the
// offset of the centres across it, so that a neighbour in the same row (or column) wins over a
// nearer one a row off; ties go to the first in the list.
int nearest_in_direction(std::span<const std::optional<PixelRect>> rects, int from, Direction direction);

}  // namespace platform
