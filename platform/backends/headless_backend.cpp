/*
 * Turns script commands into input events, one for each wait, with no display behind it. A wait
 * first hands out what is left of a typed text and fetches further commands only when that is used
 * up; commands that stand for no input are carried out on the way. Clock commands change the time
 * that ticks are worked out from, unless a fixed count was given. A set stop flag goes before both
 * typed text and script.
 */
#include "platform/backends/headless_backend.h"

#include <utility>

#include "platform/automation/png_writer.h"
#include "platform/automation/text_dump.h"
#include "platform/screen/pc_chars.h"

namespace platform {

namespace {

InputEvent close_event() {
  InputEvent close;
  close.kind = InputKind::Close;
  return close;
}

}  // namespace

HeadlessBackend::HeadlessBackend(CommandSource next_command, TimeOfDay clock,
                                 std::optional<std::uint32_t> fixed_ticks,
                                 const volatile std::sig_atomic_t* stop)
    : m_next_command(std::move(next_command)), m_clock(clock), m_fixed_ticks(fixed_ticks),
      m_stop(stop) {}

HeadlessBackend::HeadlessBackend(std::vector<ScriptCommand> commands, TimeOfDay clock,
                                 std::optional<std::uint32_t> fixed_ticks)
    : HeadlessBackend(
          [commands = std::move(commands), next = std::size_t{0}]() mutable {
            // The position lives in the closure, hence `mutable`; past the end each further call
            // gives nothing again.
            return next < commands.size() ? std::optional(commands[next++]) : std::nullopt;
          },
          clock, fixed_ticks) {}

InputEvent HeadlessBackend::wait_input(const WaitContext& context) {
  // A type line with empty text leaves the queue empty, so the loop simply goes on to the next
  // command.
  while (m_typed_next == m_typed.size()) {
    if (stopped()) return close_event();
    std::optional<ScriptCommand> command = m_next_command();
    if (!command) {
      // Asked again because the flag may have been set while the source was fetching; the run then
      // ends by Close instead of ScriptEnded.
      if (stopped()) return close_event();
      throw ScriptEnded(std::string(context.window_name));
    }
    if (auto input = run_command(*command, context)) return *input;
  }
  if (stopped()) return close_event();
  InputEvent typed;
  typed.key = Key::None;
  // Going through an unsigned byte keeps codes from 80h up positive where char is signed: EAh
  // stays 234.
  typed.character = static_cast<std::uint8_t>(m_typed[m_typed_next++]);
  typed.script_line = m_typed_line;
  return typed;
}

std::uint32_t HeadlessBackend::ticks() {
  if (m_fixed_ticks) return *m_fixed_ticks;
  const std::uint32_t seconds = static_cast<std::uint32_t>(
      m_clock.hours * 3600 + m_clock.minutes * 60 + m_clock.seconds);
  // Multiplying first keeps the fraction of 18.2: 09:30:15 is 34215 seconds and gives 622713. The
  // last second of a day, 86399 * 182, still fits in 32 bits.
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
      // The click lands in the middle of the cell: with cells of 8 pixels, row 2 and column 3 give
      // x 28, y 20.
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
      // An empty reason means the file was written; otherwise it becomes the end of the error
      // message.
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
  // Overwriting loses nothing, as wait_input runs a command only once the earlier text has been
  // handed out.
  m_typed = utf8_to_pc(command.text);
  m_typed_next = 0;
  m_typed_line = command.line;
}

}  // namespace platform
