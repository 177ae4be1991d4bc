#pragma once
// The exercises the course menu offers: which program works each one, its number on the
// command line, the name the menu shows, and the group it is listed in.
#include <cstdint>
#include <span>
#include <string_view>

namespace course {

enum class Group { DcCircuits, AcItems, Drills };

struct Exercise {
  std::string_view program;  // the program's file name beside the menu: "dcsolve", "dcdrill"
  std::int16_t number;       // field 4 of the command line
  std::string_view name;     // as the menu lists it and as the record names it, blanks trimmed
  Group group;
};

// All exercises, group by group, in the order of the menu.
std::span<const Exercise> exercises();

// The heading of a group on the menu card.
std::string_view group_heading(Group group);

// The menu's exercise of a program and number; nullptr for one it does not offer.
const Exercise* find_exercise(std::string_view program, std::int16_t number);

}  // namespace course
