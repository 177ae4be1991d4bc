#include "platform/backends.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/headless_backend.h"
#include "platform/none_backend.h"
#include "platform/script.h"
#include "platform/window_loader.h"

namespace platform {
namespace {

struct ScriptText {
  std::string text;
  std::string error;
};

ScriptText read_script(const std::string& path) {
  ScriptText script;
  if (path.empty()) return script;
  std::ostringstream text;
  if (path == "-") {
    text << std::cin.rdbuf();
  } else {
    // A folder opens like a file and then reads as empty; it must not pass for an empty script.
    std::error_code folder_check;
    if (std::filesystem::is_directory(path, folder_check)) {
      script.error = "cannot read script " + path + ": " + std::strerror(EISDIR);
      return script;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      script.error = "cannot read script " + path + ": " + std::strerror(errno);
      return script;
    }
    text << in.rdbuf();
    if (in.bad()) {
      script.error = "cannot read script " + path + ": " + std::strerror(errno);
      return script;
    }
  }
  script.text = std::move(text).str();
  return script;
}

BackendResult make_headless(const BackendOptions& options) {
  BackendResult result;
  ScriptText script = read_script(options.script_path);
  if (!script.error.empty()) {
    result.error = std::move(script.error);
    return result;
  }
  ParsedScript parsed = parse_script(script.text);
  if (!parsed.ok()) {
    result.error = std::move(parsed.error);
    return result;
  }
  result.backend = std::make_unique<HeadlessBackend>(
      std::move(parsed.commands), options.clock.value_or(headless_default_clock), options.ticks);
  return result;
}

// The display a window was asked of, in words.
std::string display_tried() {
  const char* x_display = std::getenv("DISPLAY");
  const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
  const bool x_set = x_display != nullptr && *x_display != '\0';
  const bool wayland_set = wayland_display != nullptr && *wayland_display != '\0';
  if (!x_set && !wayland_set) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
  std::string tried;
  if (x_set) tried = std::string("DISPLAY=") + x_display;
  if (wayland_set) {
    tried += (tried.empty() ? "" : ", ") + std::string("WAYLAND_DISPLAY=") + wayland_display;
  }
  return tried + " cannot be opened";
}

// Without a display the screen layer counts as absent: the program says so and ends, and one
// line on standard error says why and how to run without a window. A missing window library is
// a fault of the installation, so that is said first, in one line.
BackendResult make_window(const BackendOptions& options) {
  const std::vector<std::filesystem::path> folders = window_module_folders();
  WindowOpening opening = open_window(options, folders);
  if (opening.backend) return {std::move(opening.backend), ""};
  // The window title is the program's name.
  const std::string program = options.title.empty() ? "courseware" : options.title;
  if (opening.failure == WindowFailure::NoModule) {
    std::cerr << program << ": " << opening.reason << "; running without a window\n";
  } else {
    std::cerr << program << ": no display found (" << display_tried()
              << "); to run without one: " << program << " --screen=headless --script=FILE\n";
  }
  return {std::make_unique<NoneBackend>(), ""};
}

}  // namespace

BackendResult make_backend(const BackendOptions& options) {
  switch (options.kind) {
    case ScreenKind::Headless:
      return make_headless(options);
    case ScreenKind::None:
      return {std::make_unique<NoneBackend>(), ""};
    case ScreenKind::Window:
      return make_window(options);
  }
  return {std::make_unique<NoneBackend>(), ""};
}

}  // namespace platform
