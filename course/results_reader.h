#pragma once
// Reading results.csv back, so that a returning student sees the earlier results.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/results_log.h"

namespace course {

// A line of results.csv read back: the fields of csv_line, with the apostrophe before a
// formula sign taken off again and the texts in PC characters. The header, and a line that is not one of ours, give nothing.
std::optional<LogEntry> read_csv_line(std::string_view line);

// Every entry of a results.csv, oldest first; a missing or unreadable file gives none.
std::vector<LogEntry> read_results(const std::string& path);

}  // namespace course
