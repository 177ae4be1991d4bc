#pragma once
// The teacher's class report, as data: the results logs of one or many machines read and merged,
// and for each student and exercise the best and last result and the number of attempts, in the
// menu's order. class_report_pdf.h draws it.
#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/results_log.h"

namespace course {

// A line of a results log that could not be read: the file and its line number (from 1).
struct SkippedLine {
  std::string file;
  std::size_t line = 0;
};

// What the reading met besides the results.
struct ReadNotes {
  std::vector<std::string> read;     // the files read
  std::vector<std::string> missing;  // files or folders named that could not be read
  std::vector<SkippedLine> skipped;  // lines that are not results
  std::size_t duplicates = 0;        // lines seen a second time (a copy of a log), counted once
};

// Which results the report takes.
struct ReportFilter {
  std::optional<std::time_t> since;  // results from this moment on
  std::string student;               // PC characters; empty for every student
};

// One result of a student in time, for the progress chart.
struct Attempt {
  std::time_t when = 0;
  std::size_t exercise = 0;  // the exercise's place in the menu's order
  Outcome outcome = Outcome::NoResult;
  double result = 0;         // for a completed attempt
  std::string result_text;   // as the record showed it, "86.6"
};

// A student's results for one exercise.
struct Cell {
  std::size_t attempts = 0;
  std::optional<double> best;         // the best completed result
  std::string best_text;              // as the record showed it
  std::optional<Attempt> last;        // the newest attempt, completed or not
  bool quit = false;                  // some attempt ended with QUIT
};

struct StudentRow {
  std::string name;            // PC characters, as first met
  std::vector<Cell> cells;     // one an exercise, in the menu's order
  std::vector<Attempt> attempts;  // oldest first
};

struct ClassSummary {
  std::vector<StudentRow> students;  // in alphabetical order, letter case ignored
  std::size_t results = 0;           // result lines taken
};

// Reads the results.csv named by each source (a file as it is, a folder's results.csv) a line at
// a time and sums their results up for the report. A line met a second time, in the same file or
// another (copies of one log from several machines), counts once. The notes say what else was
// met: files that could not be read, lines that are not results.
ClassSummary summarise_results(const std::vector<std::string>& sources, const ReportFilter& filter,
                               ReadNotes& notes);

// The band of a result, as the report colours it: under 70 %, 70 to 90 %, 90 % and more.
enum class Band { Low, Middle, High };
Band band_of(double result);

// The median of the values (the mean of the middle two for an even count); none for none.
std::optional<double> median_of(std::vector<double> values);

// A result as the programs show it: one decimal, "86.6".
std::string result_text(double result);

// "2026-09-30" as the local midnight that starts that day; none for anything else.
std::optional<std::time_t> read_date(std::string_view text);

}  // namespace course
