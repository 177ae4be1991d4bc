#pragma once
// What every step of the course menu is handed: the screen and window service, the menu's
// variables, and the settings the options gave.
#include <deque>
#include <string>
#include <vector>

#include "course/exercises.h"
#include "course/menu_memory.h"
#include "course/results_history.h"
#include "course/results_log.h"
#include "platform/screen/screen.h"
#include "platform/windows/window_service.h"
#include "values/values.h"

namespace course {

// The menu's variables. They live for the whole session.
struct CourseState {
  values::Text student_name{max_name_length + 1};  // as typed, PC characters: the blank's width
  bool quiet = false;             // the student switched the tunes off
  MenuMemory remembered;          // what the state folder's memory file holds
  std::vector<LogEntry> results;  // every result of the session, every student, in order
  ResultsHistory history;         // the results of earlier sessions, read when first needed
  std::string message;            // PC text under the exercises; empty for none
  platform::EventRecord menu_event;
  platform::EventRecord option_event;
  platform::EventRecord result_event;
};

struct CourseSettings {
  std::string programs_folder;            // where the exercise programs are
  bool headless = false;
  std::deque<std::string> child_scripts;  // one for each exercise started, in turn
  std::vector<std::string> child_options; // --clock and --ticks, handed on to every exercise
  std::string data_folder;                // the results logs and certificates (the lab's or the user's)
  std::string data_error;                 // why the data folder cannot be used; empty if it can
  std::string fallback_folder;            // the user's own, when data_folder is the lab's; else empty
  std::string block_path;                 // the result block; empty when it cannot be made
  std::string block_error;
  std::string memory_path;                // what the menu remembers; empty when it cannot
};

struct Course {
  platform::Screen& screen;
  platform::WindowService& windows;
  CourseState& state;
  CourseSettings& settings;
};

// The message of an exercise chosen before a name was typed.
inline constexpr std::string_view type_name_first = "TYPE YOUR NAME IN THE BLANK FIRST.";

// The student's name without blanks around it.
std::string student_of(const CourseState& state);

// How many results the RESULTS card shows, the newest.
inline constexpr std::size_t results_card_room = 14;

// The newest result of the student for the exercise (of the session, else of the earlier ones),
// nullptr when there is none.
const LogEntry* last_result(CourseState& state, const Exercise& exercise);

// The result as the menu shows it beside an exercise: "86.6 %", "QUIT", "NO RESULT".
std::string shown_result(const LogEntry& entry);

// The title card with the menu's welcome over it, until READY (or ESC); then a clear screen.
void show_welcome_card(Course& course);

// What the student chose on the menu card.
struct MenuChoice {
  enum class Kind { Exercise, Results, Tunes, Esc } kind = Kind::Esc;
  const Exercise* exercise = nullptr;
};
MenuChoice run_menu_card(Course& course);

// Writes the tunes switch and the student's name to the memory file when they changed.
void remember_menu(Course& course);

// The ESC options of the menu: true for QUIT, false for CONTINUE (or ESC).
bool run_esc_card(Course& course);

// The student's results of the session, until MENU.
void show_results_card(Course& course);

// The result of an exercise just worked; after a completed one it offers PRINT CERTIFICATE.
void show_result_card(Course& course, const LogEntry& entry);

// Starts the exercise, waits for it, logs and keeps its result, and shows the result card.
void work_exercise(Course& course, const Exercise& exercise);

// Breaks a PC text into lines of at most `width` characters, at blanks (or after the slashes of
// a path) where it can.
std::vector<std::string> wrapped(std::string_view text, std::size_t width);

// The wrapped lines of a text, at most `rows` of them: a text that needs more keeps its end on
// the last row, after "..." (the end of a message names the file or the reason).
std::vector<std::string> wrapped_in(std::string_view text, std::size_t width, std::size_t rows);

}  // namespace course
