#include "frame/process_setup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/screen/stop_request.h"

namespace frame {

namespace {

bool is_closed(int fd) { return ::fcntl(fd, F_GETFD) < 0 && errno == EBADF; }

// A child the signals are passed on to (the course menu's running exercise), or 0.
volatile std::sig_atomic_t passed_to = 0;

extern "C" void on_stop_signal(int signal) {
  const int saved = errno;
  platform::request_stop();
  const pid_t child = passed_to;
  if (child > 0) ::kill(child, signal);
  errno = saved;
}

}  // namespace

ProcessSetup set_up_process() {
  ProcessSetup setup;
  // A closed standard descriptor would be taken by the next file opened (the trace, the block),
  // and what is meant for the terminal would land in it. The lowest free descriptor is the
  // closed one, so /dev/null opened now stands in for it.
  setup.output_was_closed = is_closed(STDOUT_FILENO);
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (!is_closed(fd)) continue;
    int stand_in = ::open("/dev/null", O_RDWR);
    if (stand_in != fd) {
      setup.error = std::string("cannot stand in for a closed standard descriptor: ") +
                    (stand_in < 0 ? std::strerror(errno) : "another descriptor was taken");
      return setup;
    }
  }
  // A pipe without a reader gives a write error with a message instead of ending the run.
  std::signal(SIGPIPE, SIG_IGN);
  // The block is renamed by a child process that the run waits for; a parent that ignored
  // SIGCHLD would have it reaped unseen.
  std::signal(SIGCHLD, SIG_DFL);
  // No SA_RESTART: a wait in a read is cut short, and the reader then looks at the flag.
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    ::sigaction(signal, &action, nullptr);
    sigaddset(&stop_signals, signal);
  }
  // A parent may start the run with them held back until now (the course menu does): one that
  // came meanwhile is handled here.
  ::sigprocmask(SIG_UNBLOCK, &stop_signals, nullptr);
  return setup;
}

void pass_stop_signals_to(pid_t child) { passed_to = child; }

}  // namespace frame
