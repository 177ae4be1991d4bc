#pragma once
// The variables of dcdrill: one struct, named as the exercises speak of them, passed by
// reference to every step. Everything starts at 0 or empty and lives for the whole run; nothing
// is reset within a run. Each exercise keeps its own variables in a section of its own below.
#include <cstdint>

#include "platform/window_service.h"
#include "values/values.h"

namespace dcdrill {

struct DrillState {
  // Event records that the exercises share. Before every run of an answer window an exercise
  // stores the reset marker into all three; the run writes its own record into one of them, so
  // afterwards only that one can be "none", and only when the student pressed ESC.
  platform::EventRecord item_event;    // drill answer windows, `go ahead` and `last`
  platform::EventRecord answer_event;  // `get user answer` and its CONTINUE
  platform::EventRecord fuse_event;    // `get fuse number`

  // Scoring.
  std::int16_t number_right = 0;
  std::int16_t number_wrong = 0;
  std::int16_t item_count = 0;
  double score_percent = 0;

  // Ohm's law and power drills.

  // Troubleshooting (series and series-parallel).

  // Fuse exercise.
};

}  // namespace dcdrill
