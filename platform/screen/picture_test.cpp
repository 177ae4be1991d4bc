/*
 * Looks stored pictures up by name and reads them cell by cell, inside and past their edges; each
 * test does its own lookup, so none depends on another.
 */
#include "platform/screen/picture.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PictureStore, TheSamplePictureHasItsSizeAndCells) {
  // assets/pictures/sample.pic:
  //   #..#
  //   .#3.
  //   F..#
  const Picture* sample = find_picture("sample");
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->name, "sample");
  EXPECT_EQ(sample->width, 4);
  EXPECT_EQ(sample->height, 3);
  constexpr int d = Picture::current_colour, t = Picture::transparent;
  // The drawing's 3 and F come back as colours 3 and 15, '#' as the current colour, '.' as
  // transparent.
  const int expected[3][4] = {{d, t, t, d}, {t, d, 3, t}, {15, t, t, d}};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(sample->cell(x, y), expected[y][x]) << x << "," << y;
  }
}

TEST(PictureStore, CellsOutsideThePictureAreTransparent) {
  const Picture* sample = find_picture("sample");
  ASSERT_NE(sample, nullptr);
  // Column 4 and row 3 are the first past the 4 x 3 picture.
  EXPECT_EQ(sample->cell(4, 0), Picture::transparent);
  EXPECT_EQ(sample->cell(0, 3), Picture::transparent);
  EXPECT_EQ(sample->cell(-1, 0), Picture::transparent);
  EXPECT_EQ(sample->cell(0, -1), Picture::transparent);
}

TEST(PictureStore, AnUnknownNameGivesNothing) {
  EXPECT_EQ(find_picture("no such picture"), nullptr);
  EXPECT_EQ(find_picture("Sample"), nullptr);
  EXPECT_EQ(find_picture(""), nullptr);
}

}  // namespace
}  // namespace platform
