// The marks the alternating-current answer cards draw besides their texts: the degree sign is a
// small ring in the unit column of the angle's blank, not a character.
#include <gtest/gtest.h>

#include "dcsolve/answer_card.h"
#include "frame/test_program.h"

namespace dcsolve {
namespace {

TEST(ReactiveCard, DegreeSignIsARingBesideTheAngle) {
  struct Case {
    AnswerCard card;
    int x1, y1, x2, y2;  // the ring's box
  };
  for (const Case& c : {Case{AnswerCard::ThreeResistorsReactive, 513, 71, 517, 73},
                        Case{AnswerCard::FourResistorsReactive, 514, 87, 519, 90}}) {
    frame::test_support::TestProgram program;
    platform::Screen& screen = program.m_screen;
    const auto pixel = [&screen](int x, int y) { return screen.framebuffer().at(x, y); };
    const int paper = pixel(0, 349);
    draw_answer_labels(screen, c.card);
    const int cx = (c.x1 + c.x2 + 1) / 2;
    const int cy = (c.y1 + c.y2 + 1) / 2;
    EXPECT_EQ(pixel(c.x1, cy), 1) << "left of the ring, in the labels' colour";
    EXPECT_EQ(pixel(cx, c.y1), 1) << "top";
    EXPECT_EQ(pixel(cx, cy), paper) << "the ring is hollow";
    EXPECT_EQ(pixel(c.x1 - 1, cy), paper);
  }
}

TEST(ReactiveCard, DcCardsHaveNoDegreeSign) {
  frame::test_support::TestProgram program;
  platform::Screen& screen = program.m_screen;
  const int paper = screen.framebuffer().at(0, 349);
  draw_answer_labels(screen, AnswerCard::ThreeResistors);
  draw_answer_labels(screen, AnswerCard::FourResistors);
  // The top rows of the two rings lie between the units' rows, where the DC cards draw nothing.
  for (int y : {71, 87}) {
    for (int x = 512; x <= 520; ++x) EXPECT_EQ(screen.framebuffer().at(x, y), paper) << x << "," << y;
  }
}

}  // namespace
}  // namespace dcsolve
