#include "platform/screen/screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

namespace platform {
namespace {

using ::testing::ElementsAre;

// Counts what the screen hands to the backend.
class FakeBackend final : public Backend {
 public:
  explicit FakeBackend(bool screen_present = true) : m_screen_present(screen_present) {}
  bool screen_present() const override { return m_screen_present; }
  void present(const Framebuffer&) override { calls.push_back("present"); }
  InputEvent wait_input(const WaitContext&) override { return {}; }
  void tone(int hertz, int milliseconds) override {
    calls.push_back("tone " + std::to_string(hertz) + " " + std::to_string(milliseconds));
  }
  void pause(int milliseconds) override {
    calls.push_back("pause " + std::to_string(milliseconds));
  }
  TimeOfDay time_of_day() override { return {}; }
  std::uint32_t ticks() override { return 0; }

  std::vector<std::string> calls;

 private:
  bool m_screen_present;
};

// Glyphs whose pixels every PC font agrees on.
constexpr char full_block = '\xDB';
constexpr char lower_half = '\xDC';

class ScreenTest : public ::testing::Test {
 protected:
  FakeBackend backend;
  std::ostringstream trace_out;
  Trace trace{&trace_out};
  Screen screen{backend, trace};

  std::uint8_t at(int x, int y) const { return screen.framebuffer().at(x, y); }
  std::uint8_t cell(int row, int col) const { return screen.text_grid().cells[row][col]; }

  // The box's pixels as text, '#' where the colour is not the background.
  std::vector<std::string> picture_of(PixelRect box) const {
    std::vector<std::string> rows;
    for (int y = box.y1; y <= box.y2; ++y) {
      std::string row;
      for (int x = box.x1; x <= box.x2; ++x) row += at(x, y) == background_colour ? '.' : '#';
      rows.push_back(row);
    }
    return rows;
  }

  int count_not_background(PixelRect box) const {
    int count = 0;
    for (const std::string& row : picture_of(box)) {
      for (char ch : row) count += ch == '#';
    }
    return count;
  }

  std::vector<std::string> trace_lines() const {
    std::vector<std::string> lines;
    std::istringstream in(trace_out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST(ScreenSignature, PresentScreenCarriesTheSignatureAtItsOffset) {
  FakeBackend backend(true);
  Trace trace;
  auto screen = std::make_unique<Screen>(backend, trace);
  const std::array<std::uint8_t, 8> expected{'K', 'D', 'Z', '-', 'P', 'W', 'Q', 0x08};
  EXPECT_EQ(Screen::signature_offset, 0x011Au);
  EXPECT_EQ(screen->signature_bytes(), expected);
  EXPECT_TRUE(screen->present());
}

TEST(ScreenSignature, AbsentScreenHasNoSignature) {
  FakeBackend backend(false);
  Trace trace;
  auto screen = std::make_unique<Screen>(backend, trace);
  EXPECT_EQ(screen->signature_bytes(), (std::array<std::uint8_t, 8>{}));
  EXPECT_FALSE(screen->present());
}

TEST_F(ScreenTest, SetUpPairGivesABlankScreenAndTheStartingState) {
  screen.set_colour(4);
  screen.fill_rect(whole_screen_pixels, 4);
  screen.write_cell_text({3, 3}, "x");
  screen.set_clip({0, 0, 10, 10});
  screen.set_write_mode(WriteMode::Overlay);
  screen.setup_screen(0, 0, 0);
  screen.setup_mode(0);
  EXPECT_EQ(count_not_background(whole_screen_pixels), 0);
  EXPECT_EQ(cell(3, 3), 0);
  EXPECT_EQ(screen.colour(), 0);
  EXPECT_EQ(screen.write_mode(), WriteMode::Replace);
  EXPECT_EQ(&screen.font(), &standard_font());
  screen.write_text_clipped({600, 300}, std::string(1, full_block));  // clip is the whole screen
  EXPECT_EQ(at(607, 307), 0);
}

TEST_F(ScreenTest, ColoursAreTakenModulo16) {
  screen.set_colour(17);
  EXPECT_EQ(screen.colour(), 1);
  screen.set_colour(-1);
  EXPECT_EQ(screen.colour(), 15);
}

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
    screen.setup_screen(0, 0, 0);
    screen.set_colour(0);
    screen.line(c.from, c.to, LineStyle::Solid);
    EXPECT_EQ(at(c.from.x, c.from.y), 0);
    EXPECT_EQ(at(c.to.x, c.to.y), 0);
    EXPECT_EQ(count_not_background(whole_screen_pixels), c.pixels);
  }
}

TEST_F(ScreenTest, ShallowLineRoundsToTheNearestRow) {
  screen.line({0, 0}, {9, 3}, LineStyle::Solid);
  EXPECT_THAT(picture_of({0, 0, 9, 3}), ElementsAre("##........",  //
                                                    "..###.....",  //
                                                    ".....###..",  //
                                                    "........##"));
}

TEST_F(ScreenTest, DottedLineDrawsEveryOtherPixelFromItsStart) {
  screen.line({10, 10}, {20, 10}, LineStyle::Dotted);
  EXPECT_THAT(picture_of({10, 10, 20, 10}), ElementsAre("#.#.#.#.#.#"));
  screen.line({76, 321}, {133, 264}, LineStyle::Dotted);
  EXPECT_EQ(at(76, 321), 0);
  EXPECT_EQ(at(77, 320), background_colour);
  EXPECT_EQ(count_not_background({70, 260, 140, 330}), 29);
}

TEST_F(ScreenTest, FrameClearAndFillIncludeBothEdges) {
  screen.fill_rect({10, 10, 20, 15}, 4);
  EXPECT_EQ(at(10, 10), 4);
  EXPECT_EQ(at(20, 15), 4);
  EXPECT_EQ(at(9, 10), background_colour);
  EXPECT_EQ(at(21, 15), background_colour);
  EXPECT_EQ(at(20, 16), background_colour);

  screen.clear_rect({12, 11, 18, 14});
  EXPECT_EQ(at(12, 11), background_colour);
  EXPECT_EQ(at(18, 14), background_colour);
  EXPECT_EQ(at(11, 11), 4);
  EXPECT_EQ(at(19, 14), 4);

  screen.set_colour(2);
  screen.fill_bar({0, 0, 1, 1});
  EXPECT_EQ(at(1, 1), 2);

  screen.setup_screen(0, 0, 0);
  screen.set_colour(0);
  screen.frame({100, 100, 104, 103});
  EXPECT_THAT(picture_of({100, 100, 104, 103}), ElementsAre("#####",  //
                                                            "#...#",  //
                                                            "#...#",  //
                                                            "#####"));
}

TEST_F(ScreenTest, JunctionDotFillsItsBoxRoundly) {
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
  EXPECT_EQ(at(182, 49), 0);
  EXPECT_EQ(at(175, 49), background_colour);
  EXPECT_EQ(at(183, 49), background_colour);
  EXPECT_EQ(at(179, 47), 0);
  EXPECT_EQ(at(179, 46), background_colour);
}

// The degree signs of the answer cards: rings one pixel wide, the same ellipses as the dots.
TEST_F(ScreenTest, EllipseDrawsTheRingOfTheDot) {
  screen.ellipse({513, 71, 517, 73});  // radii 2 and 1 around (515, 72)
  EXPECT_THAT(picture_of({512, 70, 518, 74}), ElementsAre(".......",  //
                                                          "..###..",  //
                                                          ".#...#.",  //
                                                          "..###..",  //
                                                          "......."));
  screen.ellipse({514, 87, 519, 90});  // radii 3 and 2 around (517, 89)
  EXPECT_THAT(picture_of({513, 86, 521, 92}), ElementsAre(".........",  //
                                                          "..#####..",  //
                                                          ".#.....#.",  //
                                                          ".#.....#.",  //
                                                          ".#.....#.",  //
                                                          "..#####..",  //
                                                          "........."));
  screen.ellipse({10, 20, 20, 10});
  screen.ellipse({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
  EXPECT_EQ(count_not_background({0, 0, 639, 60}), 0) << "inverted and huge boxes stay harmless";
}

TEST_F(ScreenTest, InvertedRectanglesDrawNothing) {
  screen.fill_rect({20, 10, 10, 20}, 4);
  screen.frame({20, 20, 10, 10});
  screen.fill_ellipse({10, 20, 20, 10});
  screen.write_cells({5, 10, 4, 20}, "x");
  EXPECT_EQ(count_not_background(whole_screen_pixels), 0);
  EXPECT_EQ(cell(5, 10), 0);
}

TEST_F(ScreenTest, AnyCoordinatesStayInsideTheScreen) {
  const PixelRect huge{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  screen.line({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, LineStyle::Solid);
  screen.line({INT_MAX, 0}, {INT_MIN, 349}, LineStyle::Dotted);
  screen.line({-1000000000, 5}, {1000000000, 5}, LineStyle::Solid);
  EXPECT_EQ(count_not_background({0, 5, 639, 5}), 640);
  screen.frame(huge);
  screen.fill_ellipse(huge);
  screen.fill_ellipse({-5, -5, -1, -1});
  screen.clear_cells({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
  EXPECT_EQ(count_not_background(whole_screen_pixels), 0);
  screen.write_cells({-2, 78, 50, 200}, "abc\rdef\rghi");
  screen.write_cell_text({42, -1}, "xy");
  screen.write_text({INT_MAX - 3, INT_MAX - 3}, "abc");
  screen.write_text({-4, -4}, std::string(1, full_block));
  EXPECT_EQ(cell(0, 78), 'g');
  EXPECT_EQ(cell(42, 0), 'y');
  EXPECT_EQ(at(3, 3), 0);
  EXPECT_EQ(at(4, 4), background_colour);
  screen.save_cells({40, 70, 60, 100});
  screen.fill_rect(huge, 3);
  screen.restore_cells();
  EXPECT_EQ(at(639, 349), background_colour);  // in the saved box, on screen
  EXPECT_EQ(at(4, 4), 3);
}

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

TEST_F(ScreenTest, PictureCellsAreTransparentCurrentOrFixedColour) {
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
  screen.draw_picture(picture, {638, 349});  // partly off the screen
  EXPECT_EQ(at(638, 349), 1);
  EXPECT_THAT(trace_lines(),
              ElementsAre("{\"op\":\"picture\",\"name\":\"sample\",\"x\":10,\"y\":10}",
                          "{\"op\":\"picture\",\"name\":\"sample\",\"x\":638,\"y\":349}"));
}

TEST_F(ScreenTest, SaveAreasNestAndRestorePixelsAndCells) {
  screen.write_cell_text({1, 1}, "one");
  screen.save_cells({0, 0, 3, 10});
  screen.fill_rect({0, 0, 87, 31}, 4);  // covers the saved box
  screen.write_cell_text({1, 1}, "two");
  screen.save_cells({1, 0, 1, 10});
  screen.clear_cells({1, 0, 1, 10});
  EXPECT_EQ(screen.save_depth(), 2u);

  screen.restore_cells();
  EXPECT_EQ(cell(1, 1), 't');
  EXPECT_EQ(at(0, 8), 4);
  screen.restore_cells();
  EXPECT_EQ(cell(1, 1), 'o');
  EXPECT_EQ(cell(1, 4), 0);
  EXPECT_EQ(at(0, 0), background_colour);
  EXPECT_EQ(at(87, 31), background_colour);
  EXPECT_EQ(screen.save_depth(), 0u);
}

TEST_F(ScreenTest, SaveAreaOffTheScreenStillPairsWithItsRestore) {
  screen.save_cells({1, 1, 1, 1});
  screen.save_cells({50, 90, 60, 99});
  screen.restore_cells();
  EXPECT_EQ(screen.save_depth(), 1u);
}

TEST_F(ScreenTest, PopupBlanksItsBoxFramesItAndCentresItsTitleInTheFrame) {
  screen.write_cell_text({5, 12}, "beneath");
  const CellBox box{2, 10, 12, 29};
  screen.popup_save(box);
  screen.popup_frame(box);
  screen.popup_title(box, " HELP ");

  EXPECT_EQ(cell(5, 12), 0);  // blanked
  EXPECT_EQ(at(80 + 2, 16 + 40), 0);  // the outer frame line, 2 pixels inside the box
  EXPECT_EQ(at(80 + 4, 16 + 40), 0);  // the inner one
  EXPECT_EQ(at(80 + 3, 16 + 40), background_colour);
  std::string title;
  for (int col = 17; col <= 22; ++col) title += static_cast<char>(cell(2, col));
  EXPECT_EQ(title, " HELP ");  // columns 10..29 hold 20 cells: the 6 of the title start at 17

  screen.popup_restore();
  EXPECT_EQ(cell(5, 12), 'b');
  EXPECT_EQ(screen.save_depth(), 0u);
}

TEST_F(ScreenTest, DrawingFramesNest) {
  EXPECT_EQ(screen.frame_origin(), (CellPoint{0, 0}));
  screen.push_frame({5, 40, 30, 70});
  screen.push_frame({6, 41, 10, 50});
  EXPECT_EQ(screen.frame_origin(), (CellPoint{6, 41}));
  screen.pop_frame();
  EXPECT_EQ(screen.frame_origin(), (CellPoint{5, 40}));
  screen.pop_frame();
  EXPECT_EQ(screen.frame_origin(), (CellPoint{0, 0}));
}

using ScreenDeathTest = ScreenTest;

TEST_F(ScreenDeathTest, RestoreWithoutSaveStopsNamingThePlace) {
  EXPECT_DEATH(screen.restore_cells(), "Screen::restore_cells");
}

TEST_F(ScreenDeathTest, PopWithoutPushStopsNamingThePlace) {
  EXPECT_DEATH(screen.pop_frame(), "Screen::pop_frame");
}

TEST_F(ScreenTest, BracketIsAFlagAndClosingItShowsTheScreen) {
  screen.show();
  EXPECT_THAT(backend.calls, ElementsAre("present"));
  backend.calls.clear();
  screen.open_bracket();
  screen.open_bracket();
  screen.open_bracket();
  screen.show();
  EXPECT_TRUE(backend.calls.empty());
  screen.close_bracket();
  EXPECT_FALSE(screen.bracket_open());
  EXPECT_THAT(backend.calls, ElementsAre("present"));
  screen.show();
  EXPECT_THAT(backend.calls, ElementsAre("present", "present"));
}

TEST_F(ScreenTest, ToneAndPauseShowTheScreenFirstEvenInsideTheBracket) {
  screen.open_bracket();
  screen.tone(440, 250);
  screen.pause(200);
  EXPECT_THAT(backend.calls, ElementsAre("present", "tone 440 250", "present", "pause 200"));
  EXPECT_THAT(trace_lines(), ElementsAre("{\"op\":\"tone\",\"hz\":440,\"ms\":250}",
                                         "{\"op\":\"pause\",\"ms\":200}"));
}

TEST_F(ScreenTest, HandOverIsKeptForTheStartedProgram) {
  screen.hand_over("ZUMEX2", 0);
  const HandOver fetched = screen.fetch_hand_over();
  EXPECT_EQ(fetched.program_name, "ZUMEX2");
  EXPECT_EQ(fetched.parameter, 0);
}

}  // namespace
}  // namespace platform
