#include "course/certificate_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace course {

namespace {

constexpr int most_names = 1000;

// "name.pdf" as "name-N.pdf"; a name without an extension gets "-N" at its end.
std::string numbered(const std::string& preferred, int number) {
  if (number == 1) return preferred;
  const std::size_t slash = preferred.find_last_of('/');
  std::size_t dot = preferred.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = preferred.size();
  return preferred.substr(0, dot) + "-" + std::to_string(number) + preferred.substr(dot);
}

// Takes `name` for the file at `temporary` unless it exists: 0, EEXIST, or another errno.
int take_name(const std::string& temporary, const std::string& name) {
  if (::link(temporary.c_str(), name.c_str()) == 0) return 0;
  if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) return errno;
  // A folder without hard links: the name is made exclusively, then the file renamed over it.
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  ::close(fd);
  if (::rename(temporary.c_str(), name.c_str()) != 0) {
    const int error = errno;
    ::unlink(name.c_str());
    return error;
  }
  return 0;
}

}  // namespace

NamedFile give_free_name(const std::string& temporary, const std::string& preferred) {
  NamedFile result;
  for (int number = 1; number <= most_names; ++number) {
    const std::string name = numbered(preferred, number);
    const int error = take_name(temporary, name);
    if (error == EEXIST) continue;
    if (error == 0) {
      result.path = name;
    } else {
      result.error = std::strerror(error);
    }
    ::unlink(temporary.c_str());  // gone already where the file was renamed
    return result;
  }
  ::unlink(temporary.c_str());
  result.error = "every name up to " + numbered(preferred, most_names) + " is taken";
  return result;
}

}  // namespace course
