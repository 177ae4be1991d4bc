#pragma once
// What a run sets up in its process before anything else: stand-ins for closed standard
// descriptors, write errors in place of SIGPIPE, and SIGINT, SIGTERM and SIGHUP turned into a
// request to end the run as QUIT does. This is the one place that knows the system's
// descriptors and signals; a build without them (the browser) puts its own file in its place.
#include <sys/types.h>

#include <string>

namespace frame {

struct ProcessSetup {
  bool output_was_closed = false;  // standard output now goes nowhere: the record cannot go there
  std::string error;               // not empty: the process cannot be set up (the reason)
};

ProcessSetup set_up_process();

// While `child` runs, SIGINT, SIGTERM and SIGHUP reach it too: a parent that waits for a child
// (the course menu) has its child end as QUIT does, and logs what it leaves. 0: no child. The
// caller clears it before the child is reaped, so that no other process can be given its number.
void pass_stop_signals_to(pid_t child);

}  // namespace frame
