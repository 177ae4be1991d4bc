#pragma once
// The results log a teacher reads: results.csv for a spreadsheet and results.jsonl with one
// xAPI statement a line for a learning record store. One entry a started exercise.
#include <ctime>
#include <string>
#include <string_view>

#include "course/record_reader.h"

namespace course {

struct LogEntry {
  std::time_t when = 0;       // the end of the exercise; written as local time
  std::string student;        // PC characters, as typed
  std::string program;        // "dcsolve", "dcdrill"
  int exercise_number = 0;
  std::string exercise_name;  // PC characters, trailing blanks removed
  std::string elapsed;        // "00:04:12"; empty after QUIT or without a record
  Outcome outcome = Outcome::NoResult;
  std::string result_text;    // the record's third line, "86.6"; empty without a record
  double result = 0;
};

// The first line of results.csv.
std::string_view csv_header();

// Whether a spreadsheet would take the text for a formula: it starts with = + - @, a tab or a
// carriage return.
bool looks_like_formula(std::string_view text);

// One line of results.csv, ended by a line feed: date and time, student, program, exercise
// number, exercise name, elapsed time, result ("quit" for the abandon marker, "no result"
// without a record). Fields are UTF-8, quoted when they hold a comma, a quote or a line end
// (quotes doubled). A text field that a spreadsheet would take for a formula (starting with
// = + - @, a tab or a carriage return) gets a leading apostrophe.
std::string csv_line(const LogEntry& entry);

// One line of results.jsonl, ended by a line feed: an xAPI statement with the student as the
// actor (by name), "completed" for a result and "terminated" for QUIT or no result, the exercise
// as the activity, the score scaled to 0..1 and the elapsed time as an ISO 8601 duration.
std::string xapi_statement(const LogEntry& entry);

// "00:04:12" as "PT4M12S"; empty for a text that is not HH:MM:SS.
std::string iso_duration(std::string_view elapsed);

// Adds `line` at the end of the file in one write, under an exclusive lock so that two menus
// writing at once do not mix their lines. A new or empty file gets `header` first; a file whose
// last line was left without its line end gets one first. A write that does not go through
// whole is taken back, so the file never ends in half a line. Returns an error text naming the
// file and the reason, or empty.
std::string append_line(const std::string& path, std::string_view header, std::string_view line);

}  // namespace course
