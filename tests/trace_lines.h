#pragma once
// What the end-to-end tests read in a run's trace and record: the lines that hold a text, the
// texts written at a cell, and the four lines of a result record.
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// The trace line of a text written at a cell, whatever its colour.
bool has_cells(const std::vector<std::string>& trace, int row, int col, std::string_view pc_text);

// How many trace lines hold `part`.
int count_lines(const std::vector<std::string>& trace, std::string_view part);

// How many trace lines write exactly this text, wherever and in whatever colour.
int count_texts(const std::vector<std::string>& trace, std::string_view pc_text);

// The four lines of a result record, each ended by LF CR.
std::string record_of(std::string_view name, std::string_view elapsed, std::string_view result);

}  // namespace e2e
