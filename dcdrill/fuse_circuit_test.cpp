// The fuse circuit: the ammeter reading for each blown fuse, worked out by hand, and the draws of
// whole runs over every tick count that can seed them.
#include "dcdrill/fuse_circuit.h"

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace dcdrill {
namespace {

struct ReadingCase {
  std::string what;
  FuseCircuit circuit;
  double reading;
  std::string_view answer_text;
};

TEST(FuseCircuit, AmmeterReadsTheBranchesThatStillDrawCurrent) {
  // E = 120 on 60, 40 and 30 ohms: the branches draw 2, 3 and 4 amps.
  const ReadingCase cases[] = {
      {"F1 cuts the whole circuit", {60, 40, 30, 120, 1}, 0, "FUSE 1"},
      {"F2 cuts R1", {60, 40, 30, 120, 2}, 7, "FUSE 2"},
      {"F3 leaves only R1", {50, 40, 30, 100, 3}, 2, "FUSE 3"},
      {"F4 cuts R2", {60, 40, 30, 120, 4}, 6, "FUSE 4"},
      {"F5 cuts R3", {60, 40, 30, 120, 5}, 5, "FUSE 5"},
      {"no fuse blown", {60, 40, 30, 120, no_fuse_blown}, 9, "NO FUSE"},
  };
  for (const ReadingCase& c : cases) {
    EXPECT_DOUBLE_EQ(ammeter_reading_of(c.circuit), c.reading) << c.what;
    EXPECT_EQ(fuse_answer_text_of(c.circuit.blown_fuse), c.answer_text) << c.what;
  }
}

// A tick source that stands still, as in a headless run, and stops a run that keeps drawing.
struct StillClock {
  std::uint32_t ticks;
  int reseeds = 0;
  std::uint32_t operator()() {
    if (++reseeds > 200) throw std::runtime_error("the draws never end");
    return ticks;
  }
};

TEST(FuseCircuit, EveryTickCountGivesTenCircuitsOfDifferentResistorsAndNoOutcomeMoreThanTwice) {
  for (std::uint32_t ticks = 0; ticks < 65536; ++ticks) {
    auto clock = std::make_shared<StillClock>(StillClock{ticks});
    convert::RandomIntegers random([clock] { return (*clock)(); });
    values::List<std::int16_t> fuse_use_count(6);
    FuseCircuit circuit;
    std::array<int, 7> seen{};
    for (int problem = 1; problem <= 10; ++problem) {
      try {
        draw_fuse_values(circuit, random);
        draw_blown_fuse(circuit, fuse_use_count, random);
      } catch (const std::runtime_error&) {
        ADD_FAILURE() << "ticks " << ticks << " problem " << problem << " never ends";
        break;
      }
      ASSERT_NE(circuit.R1, circuit.R2) << ticks;
      ASSERT_NE(circuit.R2, circuit.R3) << ticks;
      ASSERT_NE(circuit.R1, circuit.R3) << ticks;
      ASSERT_GE(circuit.blown_fuse, 1);
      ASSERT_LE(circuit.blown_fuse, 6);
      ASSERT_LE(++seen[circuit.blown_fuse], 2) << ticks;
    }
  }
}

}  // namespace
}  // namespace dcdrill
