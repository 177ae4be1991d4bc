#include "dcdrill/fuse_circuit.h"

#include <array>

namespace dcdrill {
namespace {

// Which branches draw current with each fuse blown, and the name of the blown fuse. A blown F1
// cuts the whole circuit; F2, F4 and F5 cut their own branch; F3 cuts both branches behind it.
struct Outcome {
  bool R1_branch;
  bool R2_branch;
  bool R3_branch;
  std::string_view answer_text;
};

constexpr std::array<Outcome, fuse_outcomes> outcomes{{
    {false, false, false, "FUSE 1"},
    {false, true, true, "FUSE 2"},
    {true, false, false, "FUSE 3"},
    {true, false, true, "FUSE 4"},
    {true, true, false, "FUSE 5"},
    {true, true, true, "NO FUSE"},
}};

const Outcome* outcome_of(std::int16_t blown_fuse) {
  if (blown_fuse < 1 || blown_fuse > fuse_outcomes) return nullptr;
  return &outcomes[static_cast<std::size_t>(blown_fuse - 1)];
}

}  // namespace

void draw_fuse_values(FuseCircuit& c, convert::RandomIntegers& random) {
  c.R1 = c.R2;  // so that the draw below runs at least once
  while (values::Condition(c.R1 == c.R2).or_(c.R2 == c.R3).or_(c.R1 == c.R3)) {
    c.R1 = random.draw(75) + 25;
    c.R2 = random.draw(250) + 40;
    c.R3 = random.draw(110) + 15;
  }
  c.E = random.draw(250) + 15;
}

void draw_blown_fuse(FuseCircuit& c, values::List<std::int16_t>& fuse_use_count,
                     convert::RandomIntegers& random) {
  c.blown_fuse = static_cast<std::int16_t>(random.draw(fuse_outcomes) + 1);
  while (fuse_use_count.get(static_cast<std::size_t>(c.blown_fuse)) > 1) {
    c.blown_fuse = static_cast<std::int16_t>(random.draw(fuse_outcomes) + 1);
  }
  const auto index = static_cast<std::size_t>(c.blown_fuse);
  fuse_use_count.set(index, static_cast<std::int16_t>(fuse_use_count.get(index) + 1));
}

double ammeter_reading_of(const FuseCircuit& c) {
  const Outcome* outcome = outcome_of(c.blown_fuse);
  if (outcome == nullptr) return 0;
  double reading = 0;
  if (outcome->R1_branch) reading += c.E / c.R1;
  if (outcome->R2_branch) reading += c.E / c.R2;
  if (outcome->R3_branch) reading += c.E / c.R3;
  return reading;
}

std::string_view fuse_answer_text_of(std::int16_t blown_fuse) {
  const Outcome* outcome = outcome_of(blown_fuse);
  return outcome == nullptr ? std::string_view() : outcome->answer_text;
}

}  // namespace dcdrill
