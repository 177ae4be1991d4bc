#pragma once
// The script of a headless run: one command a line, read in full before the program starts so
// that a mistake in line 40 is reported before anything is drawn.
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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/geometry.h"
#include "platform/input.h"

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

// "HH:MM:SS" with one or two digits each, hours 0..23, minutes and seconds 0..59.
std::optional<TimeOfDay> parse_time_of_day(std::string_view text);

// A key name of the script ("enter", "F7", ...), letter case ignored.
std::optional<Key> parse_key_name(std::string_view name);

}  // namespace platform
