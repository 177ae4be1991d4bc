// The ammeter's display on worked examples: the reading of each blown fuse as the card shows it,
// with four decimals cut, not rounded; and its name, clear of the lines around it.
#include "dcdrill/fuse_card.h"

#include <string>

#include <gtest/gtest.h>

#include "frame/test_program.h"

namespace dcdrill {
namespace {

struct DisplayCase {
  std::string what;
  FuseCircuit circuit;  // R1, R2, R3, E, blown_fuse
  std::string shown;
};

TEST(FuseCard, AmmeterShowsTheReadingWithFourDecimalsCut) {
  const DisplayCase cases[] = {
      {"F1 blown: nothing flows", {60, 40, 30, 120, 1}, "0.0000"},
      {"F3 blown: only R1 on 100 V", {50, 40, 30, 100, 3}, "2.0000"},
      {"no fuse blown: 2 + 3 + 4 amps", {60, 40, 30, 120, no_fuse_blown}, "9.0000"},
      {"F3 blown: 200 V on 30 ohms is 6.66666...", {30, 40, 20, 200, 3}, "6.6666"},
      {"F2 blown: 193 V on 120 and 83 ohms", {25, 120, 83, 193, 2}, "3.9336"},
  };
  for (const DisplayCase& c : cases) {
    frame::test_support::TestProgram t;
    draw_ammeter(t.m_screen, t.m_windows, ammeter_reading_of(c.circuit));
    const std::string line =
        R"({"op":"text","font":"Tms Rmn Norm 16","x":149,"y":294,"colour":0,"text":")" + c.shown + "\"}";
    EXPECT_NE(t.trace_text().find(line), std::string::npos) << c.what << "\n" << t.trace_text();
  }
}

// DIGITAL AMMETER stands in the strip between the box's top edge (y 278) and the rule under it
// (y 286), with an empty pixel row above and below its capitals, so that it does not read as
// underlined.
TEST(FuseCard, AmmeterNameKeepsClearOfTheRule) {
  frame::test_support::TestProgram t;
  draw_ammeter(t.m_screen, t.m_windows, 0);
  const platform::Framebuffer& screen = t.m_screen.framebuffer();
  const std::uint8_t background = screen.at(135, 282);  // inside the strip, left of the name
  const auto ink_in_row = [&](int y) {
    int ink = 0;
    for (int x = 132; x <= 269; ++x) ink += screen.at(x, y) != background ? 1 : 0;
    return ink;
  };
  EXPECT_EQ(ink_in_row(278), 269 - 132 + 1) << "the box's top edge";
  EXPECT_EQ(ink_in_row(279), 0);
  for (int y = 280; y <= 284; ++y) EXPECT_GT(ink_in_row(y), 0) << "the capitals, row " << y;
  EXPECT_EQ(ink_in_row(285), 0);
  EXPECT_GT(ink_in_row(286), 100) << "the rule";
}

}  // namespace
}  // namespace dcdrill
