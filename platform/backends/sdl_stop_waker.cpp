#include "platform/backends/sdl_stop_waker.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

void StopWaker::start(int stop_fd) {
  if (stop_fd < 0 || m_thread.joinable() || ::pipe2(m_finish, O_CLOEXEC) != 0) return;
  m_thread = std::thread([stop_fd, finish = m_finish[0]] {
    pollfd fds[2] = {{stop_fd, POLLIN, 0}, {finish, POLLIN, 0}};
    while (::poll(fds, 2, -1) < 0 && errno == EINTR) {
    }
    if ((fds[0].revents & POLLIN) == 0) return;
    // SDL_PushEvent may be called from any thread; the waits then look at the stop flag.
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
  });
}

void StopWaker::finish() {
  if (!m_thread.joinable()) return;
  const char byte = 'f';
  [[maybe_unused]] const ssize_t written = ::write(m_finish[1], &byte, 1);
  m_thread.join();
  ::close(m_finish[0]);
  ::close(m_finish[1]);
}

}  // namespace platform
