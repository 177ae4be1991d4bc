#pragma once
// What a run sets up in its process before anything else: stand-ins for closed standard
// descriptors, write errors in place of SIGPIPE, and SIGINT, SIGTERM and SIGHUP turned into a
// request to end the run as QUIT does. This is the one place that knows the system's
// descriptors and signals; a build without them (the browser) puts its own file in its place.
#include <string>

namespace frame {

struct ProcessSetup {
  bool output_was_closed = false;  // standard output now goes nowhere: the record cannot go there
  std::string error;               // not empty: the process cannot be set up (the reason)
};

ProcessSetup set_up_process();

}  // namespace frame
