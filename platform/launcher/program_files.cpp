#include "platform/launcher/program_files.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/windows/window_service.h"

namespace platform {

namespace {

char capital(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return capital(x) == capital(y); });
}

std::uint16_t word_at(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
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
  int release() { return std::exchange(m_fd, -1); }
  void reset(int fd) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
  }

 private:
  int m_fd;
};

// Why a folder or file may not be loaded from, or empty: it must be owned by root or by the user
// running the program, and no one else may write in it (the rule a careful shell applies to
// its start-up files), or anyone could put their code into this program's run.
std::string untrusted(const struct stat& info, const std::string& shown) {
  if (info.st_uid != 0 && info.st_uid != ::geteuid()) {
    return "not trusted: " + shown + " is owned by user " + std::to_string(info.st_uid);
  }
  if ((info.st_mode & S_IWOTH) != 0) return "not trusted: " + shown + " is writable by others";
  if ((info.st_mode & S_IWGRP) != 0) return "not trusted: " + shown + " is writable by its group";
  return {};
}

struct TrustedFile {
  Descriptor fd;
  std::string why;  // empty when fd is the file
};

// Opens `relative` below `folder` one step at a time, following no link, checking the folder and
// every step down to the file, so that the file checked is the one then read and loaded.
void open_trusted(const std::filesystem::path& folder, const std::filesystem::path& relative,
                  TrustedFile& opened) {
  Descriptor current(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat info {};
  if (current.get() < 0 || ::fstat(current.get(), &info) != 0) {
    opened.why = std::string("the programs' folder cannot be read: ") + std::strerror(errno);
    return;
  }
  if (std::string why = untrusted(info, "the programs' folder"); !why.empty()) {
    opened.why = std::move(why);
    return;
  }
  std::filesystem::path shown;
  for (auto step = relative.begin(); step != relative.end(); ++step) {
    shown /= *step;
    const bool last = std::next(step) == relative.end();
    Descriptor next(::openat(current.get(), step->c_str(),
                             O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (last ? O_NONBLOCK : O_DIRECTORY)));
    if (next.get() < 0) {
      if (errno == ENOENT || errno == ENOTDIR) {
        opened.why = "no such file";
      } else if (errno == ELOOP) {
        opened.why = "not trusted: " + shown.string() + " is a symbolic link";
      } else {
        opened.why = "cannot open " + shown.string() + ": " + std::strerror(errno);
      }
      return;
    }
    if (::fstat(next.get(), &info) != 0) {
      opened.why = "cannot open " + shown.string() + ": " + std::strerror(errno);
      return;
    }
    if (last && !S_ISREG(info.st_mode)) {
      opened.why = "no such file";
      return;
    }
    if (std::string why = untrusted(info, shown.string()); !why.empty()) {
      opened.why = std::move(why);
      return;
    }
    current.reset(next.release());
  }
  opened.fd.reset(current.release());
}

// The last bytes of an open file, up to one record's worth; fewer when the file is shorter.
std::vector<std::uint8_t> file_tail(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return {};
  const off_t take = std::min<off_t>(info.st_size, static_cast<off_t>(program_record::size));
  std::vector<std::uint8_t> tail(static_cast<std::size_t>(take));
  std::size_t got = 0;
  while (got < tail.size()) {
    const ssize_t n = ::pread(fd, tail.data() + got, tail.size() - got,
                              info.st_size - take + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return {};
    got += static_cast<std::size_t>(n);
  }
  return tail;
}

}  // namespace

std::optional<std::string> program_record_name(std::span<const std::uint8_t> record) {
  if (record.size() != program_record::size) return std::nullopt;
  if (!std::equal(program_record::signature.begin(), program_record::signature.end(),
                  record.begin())) {
    return std::nullopt;
  }
  if (word_at(record, program_record::length_offset) != program_record::length) return std::nullopt;
  const auto name = record.subspan(program_record::name_offset, program_record::name_size);
  const auto end = std::find(name.begin(), name.end(), 0);
  if (end == name.end()) return std::nullopt;  // a name must end with a NUL inside its field
  return std::string(name.begin(), end);
}

ProgramFile open_program_file(const std::filesystem::path& folder, const std::filesystem::path& relative,
                              std::string_view program_name) {
  TrustedFile file;
  open_trusted(folder, relative, file);
  if (!file.why.empty()) return {nullptr, file.why};
  // The record is read from the very file that was checked, before any of its code can run.
  const std::optional<std::string> name = program_record_name(file_tail(file.fd.get()));
  if (!name) return {nullptr, "no program record"};
  if (!same_name(*name, program_name)) return {nullptr, "a program record for " + *name};
  // Every symbol is bound now: a module that wants a service this program does not have is
  // refused here rather than failing in the middle of its run. It is never unloaded. It is
  // loaded through its open descriptor, so that no other file can have taken its name meanwhile.
  const std::string self = "/proc/self/fd/" + std::to_string(file.fd.get());
  void* module = ::dlopen(self.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* why = ::dlerror();
    return {nullptr, std::string("cannot load: ") + (why != nullptr ? why : "unknown reason")};
  }
  auto entry = reinterpret_cast<ProgramModuleEntry>(::dlsym(module, program_entry_name));
  if (entry == nullptr) return {nullptr, std::string("no entry ") + program_entry_name};
  return {entry, "program"};
}

namespace {

bool run_window_for_module(const ProgramHost* host, Window* window, int row, int col,
                           EventRecord* event) {
  try {
    *event = host->windows->run_window(*window, row, col);
    return true;
  } catch (...) {
    *static_cast<std::exception_ptr*>(host->stopped) = std::current_exception();
    return false;
  }
}

}  // namespace

bool run_program_module(ProgramModuleEntry entry, Screen& screen, WindowService& windows,
                        ProgramEnd& end) {
  std::exception_ptr stopped;
  const ProgramHost host{sizeof(Screen), sizeof(WindowService), &screen, &windows,
                         run_window_for_module, &stopped};
  const bool ran = entry(&host, &end) == 0;
  if (stopped) std::rethrow_exception(stopped);
  return ran;
}

}  // namespace platform
