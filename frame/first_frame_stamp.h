#pragma once
// For the whole-run benchmark: when the environment variable COURSEWARE_FIRST_FRAME_STAMP is set,
// the backend is wrapped so that its first present() writes "first frame presented at NS" to
// standard error, NS being the wall-clock time in nanoseconds since the epoch. The benchmark
// compares it with the time at which it started the program.
#include <memory>

#include "platform/screen/backend.h"

namespace frame {

std::unique_ptr<platform::Backend> with_first_frame_stamp(std::unique_ptr<platform::Backend> backend);

}  // namespace frame
