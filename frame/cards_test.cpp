/*
 * Shows the instruction, title and completion cards on a test program and checks the drawing
 * trace, the screen and the events left in the frame state. A card that opens a window needs its
 * button press or ESC queued before it is shown. Tests that loop over exercises build a new
 * TestProgram for each case, so that no trace or screen content carries over. Expected strings are
 * pieces of the trace's JSON lines, so field order and spacing count.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frame/program.h"
#include "frame/test_program.h"

namespace frame {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using test_support::escape;
using test_support::select;

// A complete trace line, matched exactly: the two blanks before "will" and the one at the end
// belong to the text.
constexpr std::string_view note_line =
    R"({"op":"cells","row":27,"col":55,"colour":1,"text":"Component values  will "})";

// Writes a word that can be found in the trace, which shows whether the card's draw function was
// called.
void draw_marker(Program& program) { program.screen().write_cell_text({3, 3}, "CARD"); }

// Exercise 6 has a null draw function and an empty name, which the card must accept. Numbers that
// are absent, such as 9, test the case of no entry.
constexpr InstructionCard cards[] = {
    {1, "FIRST EXERCISE  ", draw_marker, ComponentNote::Shown},
    {4, "NO NOTE ", draw_marker, ComponentNote::Hidden},
    {6, "", nullptr, ComponentNote::Hidden},
};

class Cards : public ::testing::Test, protected test_support::TestProgram {};

TEST_F(Cards, InstructionCardSetsTheNameDrawsTheNoteAndClearsTheScreen) {
  m_state.exercise_number = 1;
  queue({select("READY")});
  show_instruction_card(m_program, cards);
  EXPECT_EQ(m_state.exercise_name.view(), "FIRST EXERCISE  ");
  EXPECT_THAT(trace_text(), HasSubstr(R"("text":"CARD")"));
  EXPECT_THAT(trace_text(), HasSubstr(note_line));
  // READY is recorded as button 0 of the window "start".
  EXPECT_EQ(m_state.start_event, platform::EventRecord::button("start", 0));
  EXPECT_FALSE(m_screen.bracket_open());
  // A cleared cell holds 0, so a single character left over from the card or the note fails here.
  for (const auto& row : m_screen.text_grid().cells) {
    for (std::uint8_t cell : row) ASSERT_EQ(cell, 0);
  }
}

TEST_F(Cards, NoteRuleAndNumbersWithoutACard) {
  struct Case {
    std::int16_t exercise_number;
    std::string_view name;
    bool card, note;
  };
  // Exercise 9 has no entry, yet the note is expected with an empty name; 4 and 6 have entries
  // marked Hidden and must not show it.
  for (const Case& c : {Case{4, "NO NOTE ", true, false}, Case{6, "", false, false},
                        Case{9, "", false, true}}) {
    TestProgram run;
    run.m_state.exercise_number = c.exercise_number;
    run.queue({escape()});  // ESC ends the card like READY
    show_instruction_card(run.m_program, cards);
    std::string trace = run.trace_text();
    EXPECT_EQ(run.m_state.exercise_name.view(), c.name) << c.exercise_number;
    // Comparing the search result with a flag lets one line check both presence and absence.
    EXPECT_EQ(trace.find(R"("text":"CARD")") != std::string::npos, c.card) << c.exercise_number;
    EXPECT_EQ(trace.find(note_line) != std::string::npos, c.note) << c.exercise_number;
    // ESC leaves no button event, whereas READY in the test above leaves button 0.
    EXPECT_EQ(run.m_state.start_event, platform::EventRecord::none());
    EXPECT_THAT(trace, HasSubstr(R"({"op":"window","name":"start","row":38,"col":69})"));
  }
}

TEST_F(Cards, TitleCardLeavesTheBracketClosedAndTheStandardFont) {
  show_title_card(m_program);
  EXPECT_FALSE(m_screen.bracket_open());
  EXPECT_EQ(m_screen.colour(), 0);
  EXPECT_EQ(m_screen.write_mode(), platform::WriteMode::Replace);
  EXPECT_EQ(&m_screen.font(), &platform::standard_font());
  // The band: the first line in colour 12, the last in colour 2.
  EXPECT_EQ(m_screen.framebuffer().at(76, 321), 12);
  EXPECT_EQ(m_screen.framebuffer().at(76 + 176, 321), 2);
}

// In a window the band is seen being drawn, step by step in about a second; headless the
// steps take no time.
TEST_F(Cards, TitleCardShowsTheBandGrowingInSteps) {
  show_title_card(m_program);
  const std::vector<int>& paces = m_backend.paces;
  // Each entry is the delay in milliseconds asked for at one step. Both the number of steps and
  // their sum are checked, since one long wait would also reach the total.
  ASSERT_GE(paces.size(), 20u);
  int total = 0;
  for (int ms : paces) total += ms;
  EXPECT_GT(total, 800);
  EXPECT_LT(total, 1300);
  // The delays must stay out of the trace as pause operations.
  EXPECT_THAT(trace_text(), Not(HasSubstr(R"("op":"pause")")));
  // The finished card, texts and all, is what is shown last.
  EXPECT_EQ(m_backend.last_presented.pixels, m_screen.framebuffer().pixels);
}

TEST_F(Cards, DrillCompletionCardStandsWhereItsExercisePutsIt) {
  struct Case {
    std::int16_t exercise_number;
    std::string_view window, title;
  };
  for (const Case& c : {
           Case{1, R"("row":25,"col":55)", R"("x":329,"y":171)"},
           Case{2, R"("row":25,"col":55)", R"("x":329,"y":171)"},
           Case{3, R"("row":35,"col":21)", R"("x":57,"y":251)"},
           Case{4, R"("row":10,"col":25)", R"("x":89,"y":51)"},
           Case{5, R"("row":35,"col":21)", R"("x":57,"y":251)"},
           Case{6, R"("row":5,"col":28)", R"("x":113,"y":11)"},
       }) {
    TestProgram run;
    run.m_state.exercise_number = c.exercise_number;
    // Fills the power drill's answer area, so that its first cell is not 0 unless the card clears
    // it.
    run.m_screen.write_cells({14, 49, 21, 78}, "power drill answers");
    run.queue({select("READY")});
    show_drill_completion_card(run.m_program);
    std::string trace = run.trace_text();
    EXPECT_THAT(trace, HasSubstr(R"({"op":"window","name":"last",)" + std::string(c.window)))
        << c.exercise_number;
    EXPECT_THAT(trace, HasSubstr(R"({"op":"text","font":"Helv Bold 16",)" + std::string(c.title) +
                                 R"(,"colour":9,"text":"EXERCISE COMPLETE"})"))
        << c.exercise_number;
    // Depth 0 means that the box saved under the card has been given back.
    EXPECT_EQ(run.m_screen.save_depth(), 0u);
    // Only the power drill clears its answer area before the card.
    bool cleared = run.m_screen.text_grid().cells[14][49] == 0;
    EXPECT_EQ(cleared, c.exercise_number == 2) << c.exercise_number;
  }
  // Exercise 7 has no place in the table, so the call must return without waiting for input.
  TestProgram other;
  other.m_state.exercise_number = 7;
  show_drill_completion_card(other.m_program);  // no card, no window: nothing is queued
  EXPECT_THAT(other.trace_text(), Not(HasSubstr("last")));
}

TEST_F(Cards, SolveCompletionCardRestoresTheScreen) {
  // Row 38, columns 44 to 60, lies inside the box the card saves (rows 35 to 41, columns 42 to
  // 78). The card therefore draws over this text, and the comparison below proves that it comes
  // back.
  m_screen.write_cells({38, 44, 38, 60}, "graded answers");
  platform::Framebuffer before = m_screen.framebuffer();
  queue({escape()});
  show_solve_completion_card(m_program);
  EXPECT_TRUE(m_screen.framebuffer().pixels == before.pixels);
  EXPECT_THAT(trace_text(), HasSubstr(R"({"op":"window","name":"last","row":39,"col":58})"));
  EXPECT_THAT(trace_text(), HasSubstr(R"("x":344,"y":283,"colour":9,"text":"EXERCISE COMPLETE")"));
  // The text box starts at row 37 and the first line ends with a carriage return, which puts the
  // second line on row 38.
  EXPECT_THAT(trace_text(), HasSubstr(R"({"op":"cells","row":38,"col":43,"colour":9,"text":"RECORDING AND CERTIFICATE PRINTING."})"));
  EXPECT_EQ(m_state.last_event, platform::EventRecord::none());
}

}  // namespace
}  // namespace frame
