#pragma once
// The result record for the course menu and the file that stands for the menu's result block.
#include <string>
#include <string_view>
#include <vector>

#include "frame/program.h"

namespace frame {

// The four lines of the record without their line ends: exercise name (trailing blanks kept),
// "ELAPSED TIME = " and the elapsed time, the result with one decimal, "printout".
std::vector<std::string> record_lines(const FrameState& state, double result);

// The bytes of the record: each line followed by 0Ah 0Dh (line feed before carriage return).
std::string record_bytes(const std::vector<std::string>& lines);

// Writes `bytes` into the file at `offset`, keeping every other byte; a missing file is created
// with zero bytes before the record. The file is replaced in one step (temporary file in the same
// folder, flushed to disk, renamed), so it is always either the old or the complete new block.
// Returns an error text naming the file and the reason, or empty on success.
std::string write_into_block_file(const std::string& path, std::size_t offset,
                                  std::string_view bytes);

}  // namespace frame
