#pragma once
// ZUMEX2, the pop-up calculator. It has no service layer of its own: the program that starts it
// hands it its screen and window service, and it draws inside the drawing frame that program has
// set, from the frame's top-left cell. The starting program saved the screen under it and
// restores it afterwards; the calculator hands nothing back but the two hand-over values.
//
// The file ZUMEX2.BBX is run_calculator in a loadable module (calculator_module.cpp); a build that
// cannot load files links the calculator in with link_in, and the launch finds it by the same name.
#include <functional>
#include <optional>
#include <string_view>

#include "platform/launcher/program_launcher.h"
#include "platform/screen/screen.h"
#include "platform/windows/window_service.h"

namespace calculator {

inline constexpr std::string_view calculator_file_name = "ZUMEX2.BBX";

// Registers the calculator with the screen layer under its file name, in place of the file.
void link_in(platform::ProgramLauncher& programs);

// From the face to the OFF key: draws the face, makes a display pass and runs the key loop,
// waiting for each key with the window service.
platform::ProgramEnd run_calculator(platform::Screen& screen, platform::WindowService& windows);

// How the calculator waits for a key: the key set's event, or nothing when the run must end at
// once (the module's wait, which keeps the reason for the launcher).
using KeyWait = std::function<std::optional<platform::EventRecord>(platform::Window& keys,
                                                                   platform::CellPoint at)>;
platform::ProgramEnd run_calculator_with(platform::Screen& screen, const KeyWait& wait);

}  // namespace calculator
