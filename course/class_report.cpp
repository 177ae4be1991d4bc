/*
 * Folds the lines of one or more results logs into a row for each student, holding a cell for each
 * exercise and the attempts in time order. A line passes the same gates in turn: it is parsed,
 * matched to an exercise, checked against the lines already met, then held to the date and student
 * filters. What gets through goes into the cell and the attempt list together, so the two agree.
 * The functions at the end (band, median, one-decimal text, date) keep no state.
 */
#include "course/class_report.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_set>

#include "course/exercises.h"
#include "course/results_reader.h"

namespace course {

namespace {

// The results.csv a source names: a folder's own, or the file itself.
std::string log_file_of(const std::string& source) {
  struct stat info {};
  if (::stat(source.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return source + "/results.csv";
  return source;
}

// Letter case does not tell students apart, as on the menu.
std::string student_key(std::string_view name) {
  std::string key(name);
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

std::optional<std::size_t> exercise_place(const LogEntry& entry) {
  const Exercise* exercise = find_exercise(entry.program, static_cast<std::int16_t>(entry.exercise_number));
  // A number too big for 16 bits could wrap onto a real exercise, 65537 onto 1, so the unwrapped
  // number is compared again.
  if (exercise == nullptr || entry.exercise_number != exercise->number) return std::nullopt;
  // The distance from the table's start is the place, so find_exercise must return an element of
  // that table, not a copy.
  return static_cast<std::size_t>(exercise - exercises().data());
}

void add_attempt(Cell& cell, const Attempt& attempt) {
  ++cell.attempts;
  if (attempt.outcome == Outcome::Quit) cell.quit = true;
  if (attempt.outcome == Outcome::Completed && (!cell.best || attempt.result > *cell.best)) {
    cell.best = attempt.result;
    cell.best_text = attempt.result_text;
  }
  // With >=, the later read of two attempts at the same moment wins, which agrees with the stable
  // sort of the row's attempts.
  if (!cell.last || attempt.when >= cell.last->when) cell.last = attempt;
}

}  // namespace

ClassSummary summarise_results(const std::vector<std::string>& sources, const ReportFilter& filter,
                               ReadNotes& notes) {
  const std::size_t exercise_count = exercises().size();
  const std::string wanted = student_key(filter.student);
  std::unordered_set<std::string> seen;
  std::map<std::string, StudentRow> rows;  // by key, so alphabetical
  ClassSummary summary;
  std::vector<std::string> files;
  for (const std::string& source : sources) {
    // A file named twice (as itself and by its folder) is read once.
    const std::string file = log_file_of(source);
    // A path that cannot be resolved gives null, and the name as written stands in for it.
    char* real = ::realpath(file.c_str(), nullptr);
    const std::string identity = real != nullptr ? real : file;
    std::free(real);
    if (std::find(files.begin(), files.end(), identity) != files.end()) continue;
    files.push_back(identity);
    std::size_t number = 0;
    LocalTimes times;
    const bool read = for_each_line(file, UINT64_MAX, [&](std::string_view line) {
      ++number;
      // Stripped before the line goes into seen, so a copy with CRLF line ends still matches one
      // without.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (line.empty() || (number == 1 && line == csv_header().substr(0, csv_header().size() - 1))) {
        return;
      }
      std::optional<LogEntry> entry = read_csv_line(line, times);
      std::optional<std::size_t> place = entry ? exercise_place(*entry) : std::nullopt;
      if (!place) {
        notes.skipped.push_back({file, number});
        return;
      }
      // This stands before the filters, so duplicates also counts repeated lines that the report
      // would leave out.
      if (!seen.emplace(line).second) {
        ++notes.duplicates;
        return;
      }
      if (filter.since && entry->when < *filter.since) return;
      const std::string key = student_key(entry->student);
      if (!wanted.empty() && key != wanted) return;
      // Rows are made after the filters, so no student stands in the summary without an attempt;
      // student_page depends on that.
      StudentRow& row = rows[key];
      if (row.cells.empty()) {
        row.name = entry->student;
        row.cells.resize(exercise_count);
      }
      Attempt attempt{entry->when, *place, entry->outcome, entry->result, entry->result_text};
      // add_attempt copies the attempt, so it has to run before the move below.
      add_attempt(row.cells[*place], attempt);
      row.attempts.push_back(std::move(attempt));
      ++summary.results;
    });
    (read ? notes.read : notes.missing).push_back(file);
  }
  for (auto& [key, row] : rows) {
    std::stable_sort(row.attempts.begin(), row.attempts.end(),
                     [](const Attempt& a, const Attempt& b) { return a.when < b.when; });
    summary.students.push_back(std::move(row));
  }
  return summary;
}

Band band_of(double result) {
  if (result < 70) return Band::Low;
  if (result < 90) return Band::Middle;
  return Band::High;
}

// Sorts its own copy. For 60, 80, 90, 100 middle is 2 and the median (80 + 90) / 2 = 85.
std::optional<double> median_of(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string result_text(double result) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", result);
  return text;
}

std::optional<std::time_t> read_date(std::string_view text) {
  int year = 0, month = 0, day = 0;
  char end = 0;
  // The %c catches a character after the day, making the count 4 instead of 3.
  if (text.size() != 10 ||
      std::sscanf(std::string(text).c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &end) != 3 ||
      text[4] != '-' || text[7] != '-' || month < 1 || month > 12 || day < 1 || day > 31) {
    return std::nullopt;
  }
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_isdst = -1;
  const std::time_t when = std::mktime(&local);
  if (when == -1 || local.tm_mday != day) return std::nullopt;  // 2026-02-30 is no day
  return when;
}

}  // namespace course
