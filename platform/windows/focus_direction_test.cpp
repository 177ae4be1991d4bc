#include "platform/windows/focus_direction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// A keypad in cells (3 x 2 keys, "0" two keys wide) listed column by column, as the calculator
// lists its keys, a key that takes no focus, a lone key far to the right one row down, and a
// blank as wide as all of them above.
//   [name            ]
//   7 8 9       X
//   4 5 6
//   0   .
struct Key {
  std::string label;
  int col, row, cols;
};
const std::vector<Key> keys{{"7", 0, 0, 3}, {"4", 0, 2, 3}, {"8", 3, 0, 3}, {"5", 3, 2, 3},
                            {"9", 6, 0, 3}, {"6", 6, 2, 3}, {"0", 0, 4, 5}, {".", 6, 4, 3},
                            {"off", 9, 2, 3}, {"X", 30, 1, 3},  {"name", 0, -3, 36}};

std::vector<std::optional<PixelRect>> rects() {
  std::vector<std::optional<PixelRect>> out;
  for (const Key& k : keys) {
    if (k.label == "off") {
      out.push_back(std::nullopt);
      continue;
    }
    out.push_back(PixelRect{k.col * 8, k.row * 8, (k.col + k.cols) * 8 - 1, (k.row + 2) * 8 - 1});
  }
  return out;
}

int index_of(const std::string& label) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].label == label) return static_cast<int>(i);
  }
  return -1;
}

TEST(NearestInDirection, MovesAcrossTheLayoutNotThroughTheList) {
  struct Move {
    std::string from;
    Direction direction;
    std::string to;  // empty: nothing lies that way
  };
  const Move moves[] = {
      {"5", Direction::Right, "6"}, {"5", Direction::Left, "4"}, {"5", Direction::Up, "8"},
      {"5", Direction::Down, "0"},  {"7", Direction::Right, "8"}, {"6", Direction::Right, "X"},
      {"0", Direction::Right, "."}, {".", Direction::Left, "0"},  {".", Direction::Up, "6"},
      {"0", Direction::Up, "4"},    {"8", Direction::Down, "5"},  {"7", Direction::Left, ""},
      {"X", Direction::Left, "9"},  {"0", Direction::Down, ""},   {"X", Direction::Right, ""},
      {"7", Direction::Up, "name"}, {"X", Direction::Up, "name"}, {"name", Direction::Down, "9"},
      {"name", Direction::Left, ""}, {"9", Direction::Right, "X"},
  };
  const auto layout = rects();
  for (const Move& m : moves) {
    const int got = nearest_in_direction(layout, index_of(m.from), m.direction);
    EXPECT_EQ(got < 0 ? std::string() : keys[static_cast<std::size_t>(got)].label, m.to)
        << "from " << m.from << " direction " << static_cast<int>(m.direction);
  }
}

TEST(NearestInDirection, NothingFromAnObjectWithoutFocus) {
  EXPECT_EQ(nearest_in_direction(rects(), index_of("off"), Direction::Left), -1);
  EXPECT_EQ(nearest_in_direction(rects(), -1, Direction::Left), -1);
}

}  // namespace
}  // namespace platform
