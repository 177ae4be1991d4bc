#include "platform/backends.h"

#include <cerrno>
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

// Without a display the screen layer counts as absent: the program says so and ends. A missing
// window library is a fault of the installation, so that is said first, in one line.
BackendResult make_window(const BackendOptions& options) {
  const std::vector<std::filesystem::path> folders = window_module_folders();
  WindowOpening opening = open_window(options, folders);
  if (opening.backend) return {std::move(opening.backend), ""};
  if (opening.failure == WindowFailure::NoModule) {
    // The window title is the program's name.
    std::cerr << (options.title.empty() ? "courseware" : options.title) << ": " << opening.reason
              << "; running without a window\n";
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
