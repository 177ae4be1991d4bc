#pragma once
// The circuit of the fuse exercise: three branch resistors behind five fuses on one source. F1
// feeds a first node, from which F2 and R1 return to the source; F3 leads on to a second node,
// from which F4 and R2 return; F5 leads through R3 back to the source. The digital ammeter
// measures the current through F1. At most one fuse is blown.
#include <cstdint>
#include <string_view>

#include "convert/random_integers.h"
#include "values/values.h"

namespace dcdrill {

// blown_fuse 1 to 5 names F1 to F5; 6 says that no fuse is blown.
constexpr std::int16_t no_fuse_blown = 6;
constexpr int fuse_outcomes = 6;

struct FuseCircuit {
  double R1 = 0;  // branch resistances in ohms, whole numbers, all different
  double R2 = 0;
  double R3 = 0;
  double E = 0;  // source voltage in volts, a whole number
  std::int16_t blown_fuse = 0;
};

// Draws R1 from 25 to 98, R2 from 40 to 286 and R3 from 15 to 123 ohms, again and again while
// two of them are equal, then E from 15 to 261 volts. The draws come in this order.
void draw_fuse_values(FuseCircuit& circuit, convert::RandomIntegers& random);

// Draws the blown fuse, again while the outcome drawn has been used twice in this run, and
// counts it in fuse_use_count (elements 1 to 6), so no outcome comes up more than twice.
void draw_blown_fuse(FuseCircuit& circuit, values::List<std::int16_t>& fuse_use_count,
                     convert::RandomIntegers& random);

// What the ammeter reads: the sum of E / R over the branches that still draw current.
double ammeter_reading_of(const FuseCircuit& circuit);

// "FUSE 1" to "FUSE 5", or "NO FUSE".
std::string_view fuse_answer_text_of(std::int16_t blown_fuse);

}  // namespace dcdrill
