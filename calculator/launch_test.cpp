// The calculator linked in, started by the frame's launch as each program starts it: where it
// stands, what it leaves behind. dcdrill runs no exercise yet, so its placement is tested here
// rather than from a dcdrill run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calculator/calculator.h"
#include "frame/program.h"
#include "frame/test_program.h"

namespace calculator {
namespace {

using ::testing::HasSubstr;
using frame::test_support::select;

struct Placement {
  frame::Launcher launcher;
  std::int16_t exercise_number;
  std::string_view keys_window;  // the trace line of the key set's window
  std::string_view label;        // where the LAST label is written
  bool blanks_drill_buttons;
};

class Launch : public ::testing::TestWithParam<Placement>,
               protected frame::test_support::TestProgram {
 protected:
  Launch() { link_in(m_programs); }
};

TEST_P(Launch, StandsAtTheProgramsPlaceAndLeavesTheScreenAsBefore) {
  const Placement& p = GetParam();
  m_state.exercise_number = p.exercise_number;
  m_screen.fill_rect({0, 0, 639, 349}, 3);
  m_screen.write_cell_text({30, 50}, "an answer");
  platform::Framebuffer expected = m_screen.framebuffer();
  if (p.blanks_drill_buttons) {
    for (int y = 289; y < 289 + 57; ++y) {
      for (int x = 418; x < 418 + 217; ++x) expected.set(x, y, platform::background_colour);
    }
  }
  queue({select("1"), select("+"), select("OFF")});
  frame::launch_calculator(m_program, p.launcher);

  EXPECT_THAT(trace_text(), HasSubstr(p.keys_window));
  EXPECT_THAT(trace_text(), HasSubstr(p.label));
  EXPECT_THAT(trace_text(), HasSubstr(R"({"op":"end","name":"ZUMEX2","code":0,"handed_back":[0,2]})"));
  EXPECT_TRUE(m_screen.framebuffer().pixels == expected.pixels);
  EXPECT_EQ(m_screen.save_depth(), 0u);
  EXPECT_EQ(m_screen.frame_origin(), (platform::CellPoint{0, 0}));
  EXPECT_FALSE(m_screen.bracket_open());
  EXPECT_EQ(m_screen.colour(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    BothPrograms, Launch,
    ::testing::Values(
        Placement{frame::Launcher::Solve, 1, R"({"op":"window","name":"CALC BUTTONS","row":26,"col":5})",
                  R"({"op":"cells","row":22,"col":5,"colour":12,"text":"LAST"})", false},
        Placement{frame::Launcher::Drill, 1, R"({"op":"window","name":"CALC BUTTONS","row":29,"col":42})",
                  R"({"op":"cells","row":25,"col":42,"colour":12,"text":"LAST"})", false},
        Placement{frame::Launcher::Drill, 3, R"({"op":"window","name":"CALC BUTTONS","row":29,"col":42})",
                  R"({"op":"cells","row":25,"col":42,"colour":12,"text":"LAST"})", true}));

// The face and its keys stay inside the face area: with the frame at row 20, column 4 nothing is
// drawn outside frame rows 0 to 17 and columns 0 to 35, and the face reaches pixel 286 by 139.
class Face : public ::testing::Test, protected frame::test_support::TestProgram {};

TEST_F(Face, StaysInsideFrameRowsZeroToSeventeenAndColumnsZeroToThirtyFive) {
  m_screen.push_frame({20, 4, 22, 7});
  queue({select("OFF")});
  run_calculator(m_screen, m_windows);
  m_screen.pop_frame();
  int right = 0, bottom = 0;
  for (int y = 0; y < platform::screen_height; ++y) {
    for (int x = 0; x < platform::screen_width; ++x) {
      if (m_screen.framebuffer().at(x, y) == platform::background_colour) continue;
      EXPECT_TRUE(x >= 32 && x < 32 + 36 * 8 && y >= 160 && y < 160 + 18 * 8) << x << "," << y;
      right = std::max(right, x - 32);
      bottom = std::max(bottom, y - 160);
    }
  }
  EXPECT_EQ(right, 286);
  EXPECT_EQ(bottom, 139);
  // The values end at column 28 of the frame: the 0 of the DEC. line and the entry's place.
  EXPECT_EQ(m_screen.text_grid().cells[24][32], '0');
  EXPECT_EQ(m_screen.text_grid().cells[24][33], 0);
  EXPECT_THAT(trace_text(), HasSubstr(R"({"op":"cells","row":26,"col":26,"colour":9,"text":"0.E+000"})"));
}

}  // namespace
}  // namespace calculator
