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
// The read end of a pipe that receives a byte when a stop is requested (and at once when one
// was requested before), so that a wait which sleeps until something happens, such as the
// window's event queue, can be woken from the signal instead of looking at the flag now and
// then. Made on the first call, from the program's own thread; -1 when no pipe can be made.
int stop_wake_fd() noexcept;

}  // namespace platform
