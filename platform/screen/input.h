#pragma once
// Input as plain values: every key press, click and script line reaches the service layer as one
// InputEvent, whichever backend produced it.
#include <cstdint>
#include <string>

#include "platform/screen/geometry.h"

namespace platform {

enum class Key {
  None,      // a printable character: see InputEvent::character
  Enter, Esc, Tab, BackTab, Up, Down, Left, Right, Home, End, Backspace, Delete, Space,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

enum class InputKind {
  Key,           // key (and character when key is Key::None)
  Click,         // left click at a screen pixel
  SelectButton,  // the script's `button LABEL`: select the running window's button by label
  Close,         // the window was closed, Ctrl+C pressed or a signal came: the program ends as by QUIT
};

struct InputEvent {
  InputKind kind = InputKind::Key;
  Key key = Key::None;
  std::uint8_t character = 0;  // PC code of a typed character when key == Key::None
  PixelPoint point{};          // for Click
  std::string label;           // for SelectButton
  int script_line = 0;         // the script line that produced it (0 if none), for error messages
};

}  // namespace platform
