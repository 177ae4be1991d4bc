#pragma once
// What the course menu remembers between sessions: whether the tunes were on and the name last
// typed. A small file of its own in the state folder ("menu-memory"), lines of key=value:
//   tunes=off
//   student_name=Ann Smith
// in UTF-8. A missing file remembers nothing; an unreadable one, or a line that is not one of
// these (an unknown key, a name longer than the blank or with control characters), is passed
// over, so a damaged file never keeps the menu from starting.
#include <optional>
#include <string>

namespace course {

struct MenuMemory {
  std::optional<bool> quiet;                // the tunes were off
  std::optional<std::string> student_name;  // PC characters, at most max_name_length
  friend bool operator==(const MenuMemory&, const MenuMemory&) = default;
};

inline constexpr std::size_t max_name_length = 60;  // the name blank's width

std::string menu_memory_path(const std::string& state_folder);

MenuMemory read_menu_memory(const std::string& path);

// Replaces the file in one rename (readable by the user only: it holds a name). Returns an error
// text naming the file and the reason, or empty.
std::string write_menu_memory(const std::string& path, const MenuMemory& memory);

}  // namespace course
