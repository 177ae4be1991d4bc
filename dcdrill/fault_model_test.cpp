#include "dcdrill/fault_model.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "convert/number_to_text.h"

namespace dcdrill {
namespace {

enum Reading : std::size_t { RT = 1, It, IR1, IR2, IR3, IR4, ER1, ER2, ER3, ER4 };

// A circuit with its nominal values and a fault, set up as a problem would be.
DrillState circuit(FaultCircuit kind, int r1, int r2, int r3, int r4, int e, int fault_code) {
  DrillState s;
  create_meter_readings(s, kind);
  s.R1 = static_cast<std::int16_t>(r1);
  s.R2 = static_cast<std::int16_t>(r2);
  s.R3 = static_cast<std::int16_t>(r3);
  s.R4 = static_cast<std::int16_t>(r4);
  s.E = static_cast<std::int16_t>(e);
  s.R1_work = r1;
  s.R2_work = r2;
  s.R3_work = r3;
  s.R4_work = r4;
  s.E_work = e;
  s.fault_code = static_cast<std::int16_t>(fault_code);
  apply_fault(s, kind);
  compute_readings(s, kind);
  return s;
}

// What the card shows for a reading: three decimals, cut.
std::string shown(double value) { return convert::format_decimal(value, convert::format_word(3, 0)); }

double reading(const DrillState& s, std::size_t k) { return s.meter_readings.get(k); }

TEST(SeriesReadings, NoFaultAddsTheOffsetToTheSource) {
  const DrillState s = circuit(FaultCircuit::Series, 50, 50, 50, 50, 100, fault::normal);
  EXPECT_EQ(reading(s, RT), 200);
  for (std::size_t k : {It, IR1, IR2, IR3, IR4}) EXPECT_DOUBLE_EQ(reading(s, k), 0.5002) << k;
  for (std::size_t k : {ER1, ER2, ER3, ER4}) EXPECT_DOUBLE_EQ(reading(s, k), 25.01) << k;
  EXPECT_EQ(shown(reading(s, IR1)), "0.500");
  EXPECT_EQ(shown(reading(s, ER4)), "25.010");
}

// An open R2 of eight nines leaves a current of about 1.5E-07, which reads as the smallest
// reading; the voltages of the good parts stay as computed, tiny but above it.
TEST(SeriesReadings, OpenPartGivesTheSmallestCurrentAndAlmostAllTheVoltage) {
  const DrillState s = circuit(FaultCircuit::Series, 100, 200, 100, 100, 15, 6);
  EXPECT_EQ(s.R2_work, 99999999);
  EXPECT_EQ(reading(s, RT), 100000299);
  for (std::size_t k : {It, IR1, IR2, IR3, IR4}) EXPECT_EQ(reading(s, k), 0.000001) << k;
  EXPECT_NEAR(reading(s, ER2), 15.04, 0.0001);
  const double it = 15.04 / 100000299;
  for (std::size_t k : {ER1, ER3, ER4}) EXPECT_DOUBLE_EQ(reading(s, k), it * 100) << k;
  EXPECT_EQ(shown(reading(s, IR2)), "0.000");
  EXPECT_EQ(s.meter_readings.get(11), 0.000001);  // never computed, but the rule sets it
}

TEST(SeriesReadings, LowSourceShowsInTheSumOfTheVoltages) {
  const DrillState s = circuit(FaultCircuit::Series, 30, 60, 40, 70, 100, fault::low_source);
  EXPECT_EQ(s.E_work, 80);
  EXPECT_EQ(s.E, 100);  // the card shows the rated value
  const double sum = reading(s, ER1) + reading(s, ER2) + reading(s, ER3) + reading(s, ER4);
  EXPECT_NEAR(sum, 0.8 * 100 + 0.04, 1e-9);
}

TEST(SeriesReadings, ShortedPartReadsNoVoltage) {
  const DrillState s = circuit(FaultCircuit::Series, 30, 60, 40, 70, 100, 3);
  EXPECT_EQ(reading(s, RT), 160);
  EXPECT_EQ(reading(s, ER3), 0.000001);
  EXPECT_DOUBLE_EQ(reading(s, ER2), 100.04 / 160 * 60);
}

// A shorted R2 makes the parallel part 0 through IEEE infinities: RT is R1 and the source
// drives R1 alone; ER2 comes out as -0.001 and reads 0.
TEST(SeriesParallelReadings, ShortedR2LeavesR1Alone) {
  const DrillState s = circuit(FaultCircuit::SeriesParallel, 50, 100, 60, 40, 100, 2);
  EXPECT_EQ(reading(s, RT), 50);
  EXPECT_DOUBLE_EQ(reading(s, It), 100.001 / 50);
  EXPECT_EQ(reading(s, IR1), reading(s, It));
  EXPECT_EQ(reading(s, IR2), reading(s, It));
  for (std::size_t k : {IR3, IR4, ER2, ER3, ER4}) EXPECT_EQ(reading(s, k), 0) << k;
  EXPECT_DOUBLE_EQ(reading(s, ER1), 100.001);
  EXPECT_EQ(shown(reading(s, ER1)), "100.001");
  EXPECT_EQ(s.meter_readings.get(11), 0);
}

TEST(SeriesParallelReadings, OpenR3StarvesItsBranch) {
  const DrillState s = circuit(FaultCircuit::SeriesParallel, 50, 100, 60, 40, 100, 7);
  EXPECT_EQ(s.R3_work, 9999999);
  EXPECT_LE(reading(s, IR3), 1e-5);
  EXPECT_EQ(reading(s, IR4), reading(s, IR3));
  EXPECT_EQ(shown(reading(s, IR3)), "0.000");
  EXPECT_GT(reading(s, ER3), 0.9999 * reading(s, ER2));
}

TEST(SeriesParallelReadings, NoFaultSplitsTheCurrent) {
  const DrillState s = circuit(FaultCircuit::SeriesParallel, 50, 100, 60, 40, 100, fault::normal);
  EXPECT_DOUBLE_EQ(reading(s, RT), 100);  // 100 in parallel with 60 + 40, then R1
  EXPECT_DOUBLE_EQ(reading(s, It), 1.00001);
  EXPECT_DOUBLE_EQ(reading(s, ER2), 100 - 1.00001 * 50);
  EXPECT_DOUBLE_EQ(reading(s, IR2), reading(s, ER2) / 100);
  EXPECT_DOUBLE_EQ(reading(s, IR3) + reading(s, IR2), (100 - 1.00001 * 50) / 50);
}

// Each code changes exactly the value the answer list names, with each circuit's open value;
// 10 leaves the circuit as drawn.
TEST(ApplyFault, EveryCodeChangesItsOwnValue) {
  struct Case {
    int fault_code;
    double R1_work, R2_work, R3_work, R4_work, E_work;
  };
  const double open = 99999999;
  const Case cases[] = {
      {1, 0, 200, 30, 40, 100},    {2, 10, 0, 30, 40, 100},    {3, 10, 200, 0, 40, 100},
      {4, 10, 200, 30, 0, 100},    {5, open, 200, 30, 40, 100}, {6, 10, open, 30, 40, 100},
      {7, 10, 200, open, 40, 100}, {8, 10, 200, 30, open, 100}, {9, 10, 200, 30, 40, 80},
      {10, 10, 200, 30, 40, 100},
  };
  for (const Case& c : cases) {
    const DrillState s = circuit(FaultCircuit::Series, 10, 200, 30, 40, 100, c.fault_code);
    EXPECT_EQ(s.R1_work, c.R1_work) << c.fault_code;
    EXPECT_EQ(s.R2_work, c.R2_work) << c.fault_code;
    EXPECT_EQ(s.R3_work, c.R3_work) << c.fault_code;
    EXPECT_EQ(s.R4_work, c.R4_work) << c.fault_code;
    EXPECT_EQ(s.E_work, c.E_work) << c.fault_code;
  }
  EXPECT_EQ(circuit(FaultCircuit::SeriesParallel, 10, 200, 30, 40, 100, 8).R4_work, 9999999);
}

// The draws come in the order R1, R2, R3, E, R4, then the fault code.
TEST(GenerateProblem, DrawsInOrderWithinTheRanges) {
  for (std::uint32_t ticks = 0; ticks < 300; ticks += 7) {
    convert::RandomIntegers random([ticks] { return ticks; });
    convert::RandomIntegers same([ticks] { return ticks; });
    DrillState s;
    create_meter_readings(s, FaultCircuit::Series);
    generate_problem(s, random, FaultCircuit::Series);
    EXPECT_EQ(s.R1, same.draw(75) + 25);
    EXPECT_EQ(s.R2, same.draw(250) + 40);
    EXPECT_EQ(s.R3, same.draw(110) + 15);
    EXPECT_EQ(s.E, same.draw(250) + 15);
    EXPECT_EQ(s.R4, same.draw(80) + 10);
    EXPECT_EQ(s.fault_code, same.draw(10) + 1);
    EXPECT_GE(s.fault_code, 1);
    EXPECT_LE(s.fault_code, 10);
  }
}

}  // namespace
}  // namespace dcdrill
