// The status levels of the drills, tested after every item in their order.
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dcdrill/drill_items.h"
#include "frame/test_program.h"

namespace dcdrill {
namespace {

// Checks the status table against right/item counts, then runs the whole score card once on a test
// program. The first test turns each case into a percentage and collects the levels that hold for
// it. The second queues the button press, draws the card, and reads the result back from the
// drawing trace and the record file.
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
    // The cast comes before the division: as whole numbers 4 / 5 would give 0, not 80.
    const double score = static_cast<double>(c.right) / c.items * 100;
    std::vector<std::string_view> held;
    for (const StatusLevel& level : status_levels()) {
      if (status_holds(level, score, static_cast<std::int16_t>(c.items))) held.push_back(level.name);
    }
    const std::vector<std::string_view> wanted =
        c.status.empty() ? std::vector<std::string_view>{} : std::vector<std::string_view>{c.status};
    // Comparing whole lists also catches two levels holding at once. 24 of 24 is still CHAMPION,
    // since its range ends before item 25.
    EXPECT_EQ(held, wanted) << c.right << " right of " << c.items;
  }
}

class ScoreCard : public ::testing::Test, protected frame::test_support::TestProgram {};

// 2 right of 3: the card shows the score cut to 66, the record carries it with one decimal.
TEST_F(ScoreCard, ScoreIsCutOnTheCardAndHasOneDecimalInTheRecord) {
  DrillState drill_state;
  drill_state.number_right = 2;
  drill_state.number_wrong = 1;
  drill_state.item_count = 3;
  Drill drill{m_program, drill_state};
  queue({frame::test_support::select("CONTINUE")});
  // show_score_card sets no colour before its numbers, so they appear in this one.
  m_screen.set_colour(1);
  show_score_card(drill);
  using ::testing::HasSubstr;
  EXPECT_THAT(trace_text(), HasSubstr(R"("font":"Helv Narrow 18","x":598,"y":5,"colour":1,"text":"2")"));
  EXPECT_THAT(trace_text(), HasSubstr(R"("font":"Helv Narrow 18","x":599,"y":18,"colour":1,"text":"1")"));
  EXPECT_THAT(trace_text(), HasSubstr(R"("font":"Helv Narrow 18","x":599,"y":31,"colour":1,"text":"66")"));
  EXPECT_THAT(trace_text(), HasSubstr(R"({"op":"window","name":"go ahead","row":6,"col":9})"));
  // The button's corner is at row 6 + 31, column 9 + 60; its text stands one cell further in.
  EXPECT_THAT(trace_text(), HasSubstr(R"({"op":"cells","row":38,"col":70,"colour":0,"text":"CONTINUE"})"));
  EXPECT_EQ(m_screen.colour(), 0);

  // Needs the score_percent that show_score_card has just computed, 66.67.
  frame::write_result_record(m_program, drill_state.score_percent);
  std::ifstream block(m_block, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(block)), std::istreambuf_iterator<char>());
  // The literal is split because \x0D would otherwise take the digits 66 into its escape. Rounding
  // would give 66.7.
  EXPECT_THAT(bytes, HasSubstr("\x0A\x0D" "66.6\x0A\x0D" "printout"));
}

}  // namespace
}  // namespace dcdrill
