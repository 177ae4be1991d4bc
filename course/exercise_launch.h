#pragma once
// Starting an exercise program as a child process and reading the record it left in the menu's
// result block.
#include <optional>
#include <string>
#include <vector>

#include "course/record_reader.h"

namespace course {

// Where the record goes in the block: the command line names this segment and offset, and the
// program writes at the offset + 16.
constexpr int block_segment = 1;
constexpr int block_offset = 32;
constexpr std::size_t record_position = block_offset + 16;
// The block is made fresh, all zeros, before every start: room for four lines of 80
// characters after the record position.
constexpr std::size_t block_size = 512;

struct LaunchRequest {
  std::string program_path;             // built from --programs and the program's fixed name
  std::vector<std::string> options;     // --screen, --script, --clock, --ticks for the child
  int exercise_number = 0;
  bool quiet = false;                   // a q in field 5
  std::string block_path;               // the menu's result block file
};

struct LaunchResult {
  bool started = false;
  std::string error;                    // why the program could not be started
  std::optional<ResultRecord> record;   // nothing: ended without a record
  std::string ending;                   // how it ended, for the message: "exit code 3", "signal 9"
};

// The command line the programs read: segment, offset, the unused field, the exercise number
// and "q" when the tunes are off.
std::string command_line_of(int exercise_number, bool quiet);

// The argument vector of the child, program path first.
std::vector<std::string> child_arguments(const LaunchRequest& request);

// Why the program cannot be started (not there, not executable), or empty when it can.
std::string start_problem(const std::string& program_path);

// Zeros the block, starts the program with its argument vector (no shell), standard input from
// /dev/null, waits for it, and reads the record from the block.
LaunchResult launch_exercise(const LaunchRequest& request);

}  // namespace course
