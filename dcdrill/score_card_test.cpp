// The status levels of the drills, tested after every item in their order.
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "dcdrill/drill_items.h"

namespace dcdrill {
namespace {

struct StatusCase {
  int right;
  int items;
  std::string_view status;  // empty: no status
};

// Scores as the score card computes them: right / items x 100.
constexpr StatusCase status_cases[] = {
    {4, 4, ""},         {5, 5, "BEGINNER"},          {4, 5, "BEGINNER"},
    {3, 5, ""},         {6, 9, ""},                  {9, 10, "NOVICE"},
    {9, 12, "NOVICE"},  {8, 12, ""},                 {15, 15, "ADVANCED NOVICE"},
    {14, 19, ""},       {18, 20, "CHAMPION"},        {17, 20, ""},
    {24, 24, "CHAMPION"}, {23, 25, "ADVANCED CHAMPION"}, {25, 25, "ADVANCED CHAMPION"},
    {22, 25, ""},       {30, 30, "GRAND CHAMPION"},  {29, 30, ""},
};

TEST(StatusLevels, AtMostOneLevelHoldsAndEachAtItsEdges) {
  for (const StatusCase& c : status_cases) {
    const double score = static_cast<double>(c.right) / c.items * 100;
    std::vector<std::string_view> held;
    for (const StatusLevel& level : status_levels()) {
      if (status_holds(level, score, static_cast<std::int16_t>(c.items))) held.push_back(level.name);
    }
    const std::vector<std::string_view> wanted =
        c.status.empty() ? std::vector<std::string_view>{} : std::vector<std::string_view>{c.status};
    EXPECT_EQ(held, wanted) << c.right << " right of " << c.items;
  }
}

}  // namespace
}  // namespace dcdrill
