// The ESC check after every answer window: the options only when one of the three event
// records is "none", and the calculator's blanking of the button corner only for the exercises
// above the two drills.
#include <gtest/gtest.h>

#include "dcdrill/drill_program.h"
#include "frame/test_program.h"

namespace dcdrill {
namespace {

using frame::test_support::select;

class EscCheck : public ::testing::Test, protected frame::test_support::TestProgram {
 protected:
  Drill drill() { return Drill{m_program, m_drill}; }
  DrillState m_drill;
};

// With no input queued, a shown options card would end the test with ScriptEnded.
TEST_F(EscCheck, ReturnsAtOnceUnlessAnEventIsNone) {
  reset_events(m_drill);
  Drill d = drill();
  EXPECT_NO_THROW(esc_check(d));
  m_drill.item_event = platform::EventRecord::key();
  EXPECT_NO_THROW(esc_check(d));
  EXPECT_EQ(trace_text().find("yes or no"), std::string::npos);
}

TEST_F(EscCheck, AnyOfTheThreeRecordsOpensTheOptions) {
  for (platform::EventRecord DrillState::*record :
       {&DrillState::item_event, &DrillState::answer_event, &DrillState::fuse_event}) {
    reset_events(m_drill);
    m_drill.*record = platform::EventRecord::none();
    queue({select("CONTINUE")});
    Drill d = drill();
    esc_check(d);
    EXPECT_TRUE(m_backend.inputs.empty());
  }
}

// The calculator covers the troubleshooting cards' buttons in the corner (418, 289) to
// (634, 345), so it blanks them first; the drills have no buttons there.
TEST_F(EscCheck, CalculatorBlanksTheButtonCornerAboveTheDrills) {
  for (std::int16_t exercise : {1, 2, 3, 5}) {
    m_state.exercise_number = exercise;
    m_screen.fill_rect({418, 289, 634, 345}, 4);
    reset_events(m_drill);
    m_drill.item_event = platform::EventRecord::none();
    queue({select("CALCULATOR")});
    Drill d = drill();
    esc_check(d);
    const std::uint8_t corner = m_screen.framebuffer().at(520, 320);
    EXPECT_EQ(corner, exercise > 2 ? platform::background_colour : 4) << "exercise " << exercise;
  }
}

}  // namespace
}  // namespace dcdrill
