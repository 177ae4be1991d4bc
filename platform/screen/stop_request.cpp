#include "platform/screen/stop_request.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>

namespace platform {

namespace {
volatile std::sig_atomic_t stop_flag_value = 0;
// The write end of the wake pipe, once it is made; the handler reads it, so it is lock-free.
std::atomic<int> wake_write_fd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void wake() noexcept {
  const int fd = wake_write_fd.load();
  if (fd < 0) return;
  const char byte = 's';
  // One byte is enough; a full pipe already holds one.
  [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
}
}  // namespace

void request_stop() noexcept {
  stop_flag_value = 1;
  wake();
}

bool stop_requested() noexcept { return stop_flag_value != 0; }

const volatile std::sig_atomic_t* stop_flag() noexcept { return &stop_flag_value; }

int stop_wake_fd() noexcept {
  static const int read_fd = [] {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    wake_write_fd.store(ends[1]);
    // A stop that came before the pipe was there is not lost.
    if (stop_flag_value != 0) wake();
    return ends[0];
  }();
  return read_fd;
}

}  // namespace platform
