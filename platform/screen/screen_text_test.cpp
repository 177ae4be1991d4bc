// The screen layer's text: cell text in the grid and on the pixels, and text in named fonts
// inside the clip rectangle, with their trace lines.
#include "platform/screen/screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/assets.h"
#include "platform/screen/screen_test_fixture.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using namespace test_support;

TEST_F(ScreenTest, CellTextIsTransparent) {
  screen.fill_rect({0, 0, 15, 7}, 4);
  screen.set_colour(1);
  screen.write_cell_text({0, 0}, std::string{lower_half, ' '});
  EXPECT_EQ(at(3, 3), 4);  // upper half of the glyph has no pixel
  EXPECT_EQ(at(3, 4), 1);
  EXPECT_EQ(at(12, 4), 4);  // a blank draws nothing
  EXPECT_EQ(cell(0, 1), ' ');
}

TEST_F(ScreenTest, CarriageReturnStartsTheNextRowAndLineFeedDoesNotMove) {
  struct Case {
    std::string text;
    CellPoint where;
    char expected;
  };
  const Case cases[] = {
      {"\n\r\n\rAB", {12, 5}, 'A'},  // two pairs: the third row of the box
      {"\n\r\n\rAB", {12, 6}, 'B'}, {"AB\rC", {11, 5}, 'C'},
      {"A\n B", {10, 7}, 'B'},   // the line feed takes no cell
      {"A\r\rC", {12, 5}, 'C'},  // a return after a return leaves a row empty
  };
  for (const Case& c : cases) {
    screen.setup_screen(0, 0, 0);
    screen.write_cells({10, 5, 20, 30}, c.text);
    EXPECT_EQ(cell(c.where.row, c.where.col), c.expected) << c.text;
  }
}

TEST_F(ScreenTest, CellTextIsCutAtTheBoxEdges) {
  screen.write_cells({10, 5, 11, 7}, "ABCDE\rFGHIJ\rKLM");
  EXPECT_EQ(cell(10, 7), 'C');
  EXPECT_EQ(cell(10, 8), 0);
  EXPECT_EQ(cell(11, 5), 'F');
  EXPECT_EQ(cell(11, 8), 0);
  EXPECT_EQ(cell(12, 5), 0);
  EXPECT_EQ(count_not_background({64, 80, 639, 349}), 0);  // nothing right of the box
  EXPECT_EQ(count_not_background({0, 96, 639, 349}), 0);   // nothing below it
  EXPECT_THAT(trace_lines(),
              ElementsAre("{\"op\":\"cells\",\"row\":10,\"col\":5,\"colour\":0,\"text\":\"ABC\"}",
                          "{\"op\":\"cells\",\"row\":11,\"col\":5,\"colour\":0,\"text\":\"FGH\"}"));
}

TEST_F(ScreenTest, CellTextTracesEachLineFromItsStartingCell) {
  screen.set_colour(1);
  screen.write_cells({11, 1, 21, 78}, "\n\r\n\r     The purpose\n\rcircuits.");
  EXPECT_THAT(
      trace_lines(),
      ElementsAre(
          "{\"op\":\"cells\",\"row\":13,\"col\":1,\"colour\":1,\"text\":\"     The purpose\"}",
          "{\"op\":\"cells\",\"row\":14,\"col\":1,\"colour\":1,\"text\":\"circuits.\"}"));
}

TEST_F(ScreenTest, CellTextFromACellRunsToTheScreenEdgeOnOneRow) {
  screen.write_cell_text({5, 78}, "ABCD\rE");
  EXPECT_EQ(cell(5, 78), 'A');
  EXPECT_EQ(cell(5, 79), 'B');
  EXPECT_EQ(cell(6, 0), 0);
  EXPECT_EQ(cell(6, 78), 0);
}

TEST_F(ScreenTest, CellLosesItsCharacterOnlyWhenCoveredCompletely) {
  screen.write_cell_text({2, 2}, "abcd");
  screen.clear_cells({2, 2, 2, 2});
  EXPECT_EQ(cell(2, 2), 0);
  screen.clear_rect({24, 16, 31, 22});  // cell (2, 3) but for its last pixel line
  EXPECT_EQ(cell(2, 3), 'b');
  screen.fill_rect({31, 15, 40, 24}, 3);  // all of cell (2, 4), part of (2, 3)
  EXPECT_EQ(cell(2, 4), 0);
  EXPECT_EQ(cell(2, 3), 'b');
  screen.set_colour(3);
  screen.fill_bar({40, 16, 47, 23});
  EXPECT_EQ(cell(2, 5), 0);
}

TEST_F(ScreenTest, ClearingAllCellsClearsTheLinesBelowTheLastRow) {
  screen.fill_rect(whole_screen_pixels, 4);
  screen.clear_cells(whole_screen_cells);
  EXPECT_EQ(count_not_background(whole_screen_pixels), 0);
}

TEST_F(ScreenTest, ClippedTextStaysInsideTheClipRectangle) {
  const std::string block(1, full_block);
  screen.set_clip({0, 0, 3, 5});
  screen.write_text_clipped({0, 0}, block);
  EXPECT_EQ(count_not_background(whole_screen_pixels), 4 * 6);
  screen.write_text({20, 0}, block);  // 8Bh ignores the clip
  EXPECT_EQ(count_not_background({20, 0, 27, 7}), 64);
  screen.reset_clip();
  screen.write_text_clipped({40, 0}, block);
  EXPECT_EQ(count_not_background({40, 0, 47, 7}), 64);
}

TEST_F(ScreenTest, TextAtAPixelTracesItsFont) {
  screen.set_colour(3);
  screen.write_text({71, 29}, "AB");
  EXPECT_FALSE(screen.select_font("No Such Font 99"));
  EXPECT_EQ(&screen.font(), &standard_font());
  EXPECT_THAT(trace_lines(), ElementsAre("{\"op\":\"text\",\"font\":\"standard\",\"x\":71,\"y\":"
                                         "29,\"colour\":3,\"text\":\"AB\"}"));
}

TEST_F(ScreenTest, NamedFontTextIsClippedAndTracedWithTheFontName) {
  ASSERT_TRUE(screen.select_font("Helv Bold 16"));
  EXPECT_EQ(screen.font().name(), "Helv Bold 16");
  screen.set_colour(4);
  screen.set_clip({0, 0, 40, 10});
  screen.set_write_mode(WriteMode::Overlay);
  screen.write_text_clipped({2, 2}, "WWWWWW");
  EXPECT_GT(count_not_background({0, 0, 40, 10}), 0);
  EXPECT_EQ(count_not_background({41, 0, 639, 349}), 0);
  EXPECT_EQ(count_not_background({0, 11, 40, 349}), 0);
  screen.select_standard_font();
  EXPECT_EQ(&screen.font(), &standard_font());
  EXPECT_THAT(trace_lines(), ElementsAre("{\"op\":\"text\",\"font\":\"Helv Bold 16\",\"x\":2,"
                                         "\"y\":2,\"colour\":4,\"text\":\"WWWWWW\"}"));
}

// Text is drawn a glyph row at a time from words of bits; every glyph of every font must give
// the pixels Font::pixel reads bit by bit, also cut by the clip rectangle mid-glyph.
TEST_F(ScreenTest, EveryGlyphOfEveryFontGivesItsPixels) {
  for (const assets::FontData& data : assets::fonts()) {
    const Font& font = *find_font(data.name);
    screen.select_font(data.name);
    for (int code = 1; code < 256; ++code) {
      const auto ch = static_cast<std::uint8_t>(code);
      const PixelPoint pen{100, 100};
      const PixelRect clip{pen.x + 1, pen.y + 2, pen.x + font.advance(ch) - 2, pen.y + font.height() - 1};
      for (const bool clipped : {false, true}) {
        screen.fill_rect({90, 90, 400, 200}, background_colour);
        screen.set_clip(clip);
        const std::string text(1, static_cast<char>(ch));
        if (clipped) {
          screen.write_text_clipped(pen, text);
        } else {
          screen.write_text(pen, text);
        }
        int wrong = 0;
        for (int y = 0; y < font.height() + 1; ++y) {
          for (int x = -1; x < font.advance(ch) + 1; ++x) {
            const bool inside = !clipped || (pen.x + x >= clip.x1 && pen.x + x <= clip.x2 &&
                                             pen.y + y >= clip.y1 && pen.y + y <= clip.y2);
            const bool set = inside && font.pixel(ch, x, y);
            wrong += (at(pen.x + x, pen.y + y) != background_colour) != set;
          }
        }
        EXPECT_EQ(wrong, 0) << data.name << " code " << code << (clipped ? " clipped" : "");
      }
    }
  }
}

}  // namespace
}  // namespace platform
