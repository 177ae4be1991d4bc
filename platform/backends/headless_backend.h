#pragma once
// The headless backend: no display; input comes from a script, pauses and tones take no time,
// and the clock stands still except where the script sets it.
#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/script.h"
#include "platform/screen/backend.h"

namespace platform {

// The time of day of a headless run that names none: a school morning.
constexpr TimeOfDay headless_default_clock{8, 0, 0};

// Gives the script's next command, or nothing at its end; may throw ScriptError.
using CommandSource = std::function<std::optional<ScriptCommand>()>;

class HeadlessBackend final : public Backend {
 public:
  // Once `stop` is set (a signal), every wait answers Close, as a closed window does.
  HeadlessBackend(CommandSource next_command, TimeOfDay clock,
                  std::optional<std::uint32_t> fixed_ticks,
                  const volatile std::sig_atomic_t* stop = nullptr);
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

  bool stopped() const { return m_stop != nullptr && *m_stop != 0; }

  CommandSource m_next_command;
  std::string m_typed;  // the PC characters of the last type line, delivered one a wait
  std::size_t m_typed_next = 0;
  int m_typed_line = 0;
  TimeOfDay m_clock;
  std::optional<std::uint32_t> m_fixed_ticks;
  const volatile std::sig_atomic_t* m_stop = nullptr;
};

}  // namespace platform
