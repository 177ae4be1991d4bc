#pragma once
// The result record for the course menu (the block file itself: frame/record_file.h).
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

}  // namespace frame
