/*
 * Plays a list of script commands to a program as if a student were at the keyboard. Each
 * wait_input first hands out characters left in m_typed, then takes commands from m_next onwards
 * through run_command until one yields an input. Clock, shot and text lines therefore take effect
 * only while the program waits.
 */
#include "platform/headless_backend.h"

#include <utility>

#include "platform/pc_chars.h"
#include "platform/png_writer.h"
#include "platform/text_dump.h"

namespace platform {

HeadlessBackend::HeadlessBackend(std::vector<ScriptCommand> commands, TimeOfDay clock,
                                 std::optional<std::uint32_t> fixed_ticks)
    : m_commands(std::move(commands)), m_clock(clock), m_fixed_ticks(fixed_ticks) {}

InputEvent HeadlessBackend::wait_input(const WaitContext& context) {
  // The queue is tested again after each command: a type line ends the loop by filling it, and one
  // without characters just lets the next command run.
  while (m_typed.empty()) {
    if (m_next == m_commands.size()) throw ScriptEnded(std::string(context.window_name));
    // m_next moves on before the command runs, so a command that throws is not repeated by a later
    // wait.
    const ScriptCommand& command = m_commands[m_next++];
    if (auto input = run_command(command, context)) return *input;
  }
  InputEvent typed = m_typed.front();
  m_typed.pop_front();
  return typed;
}

std::uint32_t HeadlessBackend::ticks() {
  if (m_fixed_ticks) return *m_fixed_ticks;
  const std::uint32_t seconds = static_cast<std::uint32_t>(
      m_clock.hours * 3600 + m_clock.minutes * 60 + m_clock.seconds);
  // Multiplying before dividing keeps the tenths: 8:00:00 is 28800 seconds, times 182 is 5241600,
  // giving 524160 ticks. The last second of a day gives a product of 15724618, well within 32
  // bits.
  return seconds * 182 / 10;
}

// Carries out one line: returns the input it stands for, or nothing for a clock, shot or text
// line (and for a type line, whose characters wait in m_typed).
std::optional<InputEvent> HeadlessBackend::run_command(const ScriptCommand& command,
                                                       const WaitContext& context) {
  InputEvent input;
  input.script_line = command.line;
  switch (command.kind) {
    case CommandKind::Key:
      input.key = command.key;
      return input;
    case CommandKind::Type:
      queue_typed_text(command);
      return std::nullopt;
    case CommandKind::Click:
      input.kind = InputKind::Click;
      input.point = command.point;
      return input;
    case CommandKind::Cell:
      input.kind = InputKind::Click;
      // Half a cell is added so that the click lands in the middle of the cell, not on its corner.
      input.point = {command.cell.col * cell_size + cell_size / 2,
                     command.cell.row * cell_size + cell_size / 2};
      return input;
    case CommandKind::Button:
      input.kind = InputKind::SelectButton;
      input.label = command.text;
      return input;
    case CommandKind::Clock:
      m_clock = command.clock;
      return std::nullopt;
    case CommandKind::Shot:
    case CommandKind::Text: {
      // Both writers return an empty string on success; any other text becomes the reason in the
      // ScriptError.
      const std::string reason = command.kind == CommandKind::Shot
                                     ? write_png(context.pixels, command.text)
                                     : write_text_dump(context.cells, command.text);
      if (!reason.empty()) {
        throw ScriptError(command.line, "cannot write " + command.text + ": " + reason);
      }
      return std::nullopt;
    }
  }
  return std::nullopt;
}

void HeadlessBackend::queue_typed_text(const ScriptCommand& command) {
  // Converting first gives one event for each PC character, not one for each UTF-8 byte.
  for (char code : utf8_to_pc(command.text)) {
    InputEvent input;
    input.key = Key::None;
    // Where char is signed, code 0x81 would read as -127; the cast makes it 129.
    input.character = static_cast<std::uint8_t>(code);
    input.script_line = command.line;
    m_typed.push_back(input);
  }
}

}  // namespace platform
