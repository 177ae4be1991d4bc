#pragma once
// Making the backend the command line asks for.
#include <csignal>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/screen/backend.h"

namespace platform {

enum class ScreenKind { Window, Headless, None };

struct BackendOptions {
  ScreenKind kind = ScreenKind::Window;
  std::string script_path;             // headless input; "-" for standard input; empty: no input
  std::optional<TimeOfDay> clock;      // time of day at start (headless: stands still)
  std::optional<std::uint32_t> ticks;  // fixed tick count for the random integers
  std::string title;                   // window title
  // Set when the run is to end as by QUIT (platform/screen/stop_request.h); the waits read it.
  const volatile std::sig_atomic_t* stop_flag = nullptr;
  // With the flag, the pipe that wakes a sleeping wait when it is set (stop_wake_fd()); -1 none.
  int stop_wake_fd = -1;
};

struct BackendResult {
  std::unique_ptr<Backend> backend;  // never null when error is empty
  std::string error;                 // e.g. "cannot read script FILE: reason"
};

// A window that cannot be opened (no display) gives the "none" backend, as if the screen layer
// were absent.
BackendResult make_backend(const BackendOptions& options);

}  // namespace platform
