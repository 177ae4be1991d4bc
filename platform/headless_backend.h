#pragma once
// The headless backend: no display; input comes from a script, pauses and tones take no time,
// and the clock stands still except where the script sets it.
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/backend.h"
#include "platform/script.h"

namespace platform {

// The time of day of a headless run that names none: a school morning.
constexpr TimeOfDay headless_default_clock{8, 0, 0};

class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend(std::vector<ScriptCommand> commands, TimeOfDay clock,
                  std::optional<std::uint32_t> fixed_ticks);

  bool screen_present() const override { return true; }
  void present(const Framebuffer&) override {}
  // Runs the script's clock, shot and text lines up to the next input line and returns that
  // input. Throws ScriptError when a shot or text file cannot be written and ScriptEnded when
  // the script has no input left.
  InputEvent wait_input(const WaitContext& context) override;
  void tone(int, int) override {}
  void pause(int) override {}
  TimeOfDay time_of_day() override { return m_clock; }
  // The fixed tick count, else the ticks of the headless clock (18.2 a second since midnight).
  std::uint32_t ticks() override;

 private:
  std::optional<InputEvent> run_command(const ScriptCommand& command, const WaitContext& context);
  void queue_typed_text(const ScriptCommand& command);

  std::vector<ScriptCommand> m_commands;
  std::size_t m_next = 0;
  std::deque<InputEvent> m_typed;  // the characters of a type line not yet delivered
  TimeOfDay m_clock;
  std::optional<std::uint32_t> m_fixed_ticks;
};

}  // namespace platform
