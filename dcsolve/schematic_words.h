#pragma once
// The schematic of an exercise card in words, made from the circuit the run drew, for the screen
// description: "Three resistors in series across a source of 71 volts: R1 470 ohms, ...".
#include <cstdint>
#include <string>
#include <string_view>

#include "dcsolve/solve_state.h"
#include "platform/screen/geometry.h"

namespace dcsolve {

// Where every schematic stands: left of the answers, between the CIRCUIT heading and the
// instructions.
inline constexpr platform::PixelRect schematic_area{0, 16, 375, 175};

// The words for the schematic of the exercise; empty for a number without a card. Call it
// before hide_resistor(), while the hidden resistor's givens can still be read.
std::string schematic_words(SolveState& state, std::int16_t exercise_number);

// A value as the schematic shows it, with its unit said in words: "470Ω" reads "470 ohms",
// "230.6 nF" "230.6 nanofarads", "11.145ma" "11.145 milliamperes". PC characters in, UTF-8 out.
std::string spoken_value(std::string_view pc_text);

// A blank's unit as the card shows it ("ma", the ohm sign), in words.
std::string_view unit_words(std::string_view pc_unit);

}  // namespace dcsolve
