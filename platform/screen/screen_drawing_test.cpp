// The screen layer's drawing, pixel by pixel on the whole screen: lines, frames, fills, dots,
// rings and pictures, and that nothing leaves the screen.
#include "platform/screen/screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "platform/screen/screen_test_fixture.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using namespace test_support;

// A line has one pixel for its first point and one for each step along its longer axis: (76, 321)
// to (133, 264) is 57 steps, so 58 pixels.
TEST_F(ScreenTest, LinesDrawBothEndsAndOnePixelAStep) {
  struct Case {
    PixelPoint from;
    PixelPoint to;
    int pixels;
  };
  const Case cases[] = {
      {{76, 321}, {133, 264}, 58},  // the title card's slanted line
      {{10, 10}, {20, 10}, 11},    {{20, 30}, {20, 10}, 21}, {{0, 0}, {9, 3}, 10},
      {{9, 3}, {0, 0}, 10},        {{5, 5}, {5, 5}, 1},
  };
  for (const Case& c : cases) {
    // Wipes the line of the case before, which would otherwise be counted again.
    screen.setup_screen(0, 0, 0);
    screen.set_colour(0);
    screen.line(c.from, c.to, LineStyle::Solid);
    EXPECT_EQ(at(c.from.x, c.from.y), 0);
    EXPECT_EQ(at(c.to.x, c.to.y), 0);
    EXPECT_EQ(count_not_background(whole_screen_pixels), c.pixels);
  }
}

TEST_F(ScreenTest, ShallowLineRoundsToTheNearestRow) {
  // The row at step i is i * 3 / 9 rounded: step 1 gives 0.33 and stays in row 0, step 2 gives
  // 0.67 and moves to row 1.
  screen.line({0, 0}, {9, 3}, LineStyle::Solid);
  EXPECT_THAT(picture_of({0, 0, 9, 3}), ElementsAre("##........",  //
                                                    "..###.....",  //
                                                    ".....###..",  //
                                                    "........##"));
}

// Lines that start or end off the screen, in every direction: the pixels on the screen are those
// the rounding rule gives for each step counted from the line's first point, nothing else.
TEST_F(ScreenTest, LinesFromOffTheScreenKeepTheirStepsFromTheFirstPoint) {
  const std::pair<PixelPoint, PixelPoint> lines[] = {
      {{-300, -50}, {400, 120}}, {{700, 300}, {-41, 7}},  {{30, -400}, {95, 360}},
      {{600, 500}, {580, -20}},  {{-5, 349}, {639, 348}}, {{100, 20}, {-260, 21}},
  };
  for (const auto& [from, to] : lines) {
    for (const LineStyle style : {LineStyle::Solid, LineStyle::Dotted}) {
      screen.setup_screen(0, 0, 0);
      screen.set_colour(0);
      screen.line(from, to, style);
      const long long dx = to.x - from.x;
      const long long dy = to.y - from.y;
      const long long steps = std::max(std::llabs(dx), std::llabs(dy));
      std::vector<std::string> expected(screen_height, std::string(screen_width, '.'));
      // Dotted steps count from the first point even when it is off the screen: the line from x -5
      // has its dots at -5, -3, -1 and then 1, so the visible ones stand in odd columns.
      for (long long i = 0; i <= steps; i += style == LineStyle::Dotted ? 2 : 1) {
        // Each coordinate from the first point, rounded to the nearest pixel, halves away from it.
        const auto along = [&](long long start, long long d) {
          // No line here has equal ends, so steps is above zero. Each step is worked out afresh,
          // while draw_line carries a whole-number remainder along.
          const double exact = static_cast<double>(i) * static_cast<double>(std::llabs(d)) /
                               static_cast<double>(steps);
          const long long offset = static_cast<long long>(std::floor(exact + 0.5));
          // The size is rounded before the sign is put on, so a half moves away from the first
          // point in both directions: from (-5, 349) to (639, 348), step 322 of 644 is exactly 0.5
          // and gives y 348.
          return start + (d < 0 ? -offset : offset);
        };
        const long long x = along(from.x, dx);
        const long long y = along(from.y, dy);
        // Points off the screen would index outside the expected rows.
        if (x >= 0 && y >= 0 && x < screen_width && y < screen_height) expected[y][x] = '#';
      }
      EXPECT_EQ(picture_of(whole_screen_pixels), expected)
          << from.x << "," << from.y << " to " << to.x << "," << to.y;
    }
  }
}

TEST_F(ScreenTest, DottedLineDrawsEveryOtherPixelFromItsStart) {
  screen.line({10, 10}, {20, 10}, LineStyle::Dotted);
  EXPECT_THAT(picture_of({10, 10, 20, 10}), ElementsAre("#.#.#.#.#.#"));
  screen.line({76, 321}, {133, 264}, LineStyle::Dotted);
  EXPECT_EQ(at(76, 321), 0);
  EXPECT_EQ(at(77, 320), background_colour);
  // Of steps 0 to 57 the 29 even ones are drawn, so the end point, step 57, stays blank. The box
  // leaves out the first dotted line in row 10.
  EXPECT_EQ(count_not_background({70, 260, 140, 330}), 29);
}

TEST_F(ScreenTest, FrameClearAndFillIncludeBothEdges) {
  screen.fill_rect({10, 10, 20, 15}, 4);
  EXPECT_EQ(at(10, 10), 4);
  EXPECT_EQ(at(20, 15), 4);
  EXPECT_EQ(at(9, 10), background_colour);
  EXPECT_EQ(at(21, 15), background_colour);
  EXPECT_EQ(at(20, 16), background_colour);

  // Two columns in from each side and one row in from top and bottom, so a rim of colour 4 must
  // remain.
  screen.clear_rect({12, 11, 18, 14});
  EXPECT_EQ(at(12, 11), background_colour);
  EXPECT_EQ(at(18, 14), background_colour);
  EXPECT_EQ(at(11, 11), 4);
  EXPECT_EQ(at(19, 14), 4);

  screen.set_colour(2);
  screen.fill_bar({0, 0, 1, 1});
  EXPECT_EQ(at(1, 1), 2);

  screen.setup_screen(0, 0, 0);
  // setup_screen clears the pixels but keeps the drawing colour, which is still 2 here.
  screen.set_colour(0);
  screen.frame({100, 100, 104, 103});
  EXPECT_THAT(picture_of({100, 100, 104, 103}), ElementsAre("#####",  //
                                                            "#...#",  //
                                                            "#...#",  //
                                                            "#####"));
}

TEST_F(ScreenTest, JunctionDotFillsItsBoxRoundly) {
  // A pixel is inside when (dx / 4.5)^2 + (dy / 2.5)^2 <= 1: in the top row dy is 2, which leaves
  // dx up to 2 and five pixels; with dy 1, dx reaches 4 and all nine are filled.
  screen.fill_ellipse({118, 47, 126, 51});  // radii 4 and 2 around (122, 49)
  EXPECT_THAT(picture_of({117, 46, 127, 52}), ElementsAre("...........",  //
                                                          "...#####...",  //
                                                          ".#########.",  //
                                                          ".#########.",  //
                                                          ".#########.",  //
                                                          "...#####...",  //
                                                          "..........."));
}

TEST_F(ScreenTest, DotOfEvenWidthIsCentredAsTheRadiiSay) {
  screen.fill_ellipse({176, 47, 181, 51});  // w 6: radius 3 around x 179, one pixel past x2
  EXPECT_EQ(at(176, 49), 0);
  // 179 - 3 to 179 + 3 makes seven columns for a box of six.
  EXPECT_EQ(at(182, 49), 0);
  EXPECT_EQ(at(175, 49), background_colour);
  EXPECT_EQ(at(183, 49), background_colour);
  EXPECT_EQ(at(179, 47), 0);
  EXPECT_EQ(at(179, 46), background_colour);
}

// The degree signs of the answer cards: rings one pixel wide, the same ellipses as the dots.
TEST_F(ScreenTest, EllipseDrawsTheRingOfTheDot) {
  // A ring pixel has at least one of its four neighbours outside the ellipse; in the middle row
  // only the two ends do, hence the gap of three.
  screen.ellipse({513, 71, 517, 73});  // radii 2 and 1 around (515, 72)
  EXPECT_THAT(picture_of({512, 70, 518, 74}), ElementsAre(".......",  //
                                                          "..###..",  //
                                                          ".#...#.",  //
                                                          "..###..",  //
                                                          "......."));
  // Even in both directions, so the ring reaches one pixel past the box, to x 520 and y 91.
  screen.ellipse({514, 87, 519, 90});  // radii 3 and 2 around (517, 89)
  EXPECT_THAT(picture_of({513, 86, 521, 92}), ElementsAre(".........",  //
                                                          "..#####..",  //
                                                          ".#.....#.",  //
                                                          ".#.....#.",  //
                                                          ".#.....#.",  //
                                                          "..#####..",  //
                                                          "........."));
  screen.ellipse({10, 20, 20, 10});
  // The radii are 2^31 around (0, 0), so the whole screen lies deep inside and has no edge pixel.
  // The count below stops at row 60 to leave out the rings drawn above.
  screen.ellipse({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
  EXPECT_EQ(count_not_background({0, 0, 639, 60}), 0) << "inverted and huge boxes stay harmless";
}

TEST_F(ScreenTest, InvertedRectanglesDrawNothing) {
  // The boxes are inverted in x, in both axes, in y and in their rows; one axis in the wrong order
  // is enough to draw nothing.
  screen.fill_rect({20, 10, 10, 20}, 4);
  screen.frame({20, 20, 10, 10});
  screen.fill_ellipse({10, 20, 20, 10});
  screen.write_cells({5, 10, 4, 20}, "x");
  EXPECT_EQ(count_not_background(whole_screen_pixels), 0);
  EXPECT_EQ(cell(5, 10), 0);
}

TEST_F(ScreenTest, AnyCoordinatesStayInsideTheScreen) {
  const PixelRect huge{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  // With more than 2^30 steps draw_line takes its long double way, and walks only the steps whose
  // x is on the screen.
  screen.line({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, LineStyle::Solid);
  screen.line({INT_MAX, 0}, {INT_MIN, 349}, LineStyle::Dotted);
  screen.line({-1000000000, 5}, {1000000000, 5}, LineStyle::Solid);
  // x is 0 at step 1000000000, and the 640 steps from there fill the row.
  EXPECT_EQ(count_not_background({0, 5, 639, 5}), 640);
  screen.frame(huge);
  screen.fill_ellipse(huge);
  screen.fill_ellipse({-5, -5, -1, -1});
  // The huge ellipse has just filled the screen, so the count of 0 needs the six pixel lines below
  // the last cell row cleared too.
  screen.clear_cells({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
  EXPECT_EQ(count_not_background(whole_screen_pixels), 0);
  // The box starts at row -2, so the first two lines fall above the screen and "ghi" lands in row
  // 0, where columns 78 and 79 take g and h and the i is cut.
  screen.write_cells({-2, 78, 50, 200}, "abc\rdef\rghi");
  screen.write_cell_text({42, -1}, "xy");
  screen.write_text({INT_MAX - 3, INT_MAX - 3}, "abc");
  screen.write_text({-4, -4}, std::string(1, full_block));
  EXPECT_EQ(cell(0, 78), 'g');
  EXPECT_EQ(cell(42, 0), 'y');
  // The block drawn from (-4, -4) shows only its last four rows and columns, 0 to 3.
  EXPECT_EQ(at(3, 3), 0);
  EXPECT_EQ(at(4, 4), background_colour);
  // Cut to the screen this is rows 40 to 42 and columns 70 to 79, with the pixel lines below them
  // down to 349.
  screen.save_cells({40, 70, 60, 100});
  screen.fill_rect(huge, 3);
  screen.restore_cells();
  EXPECT_EQ(at(639, 349), background_colour);  // in the saved box, on screen
  EXPECT_EQ(at(4, 4), 3);
}

TEST_F(ScreenTest, PictureCellsAreTransparentCurrentOrFixedColour) {
  // -2 stands for the current colour and -1 for transparent; 0 is a fixed colour like 4, not an
  // empty cell.
  const std::int8_t cells[] = {-2, -1, 4,  //
                               -1, -2, 0};
  const Picture picture{"sample", 3, 2, cells};
  screen.fill_rect({10, 10, 12, 11}, 9);
  screen.set_colour(1);
  screen.draw_picture(picture, {10, 10});
  EXPECT_EQ(at(10, 10), 1);
  EXPECT_EQ(at(11, 10), 9);
  EXPECT_EQ(at(12, 10), 4);
  EXPECT_EQ(at(10, 11), 9);
  EXPECT_EQ(at(11, 11), 1);
  EXPECT_EQ(at(12, 11), 0);
  // Only the first two cells of the top row are on the screen. The trace still gets the point as
  // passed, since draw_picture reports it before cutting.
  screen.draw_picture(picture, {638, 349});  // partly off the screen
  EXPECT_EQ(at(638, 349), 1);
  EXPECT_THAT(trace_lines(),
              ElementsAre("{\"op\":\"picture\",\"name\":\"sample\",\"x\":10,\"y\":10}",
                          "{\"op\":\"picture\",\"name\":\"sample\",\"x\":638,\"y\":349}"));
}

// The store's pictures are drawn from runs made at build time; every one must give exactly the
// pixels its cells say, also where it hangs over an edge of the screen.
TEST_F(ScreenTest, StorePicturesGiveTheirCellsWhereverTheyStand) {
  // Different from the drawing colour, so an untouched pixel can be told from one drawn in the
  // current colour.
  constexpr std::uint8_t under = 9;
  constexpr int colour = 13;
  for (const assets::PictureData& data : assets::pictures()) {
    const Picture& picture = picture_named(data.name);
    const int w = picture.width;
    const int h = picture.height;
    // Wholly inside for a small picture, then over the top left and the bottom right corner: a 4 x
    // 3 picture goes to (-2, -1) and (638, 349).
    for (const PixelPoint place : {PixelPoint{5, 7}, PixelPoint{-w / 2, -h / 2},
                                PixelPoint{screen_width - w / 2, screen_height - h / 2}}) {
      screen.fill_rect(whole_screen_pixels, under);
      screen.set_colour(colour);
      screen.draw_picture(picture, place);
      int wrong = 0;
      // Takes in a margin of one pixel around the picture, where cell() gives transparent, so a
      // run drawn too long is noticed as well.
      for (int y = std::max(place.y - 1, 0); y <= std::min(place.y + h, screen_height - 1); ++y) {
        for (int x = std::max(place.x - 1, 0); x <= std::min(place.x + w, screen_width - 1); ++x) {
          const int cell = picture.cell(x - place.x, y - place.y);
          const int expected = cell == Picture::transparent     ? under
                               : cell == Picture::current_colour ? colour
                                                                 : cell;
          // Adds 1 for each mismatch, so a bad placement gives one failure with its count.
          wrong += at(x, y) != expected;
        }
      }
      EXPECT_EQ(wrong, 0) << data.name << " at " << place.x << "," << place.y;
    }
  }
}

}  // namespace
}  // namespace platform
