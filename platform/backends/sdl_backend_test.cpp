#include "platform/backends/sdl_backend.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace platform {
namespace {

TEST(PicturePlacement, FourByThreeCentredWithBars) {
  EXPECT_EQ(picture_placement(640, 480), (PixelRect{0, 0, 639, 479}));
  EXPECT_EQ(picture_placement(800, 1000), (PixelRect{0, 200, 799, 799}));
  EXPECT_EQ(picture_placement(1000, 600), (PixelRect{100, 0, 899, 599}));
}

TEST(PicturePlacement, ShrinksALittleToWholeWindowPixelsAScreenRow) {
  // 1080 rows would give 3.09 window rows a screen row; 1050 gives exactly 3.
  EXPECT_EQ(picture_placement(1920, 1080), (PixelRect{260, 15, 1659, 1064}));
}

TEST(PicturePlacement, APixelLeftOverIsTakenRatherThanShownAsABlackLine) {
  // 700 rows give 933.3 columns: the default window is 934 wide.
  EXPECT_EQ(picture_placement(934, 700), (PixelRect{0, 0, 933, 699}));
  EXPECT_EQ(picture_placement(800, 601), (PixelRect{0, 0, 799, 600}));
  EXPECT_EQ(picture_placement(935, 700), (PixelRect{1, 0, 933, 699}));
}

TEST(SharpTaps, WholeMultiplesTakeOnePixelAndOthersMixOnlyWhereTwoBlocksMeet) {
  for (const SharpTap& tap : sharp_taps(350, 700)) EXPECT_EQ(tap.weight, 0);
  const std::vector<SharpTap> doubled = sharp_taps(640, 1280);
  for (std::size_t t = 0; t < doubled.size(); ++t) {
    EXPECT_EQ(doubled[t].first, static_cast<int>(t / 2));
    EXPECT_EQ(doubled[t].weight, 0);
  }
  // The default window: 640 columns into 933.
  const std::vector<SharpTap> taps = sharp_taps(640, 933);
  ASSERT_EQ(taps.size(), 933u);
  EXPECT_EQ(taps.front().first, 0);
  EXPECT_EQ(taps.back().first, 639);
  int mixed = 0;
  for (std::size_t t = 0; t < taps.size(); ++t) {
    const SharpTap& tap = taps[t];
    EXPECT_GE(tap.weight, 0);
    EXPECT_LT(tap.weight, 256);
    if (tap.weight > 0) {
      EXPECT_EQ(tap.second, tap.first + 1);
      ++mixed;
    }
    if (t > 0) EXPECT_GE(tap.first, taps[t - 1].first);
  }
  // Each of the 639 edges between screen pixels is mixed in at most one window pixel.
  EXPECT_GT(mixed, 0);
  EXPECT_LE(mixed, 639);
}

TEST(ScreenPointAt, MapsThePictureBackToScreenPixelsAndIgnoresTheBars) {
  const PixelRect place = picture_placement(1920, 1080);  // 1400 x 1050 from (260, 15)
  EXPECT_EQ(screen_point_at({260, 15}, place), (PixelPoint{0, 0}));
  EXPECT_EQ(screen_point_at({1659, 1064}, place), (PixelPoint{639, 349}));
  EXPECT_EQ(screen_point_at({260 + 700, 15 + 525}, place), (PixelPoint{320, 175}));
  EXPECT_EQ(screen_point_at({259, 500}, place), std::nullopt);
  EXPECT_EQ(screen_point_at({1660, 500}, place), std::nullopt);
  EXPECT_EQ(screen_point_at({700, 14}, place), std::nullopt);
}

// The window itself, on SDL's dummy video driver, which needs no display. Skipped where even
// that cannot open.
class DummyWindow : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string reason;
    m_backend = SdlBackend::open(BackendOptions{}, reason);
    if (!m_backend) GTEST_SKIP() << "no dummy window: " << reason;
  }
  InputEvent wait() { return m_backend->wait_input({m_pixels, m_cells, "start"}); }

  std::unique_ptr<SdlBackend> m_backend;
  Framebuffer m_pixels;
  TextGrid m_cells;
};

TEST_F(DummyWindow, ShowsTheScreenAndMapsClicksToScreenPixels) {
  m_pixels.pixels.fill(background_colour);
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width / 2; ++x) m_pixels.set(x, y, 4);
  }
  m_backend->present(m_pixels);
  // The dummy window is 640 x 480: the left half red, the right half white.
  EXPECT_EQ(m_backend->shown_colour(100, 240), palette_rgb[4]);
  EXPECT_EQ(m_backend->shown_colour(600, 240), palette_rgb[15]);

  m_backend->push_click(320, 240);
  const InputEvent click = wait();
  EXPECT_EQ(click.kind, InputKind::Click);
  EXPECT_EQ(click.point, (PixelPoint{320, 175}));
}

// A click made while the program paused (grading) is dropped when the next window runs; one
// made after that is the window's.
TEST_F(DummyWindow, InputFromBeforeTheWindowRanIsDropped) {
  m_backend->push_click(100, 100);
  m_backend->pause(20);
  m_backend->push_click(200, 100);
  m_backend->drop_pending_input();
  m_backend->push_click(320, 240);
  const InputEvent click = wait();
  EXPECT_EQ(click.kind, InputKind::Click);
  EXPECT_EQ(click.point, (PixelPoint{320, 175}));
}

// With no pause, tone or animation between two windows, a click made ahead is the next one's.
TEST_F(DummyWindow, InputTypedAheadWithNoTimeLetPassIsKept) {
  m_backend->push_click(320, 240);
  m_backend->drop_pending_input();
  const InputEvent click = wait();
  EXPECT_EQ(click.kind, InputKind::Click);
  EXPECT_EQ(click.point, (PixelPoint{320, 175}));
}

TEST_F(DummyWindow, CtrlCInTheTerminalClosesAndPausesThenReturnAtOnce) {
  struct sigaction current {};
  sigaction(SIGINT, nullptr, &current);
  ASSERT_NE(current.sa_handler, SIG_DFL) << "the window should catch Ctrl+C in the terminal";
  std::raise(SIGINT);  // SDL turns it into its quit event
  EXPECT_EQ(wait().kind, InputKind::Close);
  m_backend->pause(60'000);
  m_backend->tone(440, 60'000);
  EXPECT_EQ(wait().kind, InputKind::Close);
}

TEST_F(DummyWindow, ComesBackFromHidingWithItsPictureAndWithoutWhatCameMeanwhile) {
  m_pixels.pixels.fill(4);
  m_backend->present(m_pixels);
  m_backend->hide();
  m_backend->push_click(320, 240);  // while another program has the desktop
  m_backend->show_again();
  EXPECT_EQ(m_backend->shown_colour(320, 240), palette_rgb[4]);
  m_backend->push_click(0, 0);
  const InputEvent click = wait();
  EXPECT_EQ(click.kind, InputKind::Click);
  EXPECT_EQ(click.point, (PixelPoint{0, 0}));
}

TEST(MakeBackend, WindowWithoutADisplayCountsAsNoScreen) {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("SDL_VIDEODRIVER");
  BackendOptions options;
  options.kind = ScreenKind::Window;
  const BackendResult result = make_backend(options);
  ASSERT_NE(result.backend, nullptr) << result.error;
  EXPECT_TRUE(result.error.empty());
  EXPECT_FALSE(result.backend->screen_present());
}

}  // namespace
}  // namespace platform
