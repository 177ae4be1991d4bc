#pragma once
// The calculator's working, one key event at a time, without a screen. It keeps one running
// total, one memory and a typed entry of up to 20 characters. Operator keys do not wait for the
// next operand: each combines the running total with the number just entered at once, by its
// own operation; "=" applies the last operator once more with the number entered after it.
#include <string>

#include "calculator/calculator_state.h"

namespace calculator {

// Step 1 of the key loop: a "*", "/" or "." that repeats the last accepted event is dropped
// (false); any other event becomes the current and the last accepted event (true).
bool take_event(CalculatorState& s, const platform::EventRecord& event);

// Steps 2 to 5 for the current event: key character, entry, function keys, operator keys.
void work_event(CalculatorState& s);

// Whether the current event is the OFF key, which ends the key loop.
bool off_pressed(const CalculatorState& s);

// The value of a typed text: the negated value of the rest after a leading minus sign, else
// what TEXT TO DECIMAL reads from it.
double value_of(std::string_view text);

// What one display pass shows, in the screen's own texts. A range message takes the DEC. line's
// place; the SCI. line and the LAST line are always shown.
struct DisplayLines {
  std::string range_message;  // "OVER RANGE", "UNDER RANGE" or empty
  int range_colour = 0;       // 12 for OVER RANGE, 2 for UNDER RANGE
  int range_col = 0;          // the message's first column in the frame
  std::string dec;            // empty while a range message is shown
  std::string sci;
  std::string last;
};

// The range checks and the three lines of a display pass (step 6); sets range_error while it
// works and leaves it empty.
DisplayLines display_pass(CalculatorState& s);

}  // namespace calculator
