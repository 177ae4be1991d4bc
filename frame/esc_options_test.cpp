/*
 * Drives the options card with queued input and checks what each choice leaves behind: the stored
 * event, the result, the restored screen, the trace and the record. Input has to be queued before
 * the card runs, which run_card sees to. Continue, ESC, both calculator outcomes and QUIT are
 * covered.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frame/program.h"
#include "frame/test_program.h"

namespace frame {
namespace {

using ::testing::HasSubstr;

using test_support::escape;
using test_support::select;

class EscOptions : public ::testing::Test, protected test_support::TestProgram {
 protected:
  // Runs the options card with the given inputs; counts the clears of the button area.
  void run_card(std::vector<platform::InputEvent> inputs, Launcher launcher = Launcher::Solve) {
    queue(std::move(inputs));
    show_esc_options(m_program, m_result, launcher, [this] { ++m_clears; });
  }
  platform::EventRecord button(int index) const {
    return platform::EventRecord::button("yes or no", index);
  }

  // Any value but 333 would do: it shows that ESC leaves the result alone and QUIT changes it.
  double m_result = 55;
  int m_clears = 0;
};

TEST_F(EscOptions, ContinueAndEscReturnWithTheScreenRestored) {
  // Row 5, columns 40 to 60 lie inside the card's box (rows 1 to 13, columns 31 to 76), so the
  // pixels match afterwards only if the card put them back.
  m_screen.write_cells({5, 40, 5, 60}, "answer card text");
  platform::Framebuffer before = m_screen.framebuffer();
  run_card({select("CONTINUE")});
  EXPECT_EQ(m_state.option_event, button(1));
  EXPECT_EQ(m_screen.save_depth(), 0u);
  EXPECT_TRUE(m_screen.framebuffer().pixels == before.pixels);
  EXPECT_EQ(m_clears, 1);
  EXPECT_THAT(trace_text(), HasSubstr(R"({"op":"window","name":"yes or no","row":9,"col":36})"));
  EXPECT_THAT(trace_text(), HasSubstr(R"("font":"Helv Normal 16","x":336,"y":21)"));

  run_card({escape()});
  // The state still held the first card's button(1), so ESC has to overwrite it.
  EXPECT_EQ(m_state.option_event, platform::EventRecord::none());
  EXPECT_EQ(m_result, 55);
  EXPECT_FALSE(m_program.record_written());
}

TEST_F(EscOptions, CalculatorFindsNoCalculatorAndContinues) {
  m_programs.set_program_folder(std::filesystem::temp_directory_path() / "no calculator here");
  run_card({select("CALCULATOR")});
  EXPECT_EQ(m_state.option_event, button(1));
  // One clear comes before the card and a second before the calculator is looked for.
  EXPECT_EQ(m_clears, 2);
  EXPECT_EQ(m_screen.save_depth(), 0u);
  EXPECT_EQ(m_screen.frame_origin(), (platform::CellPoint{0, 0}));
  EXPECT_EQ(m_screen.fetch_hand_over().program_name, "ZUMEX2");
  EXPECT_THAT(trace_text(), HasSubstr(R"({"op":"run","name":"ZUMEX2","found":false,"place":"ZUMEX2.BBX")"));
  EXPECT_THAT(trace_text(),
              HasSubstr(R"({"op":"run","name":"ZUMEX2","found":false,"place":"SYSTEM/BLACKBOX/ZUMEX2.BBX")"));
  EXPECT_EQ(m_screen.colour(), 0);
}

TEST_F(EscOptions, CalculatorDrawsInsideItsFrame) {
  platform::CellPoint origin{};
  m_programs.register_program("ZUMEX2.BBX", [&](platform::Screen& screen, platform::WindowService&) {
    origin = screen.frame_origin();
    return platform::ProgramEnd{};
  });
  run_card({select("calculator")}, Launcher::Drill);
  EXPECT_EQ(origin, (platform::CellPoint{23, 41}));
  EXPECT_EQ(m_screen.save_depth(), 0u);
}

TEST_F(EscOptions, QuitWritesTheAbandonMarkerAndEndsTheRun) {
  m_state.exercise_name = "OHMS LAW               ";
  m_state.write_position = 16;
  EXPECT_THROW(run_card({select("QUIT")}), QuitExercise);
  EXPECT_EQ(m_result, 333);
  EXPECT_TRUE(m_program.record_written());
  EXPECT_EQ(m_program.record_failure(), "");
  std::ifstream in(m_block, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  // The literal is split after \x0D because E and 3 are hex digits and would be read as part of
  // the escape. Sixteen zero bytes precede the record, as write_position is 16, and no elapsed
  // time was computed, so its text is empty.
  EXPECT_EQ(bytes, std::string(16, '\0') +
                       "OHMS LAW               \x0A\x0D" "ELAPSED TIME = \x0A\x0D" "333.0\x0A\x0D"
                       "printout\x0A\x0D");
}

}  // namespace
}  // namespace frame
