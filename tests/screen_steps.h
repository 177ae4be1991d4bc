#pragma once
// A headless run seen screen by screen: the program writes its trace and a picture of the screen
// at every wait for input into one stream, so each screen comes with exactly the trace lines
// written before it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/framebuffer.h"
#include "tests/run_program.h"

namespace e2e {

struct Screenful {
  std::size_t trace_lines = 0;  // how many trace lines were written before it
  platform::Framebuffer pixels;
};

struct SteppedRun {
  RunResult result;
  std::vector<std::string> trace;
  std::vector<Screenful> screens;
};

// Runs `program` headless with the script and the arguments, taking a picture before each input
// line of the script (key, type, click, cell, button) and at the script's end.
SteppedRun run_screen_by_screen(const TempFolder& folder, const std::string& program,
                                std::string_view script, std::vector<std::string> more_args);

// The pictures and trace lines of a stream that holds both, in order.
void split_stream(std::string_view stream, SteppedRun& run);

}  // namespace e2e
