// A loadable module for the launcher's tests: it has no program entry, and its constructor
// leaves a mark (the file COURSEWARE_TEST_MARK names), so a test sees whether its code ran.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace {

__attribute__((constructor)) void leave_mark() {
  const char* mark = std::getenv("COURSEWARE_TEST_MARK");
  if (mark == nullptr) return;
  const int fd = ::open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
}

}  // namespace
