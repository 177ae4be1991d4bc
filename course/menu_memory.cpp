/*
 * Stores the tunes setting and the student's name as text and reads them back. Names are PC
 * characters in memory and UTF-8 on disk, so both directions convert, and reading also checks that
 * the name fits the blank. Writing goes through a temporary file that takes the real name only
 * after its bytes are written and it is closed without error.
 */
#include "course/menu_memory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "course/plain_file.h"
#include "platform/screen/pc_chars.h"

namespace course {

namespace {

constexpr std::string_view tunes_key = "tunes=";
constexpr std::string_view name_key = "student_name=";
// Far more than the two lines take; a larger file is not this menu's.
constexpr std::size_t largest_file = 4096;

// A name the blank could have held: printable PC characters, not all blanks.
std::optional<std::string> name_of(std::string_view utf8) {
  const std::string pc = platform::utf8_to_pc(utf8);
  // The length is measured after the conversion, because one PC character may take several bytes
  // in UTF-8.
  if (pc.empty() || pc.size() > max_name_length || pc.find_first_not_of(' ') == std::string::npos) {
    return std::nullopt;
  }
  for (char c : pc) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
  }
  return pc;
}

bool write_all(int fd, std::string_view bytes) {
  // write may take only part of the bytes; the loop goes on with the rest.
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

}  // namespace

std::string menu_memory_path(const std::string& state_folder) { return state_folder + "/menu-memory"; }

MenuMemory read_menu_memory(const std::string& path) {
  MenuMemory memory;
  const std::string text = read_plain_file(path, largest_file, Links::Refuse);
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    // Without a final line feed, end is npos and substr takes all that is left, so the last line
    // still counts.
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (line == "tunes=on" || line == "tunes=off") {
      memory.quiet = line == "tunes=off";
    } else if (line.starts_with(name_key)) {
      if (auto name = name_of(line.substr(name_key.size()))) memory.student_name = std::move(name);
    }
  }
  return memory;
}

std::string write_menu_memory(const std::string& path, const MenuMemory& memory) {
  std::string text;
  if (memory.quiet) text += std::string(tunes_key) + (*memory.quiet ? "off" : "on") + "\n";
  if (memory.student_name) text += std::string(name_key) + platform::pc_to_utf8(*memory.student_name) + "\n";
  // The temporary file is in the target's folder, so that rename stays on one file system and can
  // replace the file in one step.
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());  // created for the user alone
  if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
  std::string error;
  if (!write_all(fd, text)) error = std::strerror(errno);
  // The descriptor is closed even after a failed write, but the first error is the one reported.
  if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
  if (error.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) error = std::strerror(errno);
  if (!error.empty()) {
    ::unlink(temporary.c_str());
    return "cannot write " + path + ": " + error;
  }
  return {};
}

}  // namespace course
