#pragma once
// Reading results.csv back, so that a returning student sees the earlier results.
#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/results_log.h"

namespace course {

// Turns the times of results.csv ("2026-03-02 09:15:00", local time) into calendar times with
// one look at the time zone for each hour that occurs, not one for each line: a local hour has
// one offset from UTC. The hours looked up are kept in a small table, so that logs merged from
// several machines, whose lines take turns between days, cost no more. A text not in exactly
// that form is read as strptime reads it, with a look of its own.
class LocalTimes {
 public:
  std::optional<std::time_t> read(std::string_view text);

 private:
  struct Hour {
    long long key = -1;     // year, month, day and hour
    std::time_t start = 0;  // its first second
  };
  std::array<Hour, 512> m_hours;  // by key, the newest of those that share a place
};

// A line of results.csv read back: the fields of csv_line, with the apostrophe before a
// formula sign taken off again and the texts in PC characters. The header, and a line that is not one of ours, give nothing.
std::optional<LogEntry> read_csv_line(std::string_view line);
// The same with the times read by `times`. A `student` (PC characters) that is not empty makes
// the line of any other student give nothing, before its time is read; letter case does not
// count.
std::optional<LogEntry> read_csv_line(std::string_view line, LocalTimes& times,
                                      std::string_view student = {});

// Calls `line` with each line of the file (without its line feed) up to byte `limit`, reading a
// block at a time. Only a plain file is read, opened without waiting, so that a pipe or a device
// left in the log's place cannot hold the menu up. False when it cannot be read.
bool for_each_line(const std::string& path, std::uint64_t limit,
                   const std::function<void(std::string_view line)>& line);

// Every entry of a results.csv, oldest first; a missing or unreadable file gives none.
std::vector<LogEntry> read_results(const std::string& path);

}  // namespace course
