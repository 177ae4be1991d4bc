#pragma once
// What the runs of dcsolve's exercises, direct-current and alternating-current alike, type and
// read: the rows of the answer blanks, the answers as typed, the script through the cards and the
// command line of a run.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/run_program.h"

namespace e2e {

// The row of answer blank `i` (from 1) on an answer card.
inline int blank_row(int i) { return 3 + 2 * i; }

// A value as the program writes it with this many decimals.
std::string with_decimals(double value, int digits);

// The typed text of an answer: as many digits as fit the nine characters of a blank.
std::string typed_answer(double value);

// Instruction card READY, then the typed blanks in order (Enter after each), then READY on the
// answer card and on the completion card.
std::string script_typing(const std::vector<std::string>& blanks);

// What a run with every one of its `blanks` answers typed right shows: RIGHT ! on every row, the
// right tune once an item and never the wrong one, and the grade 100.0 on the screen and in the
// record.
void expect_every_answer_right(const ScriptedRun& run, int blanks);

// A run of `exercise` with this tick count at 10:00:00, the options after the exercise number.
std::vector<std::string> run_args(std::uint32_t ticks, int exercise, std::string_view options = "");

}  // namespace e2e
