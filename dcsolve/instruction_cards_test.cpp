#include "dcsolve/instruction_cards.h"

#include <gtest/gtest.h>

#include "dcsolve/schematic.h"
#include "frame/test_program.h"

namespace dcsolve {
namespace {

// The large titles and the animation's resistors under them keep apart: every resistor is
// drawn whole (the clear before THREE cuts none of its peaks), and no pixel of a title's two
// copies (colours 3 and 4) comes within a pixel of a resistor's.
TEST(InstructionCards, TitlesKeepClearOfTheAnimatedResistors) {
  const platform::Picture& resistor = picture_named("resistor_h");
  constexpr platform::PixelPoint places[] = {{203, 85}, {256, 85}, {309, 85}, {361, 85}};
  for (const frame::InstructionCard& card : instruction_cards()) {
    frame::test_support::TestProgram run;
    card.draw(run.m_program);
    const platform::Framebuffer& pixels = run.m_screen.framebuffer();
    int cut = 0;
    int touching = 0;
    for (platform::PixelPoint at : places) {
      for (int y = 0; y < resistor.height; ++y) {
        for (int x = 0; x < resistor.width; ++x) {
          if (resistor.cell(x, y) == platform::Picture::transparent) continue;
          if (pixels.at(at.x + x, at.y + y) == platform::background_colour) ++cut;
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              const std::uint8_t near = pixels.at(at.x + x + dx, at.y + y + dy);
              if (near == 3 || near == 4) ++touching;
            }
          }
        }
      }
    }
    EXPECT_EQ(cut, 0) << "exercise " << card.exercise_number;
    EXPECT_EQ(touching, 0) << "exercise " << card.exercise_number;
  }
}

}  // namespace
}  // namespace dcsolve
