#pragma once
// What the schematics of SERIES CIRCUITS THREE and COMBINATION CIRCUITS THREE show in place of
// the hidden resistor's value: its current or its voltage, and in the combination also the total
// current and, when R1 is hidden behind its current, the current of R2.
#include <cstdint>
#include <string>
#include <vector>

#include "dcsolve/solve_state.h"

namespace dcsolve {

enum class GivenItem {
  TotalCurrent,     // It
  CurrentOfR2,      // IR2
  HiddenResistor,   // the current or voltage of the hidden resistor
};

struct Given {
  GivenItem item;
  std::string text;  // PC characters, e.g. "29.239ma" or "13.742 V"
};

// The givens in the order they are shown. Read the correct answers before hide_resistor().
std::vector<Given> givens_of(SolveState& state, std::int16_t exercise_number);

}  // namespace dcsolve
