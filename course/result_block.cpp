#include "course/result_block.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace course {

namespace {

constexpr std::string_view block_prefix = "result-block.";
constexpr std::string_view record_prefix = ".courseware-record-";

bool is_alphanumeric(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Waits for a lock, through signals.
void lock(int fd, int how) {
  while (::flock(fd, how) != 0 && errno == EINTR) {
  }
}

// A file of the folder that nobody holds locked now (a run holds its block locked while it writes).
bool unlocked(int folder, const std::string& name) {
  const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

// Removes the blocks and the runs' new blocks that earlier menus left: only plain files of our
// naming and of this user, and only those no run is writing. A run's new block belongs to the
// run that holds the block it is named after locked.
void remove_leftovers(int folder) {
  const int listed = ::dup(folder);
  if (listed < 0) return;
  DIR* dir = ::fdopendir(listed);
  if (dir == nullptr) {
    ::close(listed);
    return;
  }
  struct Entry {
    std::string name;
    struct stat info;
  };
  std::vector<Entry> entries;
  while (const dirent* entry = ::readdir(dir)) {
    Entry e{entry->d_name, {}};
    if (::fstatat(folder, e.name.c_str(), &e.info, AT_SYMLINK_NOFOLLOW) == 0) entries.push_back(e);
  }
  ::closedir(dir);
  for (const Entry& e : entries) {
    if (!S_ISREG(e.info.st_mode) || e.info.st_uid != ::geteuid()) continue;
    if (is_block_name(e.name)) {
      if (unlocked(folder, e.name)) ::unlinkat(folder, e.name.c_str(), 0);
    } else if (is_record_name(e.name)) {
      const auto inode = std::strtoull(e.name.c_str() + record_prefix.size(), nullptr, 16);
      const bool in_use = std::any_of(entries.begin(), entries.end(), [&](const Entry& other) {
        return other.info.st_ino == inode && !unlocked(folder, other.name);
      });
      if (!in_use) ::unlinkat(folder, e.name.c_str(), 0);
    }
  }
}

}  // namespace

bool is_block_name(std::string_view name) {
  return name.size() == block_prefix.size() + 6 && name.starts_with(block_prefix) &&
         std::all_of(name.begin() + block_prefix.size(), name.end(), is_alphanumeric);
}

bool is_record_name(std::string_view name) {
  return name.size() > record_prefix.size() && name.size() <= record_prefix.size() + 16 &&
         name.starts_with(record_prefix) &&
         std::all_of(name.begin() + record_prefix.size(), name.end(), is_hex);
}

ResultBlock::ResultBlock(const FolderResult& folder) {
  if (!folder.error.empty()) {
    m_error = folder.error;
    return;
  }
  m_folder = ::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (m_folder >= 0) {
    // No other menu runs when the folder can be had alone: what is there now was left behind.
    if (::flock(m_folder, LOCK_EX | LOCK_NB) == 0) remove_leftovers(m_folder);
    lock(m_folder, LOCK_SH);
  }
  std::string pattern = folder.path + "/" + std::string(block_prefix) + "XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    m_error = "cannot make the result block in " + folder.path + ": " + std::strerror(errno);
    return;
  }
  ::close(fd);
  m_path = pattern;
}

ResultBlock::~ResultBlock() {
  if (!m_path.empty()) ::unlink(m_path.c_str());
  if (m_folder >= 0) ::close(m_folder);
}

}  // namespace course
