#pragma once
// Reading the four-line result record an exercise program left in the menu's result block.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace course {

// How a started exercise ended, as the menu shows and logs it.
enum class Outcome {
  Completed,  // a record with a grade or score
  Quit,       // a record with the abandon marker 333
  NoResult,   // no record at all: the program was killed, crashed or could not write it
};

struct ResultRecord {
  std::string exercise_name;  // the first line as written, trailing blanks kept (PC characters)
  std::string elapsed;        // what follows "ELAPSED TIME = " (empty after QUIT)
  std::string result_text;    // the third line, "86.6", "333.0"
  double result = 0;          // the third line as a number
  Outcome outcome = Outcome::Completed;  // Completed or Quit
};

// The abandon marker that QUIT writes as the result.
constexpr double abandon_marker = 333;

// The record that starts at `position` of the block: four lines, each ended by line feed and
// carriage return in either order. Nothing when the block holds no whole record there: too short,
// still the zeros the menu left (a NUL before a line end), a second line without
// "ELAPSED TIME = " or a third line that is not a number.
std::optional<ResultRecord> read_record(std::string_view block, std::size_t position);

// The exercise name without its trailing blanks.
std::string_view trimmed_name(std::string_view name);

}  // namespace course
