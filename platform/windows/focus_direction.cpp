#include "platform/windows/focus_direction.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace platform {

namespace {

// A rectangle seen along the direction pressed: `near` and `far` edges and `centre` on that
// axis (growing the way the key points), the centre across it. Twice the pixel values, so that
// centres stay whole numbers.
struct Along {
  int near, far, centre, across;
};

Along along(PixelRect r, Direction direction) {
  switch (direction) {
    case Direction::Right: return {2 * r.x1, 2 * r.x2, r.x1 + r.x2, r.y1 + r.y2};
    case Direction::Left: return {-2 * r.x2, -2 * r.x1, -(r.x1 + r.x2), r.y1 + r.y2};
    case Direction::Down: return {2 * r.y1, 2 * r.y2, r.y1 + r.y2, r.x1 + r.x2};
    case Direction::Up: return {-2 * r.y2, -2 * r.y1, -(r.y1 + r.y2), r.x1 + r.x2};
  }
  return {};
}

}  // namespace

int nearest_in_direction(std::span<const std::optional<PixelRect>> rects, int from, Direction direction) {
  if (from < 0 || from >= static_cast<int>(rects.size()) || !rects[static_cast<std::size_t>(from)]) return -1;
  const Along start = along(*rects[static_cast<std::size_t>(from)], direction);
  int best = -1;
  long best_score = std::numeric_limits<long>::max();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (static_cast<int>(i) == from || !rects[i]) continue;
    const Along candidate = along(*rects[i], direction);
    if (candidate.near <= start.far) continue;  // not wholly that way (a wide blank above both columns)
    const long gap = candidate.near - start.far;
    const long score = gap + 2L * std::abs(candidate.across - start.across);
    if (score < best_score) {
      best_score = score;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace platform
