#pragma once
// The command line the course menu passes: the tail after the program name, split into fields.
// Field 1 and 2 name the parent's result block (segment and offset), field 3 is not used,
// field 4 is the exercise number and field 5 the options (q: no tunes).
#include <string>
#include <string_view>
#include <vector>

namespace frame {

struct FrameState;

// The tail as the programs see it: leading blanks skipped, at most 79 characters up to a
// carriage return, trailing blanks removed.
std::string command_tail(std::string_view raw);

// A comma, a hyphen or a blank ends a field; blanks and hyphens at the start of a field are
// skipped; at most 80 characters are examined.
std::vector<std::string> split_fields(std::string_view tail);

// Reads the tail into command_fields, result_segment, result_offset, write_position, quiet_mode
// and exercise_number. Fields that hold no number read as 0.
void read_command_line(std::string_view raw_tail, FrameState& state);

}  // namespace frame
