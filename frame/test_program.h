#pragma once
// For the frame's tests: a Program on a real screen and window service whose input comes from a
// queue, with the trace kept in memory and the record written into a block file of its own.
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "frame/program.h"
#include "platform/windows/screen_description.h"

namespace frame::test_support {

// Like a window, it can also take keys that the student presses during pauses and tones
// (pressed_during_pauses): they come ahead of the queue until a window run drops them.
class QueuedInput final : public platform::Backend {
 public:
  std::deque<platform::InputEvent> inputs;
  std::vector<int> paces;  // the milliseconds of each animation step
  platform::Framebuffer last_presented;
  std::vector<platform::InputEvent> pressed_during_pauses;
  std::deque<platform::InputEvent> arrived;

  bool screen_present() const override { return true; }
  void present(const platform::Framebuffer& pixels) override { last_presented = pixels; }
  void pace(int milliseconds) override { paces.push_back(milliseconds); }
  platform::InputEvent wait_input(const platform::WaitContext& context) override {
    std::deque<platform::InputEvent>& from = arrived.empty() ? inputs : arrived;
    if (from.empty()) throw platform::ScriptEnded(std::string(context.window_name));
    platform::InputEvent next = from.front();
    from.pop_front();
    return next;
  }
  void tone(int, int) override { press_meanwhile(); }
  void pause(int) override { press_meanwhile(); }
  void drop_pending_input() override { arrived.clear(); }
  void press_meanwhile() {
    arrived.insert(arrived.end(), pressed_during_pauses.begin(), pressed_during_pauses.end());
  }
  platform::TimeOfDay time_of_day() override { return {10, 0, 0}; }
  std::uint32_t ticks() override { return 1; }
};

inline platform::InputEvent select(std::string label) {
  platform::InputEvent event;
  event.kind = platform::InputKind::SelectButton;
  event.label = std::move(label);
  return event;
}

inline platform::InputEvent escape() {
  platform::InputEvent event;
  event.kind = platform::InputKind::Key;
  event.key = platform::Key::Esc;
  return event;
}

class TestProgram {
 public:
  TestProgram()
      : m_screen(m_backend, m_trace), m_windows(m_screen), m_programs(m_screen, m_windows),
        m_random([] { return 1u; }),
        m_program(m_screen, m_windows, m_programs, m_random, m_trace, m_state,
                  {m_block.string()}) {
    m_screen.setup_screen(0, 0xFFFF, 0);
    m_screen.setup_mode(0);
    m_windows.install_button_style(0, 14, 4, 0, 12);
  }
  ~TestProgram() { std::filesystem::remove(m_block); }

  void queue(std::vector<platform::InputEvent> inputs) {
    m_backend.inputs.assign(inputs.begin(), inputs.end());
  }
  std::string trace_text() const { return m_trace_text.str(); }
  // What a screen reader is given of the screen as it stands, as the JSON the page gets.
  std::string described_screen() const {
    return platform::description_json(platform::describe_screen(m_screen.notes(), nullptr));
  }

  std::filesystem::path m_block = std::filesystem::temp_directory_path() /
                                  ("frame_test_block_" + std::to_string(::getpid()));
  QueuedInput m_backend;
  std::ostringstream m_trace_text;
  platform::Trace m_trace{&m_trace_text};
  platform::Screen m_screen;
  platform::WindowService m_windows;
  platform::ProgramLauncher m_programs;
  convert::RandomIntegers m_random;
  FrameState m_state;
  Program m_program;
};

}  // namespace frame::test_support
