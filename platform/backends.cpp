#include "platform/backends.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/headless_backend.h"
#include "platform/none_backend.h"
#include "platform/script.h"
#include "platform/sdl_backend.h"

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

}  // namespace

BackendResult make_backend(const BackendOptions& options) {
  switch (options.kind) {
    case ScreenKind::Headless:
      return make_headless(options);
    case ScreenKind::None:
      return {std::make_unique<NoneBackend>(), ""};
    case ScreenKind::Window:
    {
      // Without a display the screen layer counts as absent: the program says so and ends.
      std::string reason;
      if (auto window = SdlBackend::open(options, reason)) return {std::move(window), ""};
      return {std::make_unique<NoneBackend>(), ""};
    }
  }
  return {std::make_unique<NoneBackend>(), ""};
}

}  // namespace platform
