// The screen layer's state: its signature, set-up, colours, save areas, drawing frames, the
// bracket, time passing and the hand-over.
#include "platform/screen/screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/screen/screen_test_fixture.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using namespace test_support;

// Tests the state a Screen keeps, through a fake backend that records each present, tone and pause
// as a string. The signature tests build their own Screen because they choose whether the backend
// reports one; the others get a fresh one from the fixture, so no state passes between tests.
// Drawing is judged by reading pixels and cells back, and misuse by the process ending.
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
  // These calls move the state away from its start, so that the set-up pair has something to undo.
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
  // The block covers 600..607 by 300..307, far outside the clip set above, so its last pixel takes
  // colour 0 only if the clip was reset.
  screen.write_text_clipped({600, 300}, std::string(1, full_block));  // clip is the whole screen
  EXPECT_EQ(at(607, 307), 0);
}

TEST_F(ScreenTest, ColoursAreTakenModulo16) {
  screen.set_colour(17);
  EXPECT_EQ(screen.colour(), 1);
  // Negative colours wrap upwards: -1 gives 15, where C++'s own % would give -1.
  screen.set_colour(-1);
  EXPECT_EQ(screen.colour(), 15);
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
  // Rows 50 to 60 and columns 90 to 99 lie beyond the text grid, so this area is empty; the
  // restore must still take it and leave the first.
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
  // Background between the two lines shows that they are separate and not one thick line.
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
  // The inner frame's own corner, not the sum of both, which would be 11, 81.
  EXPECT_EQ(screen.frame_origin(), (CellPoint{6, 41}));
  screen.pop_frame();
  EXPECT_EQ(screen.frame_origin(), (CellPoint{5, 40}));
  screen.pop_frame();
  EXPECT_EQ(screen.frame_origin(), (CellPoint{0, 0}));
}

using ScreenDeathTest = ScreenTest;

TEST_F(ScreenDeathTest, RestoreWithoutSaveStopsNamingThePlace) {
  // The call runs in a child process, which must end with the place's name in its error output.
  EXPECT_DEATH(screen.restore_cells(), "Screen::restore_cells");
}

TEST_F(ScreenDeathTest, PopWithoutPushStopsNamingThePlace) {
  EXPECT_DEATH(screen.pop_frame(), "Screen::pop_frame");
}

TEST_F(ScreenTest, BracketIsAFlagAndClosingItShowsTheScreen) {
  screen.show();
  EXPECT_THAT(backend.calls, ElementsAre("present"));
  backend.calls.clear();
  // Three opens need only one close, since the bracket is a flag and not a count.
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
  // Both calls hold the program up, so what was drawn is presented before each; the open bracket
  // holds back only show().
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
