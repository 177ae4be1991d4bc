#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frame/program.h"

namespace frame {
namespace {

using ::testing::HasSubstr;

// A screen that is present and takes its input from a queue.
class QueuedInput final : public platform::Backend {
 public:
  std::deque<platform::InputEvent> inputs;

  bool screen_present() const override { return true; }
  void present(const platform::Framebuffer&) override {}
  platform::InputEvent wait_input(const platform::WaitContext& context) override {
    if (inputs.empty()) throw platform::ScriptEnded(std::string(context.window_name));
    platform::InputEvent next = inputs.front();
    inputs.pop_front();
    return next;
  }
  void tone(int, int) override {}
  void pause(int) override {}
  platform::TimeOfDay time_of_day() override { return {10, 0, 0}; }
  std::uint32_t ticks() override { return 1; }
};

platform::InputEvent select(std::string label) {
  platform::InputEvent event;
  event.kind = platform::InputKind::SelectButton;
  event.label = std::move(label);
  return event;
}

platform::InputEvent escape() {
  platform::InputEvent event;
  event.kind = platform::InputKind::Key;
  event.key = platform::Key::Esc;
  return event;
}

class EscOptions : public ::testing::Test {
 protected:
  EscOptions()
      : m_screen(m_backend, m_trace), m_windows(m_screen), m_random([] { return 1u; }),
        m_program(m_screen, m_windows, m_random, m_trace, m_state, {m_block.string()}) {
    m_screen.setup_screen(0, 0xFFFF, 0);
    m_screen.setup_mode(0);
    m_windows.install_button_style(0, 14, 4, 0, 12);
  }
  ~EscOptions() override { std::filesystem::remove(m_block); }

  // Runs the options card with the given inputs; counts the clears of the button area.
  void run_card(std::vector<platform::InputEvent> inputs, Launcher launcher = Launcher::Solve) {
    m_backend.inputs.assign(inputs.begin(), inputs.end());
    show_esc_options(m_program, m_result, launcher, [this] { ++m_clears; });
  }
  platform::EventRecord button(int index) const {
    return platform::EventRecord::button("yes or no", index);
  }

  std::filesystem::path m_block =
      std::filesystem::temp_directory_path() / ("esc_options_test_" + std::to_string(::getpid()));
  QueuedInput m_backend;
  std::ostringstream m_trace_text;
  platform::Trace m_trace{&m_trace_text};
  platform::Screen m_screen;
  platform::WindowService m_windows;
  convert::RandomIntegers m_random;
  FrameState m_state;
  Program m_program;
  double m_result = 55;
  int m_clears = 0;
};

TEST_F(EscOptions, ContinueAndEscReturnWithTheScreenRestored) {
  m_screen.write_cells({5, 40, 5, 60}, "answer card text");
  platform::Framebuffer before = m_screen.framebuffer();
  run_card({select("CONTINUE")});
  EXPECT_EQ(m_state.option_event, button(1));
  EXPECT_EQ(m_screen.save_depth(), 0u);
  EXPECT_TRUE(m_screen.framebuffer().pixels == before.pixels);
  EXPECT_EQ(m_clears, 1);
  EXPECT_THAT(m_trace_text.str(), HasSubstr(R"({"op":"window","name":"yes or no","row":9,"col":36})"));
  EXPECT_THAT(m_trace_text.str(), HasSubstr(R"("font":"Helv Normal 16","x":336,"y":21)"));

  run_card({escape()});
  EXPECT_EQ(m_state.option_event, platform::EventRecord::none());
  EXPECT_EQ(m_result, 55);
  EXPECT_FALSE(m_program.record_written());
}

TEST_F(EscOptions, CalculatorFindsNoCalculatorAndContinues) {
  run_card({select("CALCULATOR")});
  EXPECT_EQ(m_state.option_event, button(1));
  EXPECT_EQ(m_clears, 2);
  EXPECT_EQ(m_screen.save_depth(), 0u);
  EXPECT_EQ(m_screen.frame_origin(), (platform::CellPoint{0, 0}));
  EXPECT_EQ(m_screen.fetch_hand_over().program_name, "ZUMEX2");
  EXPECT_THAT(m_trace_text.str(), HasSubstr(R"({"op":"run","name":"ZUMEX2","found":false})"));
  EXPECT_EQ(m_screen.colour(), 0);
}

TEST_F(EscOptions, CalculatorDrawsInsideItsFrame) {
  platform::CellPoint origin{};
  m_screen.register_program("ZUMEX2.BBX", [&] { origin = m_screen.frame_origin(); });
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
  EXPECT_EQ(bytes, std::string(16, '\0') +
                       "OHMS LAW               \x0A\x0D" "ELAPSED TIME = \x0A\x0D" "333.0\x0A\x0D"
                       "printout\x0A\x0D");
}

}  // namespace
}  // namespace frame
