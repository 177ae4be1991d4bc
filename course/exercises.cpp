/*
 * Answers the menu's questions from one constexpr table: the whole list, the heading of a group,
 * or a single exercise by program and number. The span and the pointers given out refer to that
 * table itself. They therefore stay valid for the whole run, and nobody frees them.
 */
#include "course/exercises.h"

namespace course {

namespace {

// The names of the AC items (dcsolve 9 to 14) are the menu's own until their instruction cards
// name them; the record's own name wins in the logs whenever it carries one.
constexpr Exercise table[] = {
    {"dcsolve", 1, "SERIES CIRCUITS ONE", Group::DcCircuits},
    {"dcsolve", 2, "SERIES CIRCUITS TWO", Group::DcCircuits},
    {"dcsolve", 3, "PARALLEL CIRCUITS ONE", Group::DcCircuits},
    {"dcsolve", 4, "PARALLEL CIRCUITS TWO", Group::DcCircuits},
    {"dcsolve", 5, "COMBINATION CIRCUITS ONE", Group::DcCircuits},
    {"dcsolve", 6, "COMBINATION CIRCUITS TWO", Group::DcCircuits},
    {"dcsolve", 7, "SERIES CIRCUITS THREE", Group::DcCircuits},
    {"dcsolve", 8, "COMBINATION CIRCUITS THREE", Group::DcCircuits},
    {"dcsolve", 9, "SERIES RC CIRCUITS", Group::AcItems},
    {"dcsolve", 10, "SERIES RL CIRCUITS", Group::AcItems},
    {"dcsolve", 11, "SERIES RLC CIRCUITS", Group::AcItems},
    {"dcsolve", 12, "PARALLEL RLC CIRCUITS", Group::AcItems},
    {"dcsolve", 13, "PARALLEL RC CIRCUITS", Group::AcItems},
    {"dcsolve", 14, "PARALLEL RL CIRCUITS", Group::AcItems},
    {"dcdrill", 1, "OHMS LAW", Group::Drills},
    {"dcdrill", 2, "POWER CALCULATIONS", Group::Drills},
    {"dcdrill", 3, "SERIES TROUBLESHOOTING", Group::Drills},
    {"dcdrill", 4, "PARALLEL TROUBLESHOOTING", Group::Drills},
    {"dcdrill", 5, "COMBO TROUBLESHOOTING", Group::Drills},
};

}  // namespace

std::span<const Exercise> exercises() { return table; }

// The switch has no default, so a compiler can warn when a new Group gets no heading here.
std::string_view group_heading(Group group) {
  switch (group) {
    case Group::DcCircuits: return "DC CIRCUITS";
    case Group::AcItems: return "AC CIRCUITS";
    case Group::Drills: return "DRILLS AND TROUBLESHOOTING";
  }
  // Reached only by a value outside the three enumerators.
  return "";
}

// Program and number must both match, since numbers repeat between programs: ("dcdrill", 1) finds
// OHMS LAW, ("dcsolve", 1) SERIES CIRCUITS ONE.
const Exercise* find_exercise(std::string_view program, std::int16_t number) {
  for (const Exercise& exercise : table) {
    if (exercise.program == program && exercise.number == number) return &exercise;
  }
  return nullptr;
}

}  // namespace course
