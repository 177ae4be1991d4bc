/*
 * Opens the path once and tests the type on the open descriptor, so the file tested is the file
 * read.
 */
#include "course/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace course {

std::string read_plain_file(const std::string& path, std::size_t limit, Links links) {
  std::string bytes;
  // O_NONBLOCK keeps open from waiting for a writer on a pipe; O_NOFOLLOW makes it fail when the
  // path's last part is a symbolic link.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC |
                                          (links == Links::Refuse ? O_NOFOLLOW : 0));
  if (fd < 0) return bytes;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    bytes.resize(limit);
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
  }
  ::close(fd);
  return bytes;
}

}  // namespace course
