#include "frame/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace frame {

namespace {

constexpr int most_attempts = 10000;  // each one lost because another run put its record in meanwhile
constexpr char temporary_prefix[] = ".courseware-record-";

std::string failure(const std::string& what, const std::string& path, int error) {
  return "cannot " + what + " the result file " + path + ": " + std::strerror(error);
}

std::string not_plain(const std::string& path) {
  return "cannot use " + path + " as the result file: it is not a plain file";
}

// Closes a descriptor at the end of its scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return m_fd; }
  bool valid() const { return m_fd >= 0; }
  void reset(int fd) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
  }

 private:
  int m_fd;
};

std::string folder_of(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_in_folder(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder and the name under which an open file stands, as the kernel knows them: the folder
// for its replacement is found from the file itself, never from a path worked out by hand.
// `folder` is opened, and the name in it is checked to stand for the file. Returns 0, or the
// errno of the step that failed (ESTALE: the name stands for another file now).
int place_of_open_file(int fd, const struct stat& info, Descriptor& folder, std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  char target[PATH_MAX];
  const ssize_t length = ::readlink(self.c_str(), target, sizeof target);
  if (length < 0) return errno;
  if (length == static_cast<ssize_t>(sizeof target)) return ENAMETOOLONG;
  const std::string where(target, static_cast<std::size_t>(length));
  if (!where.starts_with('/')) return ENOENT;  // not a file in a folder
  folder.reset(::open(folder_of(where).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return errno;
  name = name_in_folder(where);
  struct stat named {};
  if (::fstatat(folder.get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  return named.st_dev == info.st_dev && named.st_ino == info.st_ino ? 0 : ESTALE;
}

// A name that is a symbolic link to nothing (yet).
bool dangling_link(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool write_all_at(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    ssize_t put = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
    offset += put;
  }
  return true;
}

bool flush(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Copies [from, to) of `source` into the same place of `target`, by the kernel where it can.
bool copy_range(int source, int target, off_t from, off_t to) {
  off_t in = from;
  off_t out = from;
  while (in < to) {
    ssize_t moved = ::copy_file_range(source, &in, target, &out, static_cast<std::size_t>(to - in), 0);
    if (moved > 0) continue;
    if (moved == 0) return true;  // the file got shorter: the rest reads as nothing
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return false;
    // No copy in the kernel here: by hand, a buffer at a time.
    char buffer[65536];
    while (in < to) {
      ssize_t got = ::pread(source, buffer, std::min<off_t>(sizeof buffer, to - in), in);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return false;
      if (got == 0) return true;
      if (!write_all_at(target, std::string_view(buffer, static_cast<std::size_t>(got)), in)) return false;
      in += got;
    }
    return true;
  }
  return true;
}

// Copies a whole file of `size` bytes, keeping its holes where the file system shows them.
bool copy_contents(int source, int target, off_t size) {
  if (::ftruncate(target, size) != 0) return false;
#ifndef SEEK_DATA
  return copy_range(source, target, 0, size);  // a system that shows no holes
#else
  off_t position = 0;
  while (position < size) {
    off_t data = ::lseek(source, position, SEEK_DATA);
    if (data < 0 && errno == ENXIO) return true;  // only a hole is left
    if (data < 0) return copy_range(source, target, position, size);  // holes not shown here
    off_t hole = ::lseek(source, data, SEEK_HOLE);
    if (hole < 0 || hole > size) hole = size;
    if (!copy_range(source, target, data, hole)) return false;
    position = hole;
  }
  return true;
#endif
}

bool unsupported_temporary(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Gives the new block a name and renames it over the old one: the one moment in which the new
// block has a second name. A child process takes this step, so that a run killed in that moment
// (SIGKILL to the program) still finishes it and leaves no name behind. The child makes system
// calls only, as the program may have other threads. Returns 0 when the rename went through, or
// the errno of the step that failed (the old block is then still at the name).
int name_and_rename(int file, int folder, const std::string& temporary, const std::string& name,
                    bool named, const struct stat& old) {
  const std::string self = "/proc/self/fd/" + std::to_string(file);
  auto step = [&]() noexcept -> int {
    if (!named) {
      ::unlinkat(folder, temporary.c_str(), 0);  // left by a run killed in this step before
      if (::linkat(AT_FDCWD, self.c_str(), folder, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0 &&
          (errno != ENOENT || ::linkat(file, "", folder, temporary.c_str(), AT_EMPTY_PATH) != 0)) {
        return errno;
      }
    }
    if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
      const int error = errno;
      ::unlinkat(folder, temporary.c_str(), 0);
      return error;
    }
    return 0;
  };
  const pid_t child = ::fork();
  if (child == 0) ::_exit(step());
  if (child < 0) return step();
  int status = 0;
  pid_t waited = 0;
  while ((waited = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  if (waited == child && WIFEXITED(status)) return WEXITSTATUS(status);
  // The child's word is lost: the folder tells. Only this run, holding the lock on the old
  // block, can take it away from the name; any other file there now is our new block, or a
  // later run's block copied from ours, which carries our record forward.
  struct stat now {};
  if (::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  return now.st_dev == old.st_dev && now.st_ino == old.st_ino ? EIO : 0;
}

// Gives an unnamed file a name in `folder` (it must not be taken).
bool link_unnamed(int fd, int folder, const std::string& name) {
  std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno != ENOENT) return false;  // no /proc: try the call that needs no path
  return ::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0;
}

enum class Outcome { Done, Retry, Failed };

struct Step {
  Outcome outcome = Outcome::Done;
  BlockWrite result;
};

Step failed(std::string error) { return {Outcome::Failed, {std::move(error), {}}}; }

// A missing block: the whole new file is made unnamed and linked at the name in one step, which
// fails (and the caller tries again) when another run created it meanwhile.
Step create_block(const std::string& path, std::size_t offset, std::string_view bytes) {
  Descriptor folder(::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return failed(failure("write", path, errno));
  const std::string name = name_in_folder(path);
  const off_t size = static_cast<off_t>(offset + bytes.size());
  Descriptor file(::openat(folder.get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
  bool named = false;
  if (!file.valid() && unsupported_temporary(errno)) {
    // No unnamed files here: the new file itself, which held nothing before either.
    file.reset(::openat(folder.get(), name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0666));
    if (!file.valid() && errno == EEXIST) return {Outcome::Retry, {}};
    if (file.valid()) ::flock(file.get(), LOCK_EX);
    named = true;
  }
  if (!file.valid()) return failed(failure("write", path, errno));
  if (::ftruncate(file.get(), size) != 0 || !write_all_at(file.get(), bytes, static_cast<off_t>(offset)) ||
      !flush(file.get())) {
    int error = errno;
    if (named) ::unlinkat(folder.get(), name.c_str(), 0);
    return failed(failure("write", path, error));
  }
  if (!named && !link_unnamed(file.get(), folder.get(), name)) {
    if (errno == EEXIST) return {Outcome::Retry, {}};
    return failed(failure("write", path, errno));
  }
  if (!flush(folder.get())) return failed(failure("flush the folder of", path, errno));
  return {};
}

// Builds the new block beside the old one, in `folder` where it stands as `name`, and renames it
// over it. Returns true when done; otherwise `why` says why the replacement could not be made
// (the old block is untouched), or `after` is set when the rename was made but the folder could
// not be flushed.
bool replace_block(int old_fd, const struct stat& old, int folder, const std::string& name,
                   std::size_t offset, std::string_view bytes, std::string& why, int& after) {
  auto cannot = [&](const char* what) {
    why = std::string(what) + ": " + std::strerror(errno);
    return false;
  };
  char tag[32];
  std::snprintf(tag, sizeof tag, "%llx", static_cast<unsigned long long>(old.st_ino));
  // Named after the locked file, so that only the holder of the lock ever uses this name and
  // whatever holds it now was left by a run that was killed before its rename.
  const std::string temporary = temporary_prefix + std::string(tag);
  Descriptor file(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  bool named = false;
  if (!file.valid() && unsupported_temporary(errno)) {
    ::unlinkat(folder, temporary.c_str(), 0);
    file.reset(::openat(folder, temporary.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600));
    named = true;
  }
  if (!file.valid()) return cannot("no new file can be made in its folder");
  auto give_up = [&](const char* what) {
    int error = errno;
    if (named) ::unlinkat(folder, temporary.c_str(), 0);
    errno = error;
    return cannot(what);
  };
  if (::fchown(file.get(), old.st_uid, old.st_gid) != 0) return give_up("its owner cannot be kept");
  if (::fchmod(file.get(), old.st_mode & 07777) != 0) return give_up("its mode cannot be kept");
  const off_t size = std::max<off_t>(old.st_size, static_cast<off_t>(offset + bytes.size()));
  if (!copy_contents(old_fd, file.get(), old.st_size) || ::ftruncate(file.get(), size) != 0 ||
      !write_all_at(file.get(), bytes, static_cast<off_t>(offset)) || !flush(file.get())) {
    return give_up("its copy cannot be written");
  }
  // The name is given only now, just before the rename.
  if (int error = name_and_rename(file.get(), folder, temporary, name, named, old)) {
    errno = error;
    return cannot("it cannot be renamed over");
  }
  if (!flush(folder)) after = errno;
  return true;
}

// The record straight into the block at its offset, then flushed to disk.
BlockWrite write_in_place(int fd, const std::string& path, std::size_t offset,
                          std::string_view bytes, const std::string& why) {
  if (!write_all_at(fd, bytes, static_cast<off_t>(offset)) || !flush(fd)) {
    return {failure("write", path, errno), {}};
  }
  return {{}, "the result file " + path + " could not be replaced safely (" + why +
                  "), so the record was written into it in place"};
}

// One try: open what the name stands for now (the kernel follows the links, with its rules for
// links in shared folders), lock it, and check that it still stands where it was opened (another
// run may have renamed its new block over it meanwhile). Then the block is replaced, or written
// in place where it cannot be replaced.
Step try_write(const std::string& path, std::size_t offset, std::string_view bytes) {
  Descriptor file(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!file.valid()) {
    if (errno != ENOENT) return failed(failure("write", path, errno));
    if (!dangling_link(path)) return create_block(path, offset, bytes);
    // A link to a file not there yet: the kernel creates that file through the link, empty, and
    // it is then filled like any other block.
    file.reset(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666));
    if (!file.valid()) return failed(failure("write", path, errno));
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return failed(failure("write", path, errno));
  if (!S_ISREG(info.st_mode)) return failed(not_plain(path));
  while (::flock(file.get(), LOCK_EX) != 0) {
    if (errno != EINTR) return failed(failure("lock", path, errno));
  }
  if (::fstat(file.get(), &info) != 0) return failed(failure("write", path, errno));
  // Another run renamed its new block over this one while we waited for the lock (which it held
  // for the rename): the name stands for that block now.
  if (info.st_nlink == 0) return {Outcome::Retry, {}};
  Descriptor folder;
  std::string name;
  const int where = place_of_open_file(file.get(), info, folder, name);
  if (info.st_nlink > 1) {
    return {Outcome::Done, write_in_place(file.get(), path, offset, bytes, "it has other hard links")};
  }
  if (where != 0) {
    const std::string why = where == ESTALE ? std::string("its name stands for another file now")
                                            : std::string("its folder cannot be found: ") + std::strerror(where);
    return {Outcome::Done, write_in_place(file.get(), path, offset, bytes, why)};
  }
  std::string why;
  int after = 0;
  if (!replace_block(file.get(), info, folder.get(), name, offset, bytes, why, after)) {
    return {Outcome::Done, write_in_place(file.get(), path, offset, bytes, why)};
  }
  if (after != 0) return failed(failure("flush the folder of", path, after));
  return {};
}

}  // namespace

std::string check_block_file(const std::string& path) {
  Descriptor file(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.valid()) {
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return failure("write", path, errno);
    return S_ISREG(info.st_mode) ? std::string() : not_plain(path);
  }
  if (errno != ENOENT) return failure("write", path, errno);
  // A new block needs a folder to be made in: for a link to a file not there yet, the folder
  // that file is to be in (looked at only; the write itself lets the kernel follow the link).
  std::error_code unresolved;
  const std::string folder = dangling_link(path)
      ? std::filesystem::weakly_canonical(path, unresolved).parent_path().string()
      : folder_of(path);
  if (unresolved) return failure("write", path, unresolved.value());
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    return failure("write", path, errno);
  }
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return failure("write", path, errno);
  return S_ISDIR(info.st_mode) ? std::string() : failure("write", path, ENOTDIR);
}

BlockWrite write_into_block_file(const std::string& path, std::size_t offset,
                                 std::string_view bytes) {
  for (int attempt = 0; attempt < most_attempts; ++attempt) {
    Step step = try_write(path, offset, bytes);
    if (step.outcome != Outcome::Retry) return std::move(step.result);
  }
  return {"cannot write the result file " + path + ": it kept being replaced by other programs", {}};
}

}  // namespace frame
