#pragma once
// A request from outside to end the run (SIGINT, SIGTERM, SIGHUP): the handler only sets this
// flag, and every loop that waits for the student reads it and ends the run as QUIT does. It is
// the program's one global, since a signal handler can reach nothing else.
#include <csignal>

namespace platform {

// Safe to call from a signal handler.
void request_stop() noexcept;
bool stop_requested() noexcept;
// The flag itself, for the window module, which cannot see the program's symbols.
const volatile std::sig_atomic_t* stop_flag() noexcept;

}  // namespace platform
