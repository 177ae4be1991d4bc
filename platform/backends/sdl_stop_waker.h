#pragma once
// Wakes the window's event queue when a stop signal comes, so that the waits can sleep until
// something happens instead of looking at the stop flag now and then: a thread sleeps on the
// stop pipe (platform/screen/stop_request.h) and on a pipe of its own, and pushes one event into
// the queue once the stop pipe holds a byte. finish() ends the thread through its own pipe.
#include <thread>

namespace platform {

class StopWaker {
 public:
  StopWaker() = default;
  StopWaker(const StopWaker&) = delete;
  StopWaker& operator=(const StopWaker&) = delete;
  ~StopWaker() { finish(); }

  // Starts the thread; nothing for a stop_fd below 0.
  void start(int stop_fd);
  void finish();

 private:
  std::thread m_thread;
  int m_finish[2] = {-1, -1};
};

}  // namespace platform
