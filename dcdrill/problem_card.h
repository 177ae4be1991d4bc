#pragma once
// The problem card of a troubleshooting exercise: the schematic with its nominal values, and the
// column of digital multimeter readings computed on the faulty circuit.
#include "dcdrill/drill_program.h"
#include "dcdrill/fault_model.h"

namespace dcdrill {

// Draws the card of the circuit from the nominal values and meter_readings; the series card
// first clears the area of the card before.
void draw_problem_card(Drill& drill, FaultCircuit circuit);

}  // namespace dcdrill
