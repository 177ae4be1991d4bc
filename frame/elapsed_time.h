#pragma once
// Elapsed time of an exercise: the differences of the end and start times of day with the
// borrows of a clock; a run that passes midnight gets the day's 24 hours added.
#include "frame/program.h"
#include "platform/screen/backend.h"

namespace frame {

void store_start_time(ElapsedTime& times, platform::TimeOfDay now);

// Stores `now` as the end time, lowers end_minutes and end_hours by the borrows, computes the
// differences and writes them as hh:mm:ss into elapsed_text (two digits at least each).
void store_elapsed_time(ElapsedTime& times, platform::TimeOfDay now, values::Text& elapsed_text);

}  // namespace frame
