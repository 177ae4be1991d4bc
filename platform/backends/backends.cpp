#include "platform/backends/backends.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/automation/script.h"
#include "platform/backends/headless_backend.h"
#include "platform/backends/none_backend.h"
#include "platform/backends/window_loader.h"
#include "platform/screen/stop_request.h"

namespace platform {
namespace {

// The script's descriptor and its reader, shared by the backend's command source.
struct ScriptStream {
  int fd = -1;
  bool owned = false;  // standard input stays open
  std::optional<ScriptReader> reader;
  ~ScriptStream() {
    if (owned && fd >= 0) ::close(fd);
  }
};

// Opens the script: standard input ("-") of any kind, else a plain file or a pipe (a device such
// as /dev/zero would never end, a folder reads as nothing). A plain file is read through once
// here so that a bad line is reported before the run, then read again from where it started.
std::string open_script(const std::string& path, ScriptStream& stream,
                        const volatile std::sig_atomic_t* stop) {
  auto cannot = [&](const std::string& reason) { return "cannot read script " + path + ": " + reason; };
  if (path == "-") {
    stream.fd = STDIN_FILENO;
  } else {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::directory) return cannot(std::strerror(EISDIR));
    if (!error && status.type() != std::filesystem::file_type::regular &&
        status.type() != std::filesystem::file_type::fifo) {
      return cannot("it is not a plain file or a pipe");
    }
    stream.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (stream.fd < 0) return cannot(std::strerror(errno));
    stream.owned = true;
  }
  struct stat info {};
  if (::fstat(stream.fd, &info) == 0 && S_ISREG(info.st_mode)) {
    const off_t start = ::lseek(stream.fd, 0, SEEK_CUR);
    ScriptReader check(stream.fd, stop);
    try {
      while (check.next()) {
      }
    } catch (const ScriptError& bad_line) {
      return bad_line.what();
    }
    if (start < 0 || ::lseek(stream.fd, start, SEEK_SET) != start) return cannot(std::strerror(errno));
  }
  stream.reader.emplace(stream.fd, stop);
  return {};
}

BackendResult make_headless(const BackendOptions& options) {
  BackendResult result;
  auto stream = std::make_shared<ScriptStream>();
  if (!options.script_path.empty()) {
    result.error = open_script(options.script_path, *stream, options.stop_flag);
    if (!result.error.empty()) return result;
  }
  CommandSource source = [stream]() -> std::optional<ScriptCommand> {
    if (!stream->reader) return std::nullopt;
    return stream->reader->next();
  };
  result.backend = std::make_unique<HeadlessBackend>(
      std::move(source), options.clock.value_or(headless_default_clock), options.ticks,
      options.stop_flag);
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
BackendResult make_window(const BackendOptions& asked) {
  const std::vector<std::filesystem::path> folders = window_module_folders();
  // The window sleeps until something happens, and a stop signal must wake it.
  BackendOptions options = asked;
  if (options.stop_flag != nullptr && options.stop_wake_fd < 0) options.stop_wake_fd = stop_wake_fd();
  WindowOpening opening = open_window(options, folders);
  if (opening.backend) return {std::move(opening.backend), ""};
  // The window title is the program's name.
  const std::string program = options.title.empty() ? "courseware" : options.title;
  if (opening.failure == WindowFailure::NoModule) {
    std::fprintf(stderr, "%s: %s; running without a window\n", program.c_str(),
                 opening.reason.c_str());
  } else {
    std::fprintf(stderr, "%s: no display found (%s); to run without one: %s --screen=headless --script=FILE\n",
                 program.c_str(), display_tried().c_str(), program.c_str());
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
