#pragma once
// The window backend lives in a module of its own, loaded only when a window is asked for, so
// that a headless run never loads SDL and the many display and sound libraries below it.
//
// The module exports one C function, found by name:
//   Backend* courseware_open_window_v4(const BackendOptions* options, std::string* reason)
// It opens the window and returns a backend made with new, which the caller owns and deletes
// through Backend's virtual destructor; or it returns nullptr and sets *reason (no display, no
// video driver). It throws nothing. The module is never unloaded: the backend's code, and
// SDL's own threads and signal handlers, stay in place for the life of the process.
//
// The version in the name changes whenever Backend or BackendOptions change shape, so that a
// stale module left from another build is refused instead of called.
#include <string>

#include "platform/backends/backends.h"
#include "platform/screen/backend.h"

namespace platform {

constexpr const char* window_factory_name = "courseware_open_window_v4";

using WindowFactory = Backend* (*)(const BackendOptions* options, std::string* reason);

}  // namespace platform
