#pragma once
// The script of a headless run: one command a line. It is read as a stream, one line at a time,
// so an endless pipe or a huge file costs no more memory than its longest line; a plain file is
// read through once before the run as well, so that a mistake in its line 40 is reported before
// anything is drawn. A byte-order mark at the start is skipped.
//
//   key NAME        Enter, Esc, Tab, BackTab, Up, Down, Left, Right, Home, End, Backspace,
//                   Delete, Space, F1 .. F12 (letter case does not matter)
//   type TEXT       types the rest of the line (UTF-8), everything after the one blank that
//                   follows the word, "#" and further blanks included
//   click X Y       a left click at a screen pixel (0..639, 0..349)
//   cell ROW COL    a click at the centre of a text cell (0..42, 0..79)
//   button LABEL    selects the running window's button of that label (blanks around it trimmed)
//   clock HH:MM:SS  sets the time of day
//   shot FILE       writes a PNG of the screen
//   text FILE       writes the text dump of the screen's cells
//
// A line whose first non-blank character is "#" is a comment, and so is the end of a key,
// click, cell or clock line from a "#" on. Blank lines are skipped; a carriage return before
// the line feed is dropped.
#include <csignal>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/backend.h"
#include "platform/screen/geometry.h"
#include "platform/screen/input.h"

namespace platform {

enum class CommandKind { Key, Type, Click, Cell, Button, Clock, Shot, Text };

struct ScriptCommand {
  CommandKind kind = CommandKind::Key;
  int line = 0;         // 1 for the first line of the script
  Key key = Key::None;  // Key
  std::string text;     // Type (UTF-8 as written), Button (the label), Shot and Text (the file)
  PixelPoint point{};   // Click
  CellPoint cell{};     // Cell
  TimeOfDay clock{};    // Clock
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  int error_line = 0;  // 0 when the whole script was understood
  std::string error;   // "script line N: ..." for the first line that was not understood
  bool ok() const { return error_line == 0; }
};

ParsedScript parse_script(std::string_view script_text);

// The longest line a script may have, in bytes without its line feed.
constexpr std::size_t script_line_limit = 65536;

// Reads the commands of a script one at a time, from a descriptor or from a text.
class ScriptReader {
 public:
  // Reads `fd` (which the caller keeps and closes). While the reader waits for more input, a
  // signal that sets `stop` ends the script as if it ended there.
  explicit ScriptReader(int fd, const volatile std::sig_atomic_t* stop = nullptr);
  explicit ScriptReader(std::string_view text);

  // The next command, or nothing at the end of the script. Throws ScriptError for a line that is
  // not understood, is longer than script_line_limit, or cannot be read.
  std::optional<ScriptCommand> next();

 private:
  bool read_line(std::string_view& line);
  bool read_more();

  int m_fd = -1;
  const volatile std::sig_atomic_t* m_stop = nullptr;
  std::string m_buffer;
  std::size_t m_start = 0;  // where the next line starts in m_buffer
  bool m_at_end = false;    // nothing more comes from m_fd
  int m_line = 0;
};

// "HH:MM:SS" with one or two digits each, hours 0..23, minutes and seconds 0..59.
std::optional<TimeOfDay> parse_time_of_day(std::string_view text);

// A key name of the script ("enter", "F7", ...), letter case ignored.
std::optional<Key> parse_key_name(std::string_view name);

}  // namespace platform
