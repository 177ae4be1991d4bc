#include "dcdrill/fault_model.h"

#include <array>

namespace dcdrill {
namespace {

// The elements of meter_readings.
enum Reading : std::size_t { RT = 1, It, IR1, IR2, IR3, IR4, ER1, ER2, ER3, ER4, unused };

constexpr FaultConstants series_constants{99999999, 0.04, 0.000001, 400};
constexpr FaultConstants series_parallel_constants{9999999, 0.001, 0, 140};

// A nominal value is draw(bound) + offset.
struct ValueRange {
  std::uint16_t bound;
  std::int16_t offset;
};
constexpr ValueRange R1_range{75, 25};   // 25 to 98 ohms
constexpr ValueRange R2_range{250, 40};  // 40 to 286 ohms
constexpr ValueRange R3_range{110, 15};  // 15 to 123 ohms
constexpr ValueRange E_range{250, 15};   // 15 to 261 volts
constexpr ValueRange R4_range{80, 10};   // 10 to 88 ohms

std::int16_t draw(convert::RandomIntegers& random, ValueRange range) {
  return static_cast<std::int16_t>(random.draw(range.bound) + range.offset);
}

std::array<double*, 4> working_resistors(DrillState& s) {
  return {&s.R1_work, &s.R2_work, &s.R3_work, &s.R4_work};
}

void series_readings(DrillState& s) {
  values::List<double>& m = s.meter_readings;
  const double rt = s.R1_work + s.R2_work + s.R3_work + s.R4_work;
  const double it = (s.E_work + series_constants.source_offset) / rt;
  m.set(RT, rt);
  m.set(It, it);
  m.set(IR1, it);
  m.set(ER1, it * s.R1_work);
  m.set(ER2, it * s.R2_work);
  m.set(IR2, it);
  m.set(IR3, it);
  m.set(IR4, it);
  m.set(ER3, it * s.R3_work);
  m.set(ER4, it * s.R4_work);
}

// A shorted R2 makes 1 / R2_work infinite and the parallel part 0, so RT is R1_work; an open
// part stays finite (its open value), so R3 + R4 is never 0.
void series_parallel_readings(DrillState& s) {
  values::List<double>& m = s.meter_readings;
  const double rt = 1 / (1 / (s.R3_work + s.R4_work) + 1 / s.R2_work) + s.R1_work;
  const double it = (s.E_work + series_parallel_constants.source_offset) / rt;
  const double ir1 = it;
  const double er1 = ir1 * s.R1_work;
  const double er2 = s.E_work - er1;  // the source voltage without the offset
  const double ir2 = s.R2_work == 0 ? it : er2 / s.R2_work;
  const double ir3 = er2 / (s.R3_work + s.R4_work);
  const double ir4 = ir3;
  m.set(RT, rt);
  m.set(It, it);
  m.set(IR1, ir1);
  m.set(ER1, er1);
  m.set(ER2, er2);
  m.set(IR2, ir2);
  m.set(IR3, ir3);
  m.set(IR4, ir4);
  m.set(ER3, ir3 * s.R3_work);
  m.set(ER4, ir4 * s.R4_work);
}

// Readings below 0.000001 (negative ones too) become the circuit's small reading. Element 11 is
// never computed; it reads 0 and is changed like the others.
void apply_small_value_rule(DrillState& s, FaultCircuit circuit) {
  const double small = fault_constants(circuit).small_reading;
  for (std::size_t k = RT; k <= unused; ++k) {
    if (s.meter_readings.get(k) < 0.000001) s.meter_readings.set(k, small);
  }
}

}  // namespace

const FaultConstants& fault_constants(FaultCircuit circuit) {
  return circuit == FaultCircuit::Series ? series_constants : series_parallel_constants;
}

void create_meter_readings(DrillState& state, FaultCircuit circuit) {
  state.meter_readings.create(fault_constants(circuit).list_size);
}

void generate_problem(DrillState& s, convert::RandomIntegers& random, FaultCircuit circuit) {
  s.R1 = draw(random, R1_range);
  s.R2 = draw(random, R2_range);
  s.R3 = draw(random, R3_range);
  s.E = draw(random, E_range);
  s.R4 = draw(random, R4_range);
  s.R1_work = s.R1;
  s.R2_work = s.R2;
  s.R3_work = s.R3;
  s.R4_work = s.R4;
  s.E_work = s.E;
  s.fault_code = static_cast<std::int16_t>(random.draw(10) + 1);
  apply_fault(s, circuit);
}

void apply_fault(DrillState& s, FaultCircuit circuit) {
  const std::array<double*, 4> resistors = working_resistors(s);
  const std::int16_t code = s.fault_code;
  if (code >= fault::first_short && code < fault::first_open) {
    *resistors[code - fault::first_short] = 0;
  } else if (code >= fault::first_open && code < fault::low_source) {
    *resistors[code - fault::first_open] = fault_constants(circuit).open_value;
  } else if (code == fault::low_source) {
    s.E_work = s.E_work - s.E_work * 0.2;
  }
}

void compute_readings(DrillState& state, FaultCircuit circuit) {
  if (circuit == FaultCircuit::Series) {
    series_readings(state);
  } else {
    series_parallel_readings(state);
  }
  apply_small_value_rule(state, circuit);
}

}  // namespace dcdrill
