#pragma once
// The calculator's variables, named as its program names them. All start empty or zero each
// time the calculator starts; nothing survives from one start to the next.
#include "platform/windows/window_service.h"
#include "values/values.h"

namespace calculator {

struct CalculatorState {
  values::Text entry_text{80};       // the number being typed; shown on the LAST line
  double display_value = 0;          // x: shown on the DEC. and SCI. lines
  double running_total = 0;          // y: what the operator keys combine with
  double memory_value = 0;           // written by STO, read by RCL
  values::Text pending_operator{80}; // the operator key, while it was the latest key
  values::Text last_operator{80};    // what "=" applies; "=" after "=", empty after CLR
  values::Text key_char{80};         // the digit or full stop of the current key
  values::Text range_error{80};      // "Y" while the display pass has shown a range message
  platform::EventRecord current_event;
  platform::EventRecord previous_event;
  values::Text work_text{80};        // the trigonometric keys' text
};

}  // namespace calculator
