#pragma once
// Opening a window through the window module (see window_module.h), which is looked for beside
// the running program, in the installed private folder and in the lib folder next to bin/.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/backends.h"
#include "platform/screen/backend.h"

namespace platform {

enum class WindowFailure {
  None,       // the window is open
  NoModule,   // the module is missing or unusable: the installation is incomplete
  NoDisplay,  // the module loaded but found no display to open a window on
};

struct WindowOpening {
  std::unique_ptr<Backend> backend;  // null unless failure is None
  WindowFailure failure = WindowFailure::None;
  std::string reason;  // why not, in words; for NoModule it names the file(s) tried
};

// The running program's folder, the installed private folder seen from it, then ../lib beside
// it. Empty when the program's own path cannot be read.
std::vector<std::filesystem::path> window_module_folders();

// Loads the module from the first folder that holds it (once a process: it stays loaded) and
// opens the window.
WindowOpening open_window(const BackendOptions& options,
                          const std::vector<std::filesystem::path>& folders);

}  // namespace platform
