#pragma once
// The faulty circuits of the troubleshooting exercises: the nominal values drawn for a problem,
// the one fault chosen and applied to the working values, and what a digital multimeter reads on
// the faulty circuit. The readings are plain decimal arithmetic in the order written below, so
// that the shown digits (three decimals, cut) come out as the exercise expects; a shorted or open
// part gives the infinities and zeros of IEEE arithmetic on purpose.
#include <cstdint>

#include "convert/random_integers.h"
#include "dcdrill/drill_state.h"

namespace dcdrill {

// Exercise 3 works series circuits (R1 to R4 in one loop with the source); exercise 5
// series-parallel ones (R1 in series with R2 in parallel with the branch R3 + R4).
enum class FaultCircuit { Series, SeriesParallel };

// What differs between the two circuits' models.
struct FaultConstants {
  double open_value;      // the working resistance of an open part
  double source_offset;   // added to the source voltage in the total current
  double small_reading;   // what a reading below 0.000001 becomes
  std::size_t list_size;  // the capacity meter_readings is created with
};
const FaultConstants& fault_constants(FaultCircuit circuit);

// The fault codes, the numbers of the answer list.
namespace fault {
constexpr std::int16_t first_short = 1;  // 1 to 4: R1 to R4 shorted
constexpr std::int16_t first_open = 5;   // 5 to 8: R1 to R4 open
constexpr std::int16_t low_source = 9;
constexpr std::int16_t normal = 10;
}  // namespace fault

// Creates meter_readings with the circuit's capacity; done once when the exercise starts.
void create_meter_readings(DrillState& state, FaultCircuit circuit);

// Draws R1, R2, R3, E and R4 in that order, copies them into the working values, draws the
// fault code (1 to 10) and applies it to the working values.
void generate_problem(DrillState& state, convert::RandomIntegers& random, FaultCircuit circuit);

// Applies fault_code to the working values (they must hold the nominal values).
void apply_fault(DrillState& state, FaultCircuit circuit);

// Fills meter_readings 1 to 10 from the working values, then applies the small-value rule to
// elements 1 to 11.
void compute_readings(DrillState& state, FaultCircuit circuit);

}  // namespace dcdrill
