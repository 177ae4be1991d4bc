#include "platform/automation/text_dump.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/screen/pc_chars.h"

namespace platform {

std::string text_dump(const TextGrid& cells) {
  std::string dump;
  for (const auto& row : cells.cells) {
    std::string line(row.begin(), row.end());
    for (char& c : line) {
      if (c == '\0') c = ' ';
    }
    dump += pc_to_utf8(line);
    dump += '\n';
  }
  return dump;
}

std::string write_text_dump(const TextGrid& cells, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return std::strerror(errno);
  out << text_dump(cells);
  out.flush();
  if (!out) return std::strerror(errno);
  return "";
}

}  // namespace platform
