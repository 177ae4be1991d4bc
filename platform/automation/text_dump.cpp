/*
 * Turns the grid of text cells into UTF-8 lines and writes them to a file in one go, reporting
 * failure as the system's error text.
 */
#include "platform/automation/text_dump.h"

#include <cerrno>
#include <cstring>
#include <cstdio>

#include "platform/screen/pc_chars.h"

namespace platform {

std::string text_dump(const TextGrid& cells) {
  std::string dump;
  for (const auto& row : cells.cells) {
    std::string line(row.begin(), row.end());
    for (char& c : line) {
      // Done on the copy and before the conversion, so the grid stays unchanged.
      if (c == '\0') c = ' ';
    }
    dump += pc_to_utf8(line);
    dump += '\n';
  }
  return dump;
}

// Through stdio, as the trace: the programs carry no C++ stream.
std::string write_text_dump(const TextGrid& cells, const std::string& path) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return std::strerror(errno);
  const std::string dump = text_dump(cells);
  const bool written = std::fwrite(dump.data(), 1, dump.size(), out) == dump.size();
  // Kept because fclose may overwrite errno. The file is closed even after a short write, and a
  // failed close counts too, since buffered bytes may reach the disk only then.
  const int write_error = errno;
  if (std::fclose(out) != 0 || !written) return std::strerror(written ? errno : write_error);
  return "";
}

}  // namespace platform
