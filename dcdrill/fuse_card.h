#pragma once
// The card of the fuse exercise: the parallel circuit with its fuses, values and labels, the
// digital ammeter in the return wire with its reading, and the texts around them. The same
// schematic, without its numbers, stands on the exercise's instruction card.
#include <string>
#include <string_view>

#include "dcdrill/fuse_circuit.h"
#include "platform/screen/screen.h"
#include "platform/windows/window_service.h"

namespace dcdrill {

// The fuses, resistors, source, wires and junction dots in colour 0, then the labels and the
// values (whole numbers, with " V" and the ohm signs) in colour 12.
void draw_fuse_schematic(platform::Screen& screen, platform::WindowService& windows,
                         const FuseCircuit& circuit);

// Clears the cells that the schematic's values stand in (the units stay).
void clear_fuse_values(platform::Screen& screen);

// The ammeter below the return wire, drawn in perspective, with its reading (four decimals, cut).
void draw_ammeter(platform::Screen& screen, platform::WindowService& windows, double reading);

// Where the five fuses stand, in words.
inline constexpr std::string_view fuse_places_words =
    "Five fuses: F1 in the supply line, F2 at the top of the R1 branch, F3 between the R1 and R2 "
    "branches, F4 at the top of the R2 branch, F5 before R3.";

// The circuit and the ammeter's reading in words, for the screen description.
std::string fuse_circuit_words(const FuseCircuit& circuit, double reading);

// The card's title, its instructions above the circuit and the question beside it.
void draw_fuse_card_texts(platform::Screen& screen);

}  // namespace dcdrill
