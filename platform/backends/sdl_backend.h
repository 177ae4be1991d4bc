#pragma once
// The window backend: the screen in a resizable desktop window, its sound on the audio device.
//
// The 640 x 350 screen was made for a 4:3 monitor, so each of its pixels is shown 1.37 times as
// tall as wide: the picture is 640 x 480 in shape, as large as the window allows and centred
// with black bars. It is drawn sharp, as if first enlarged by whole numbers with no smoothing and
// then brought to its final size with smoothing, so that every screen pixel keeps hard edges
// and rows do not come out unevenly thick; the processor makes that picture at its final size
// in one pass. F11 and Alt+Enter switch full screen on and off.
//
// Waiting for input blocks in the event queue, so an idle program takes no processor time.
// Closing the window, Ctrl+C in it and Ctrl+C in the terminal all end the program as QUIT does:
// from then on every wait answers Close, and pauses and tones return at once.
//
// The sdl_* files of this folder are the only place that sees SDL; the rest of the program sees
// a Backend.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/backends.h"
#include "platform/screen/backend.h"
#include "platform/screen/geometry.h"

namespace platform {

// Screen pixels are shown in a picture of this shape.
constexpr int picture_aspect_width = 4;
constexpr int picture_aspect_height = 3;

// Where the 4:3 picture of the screen sits in a drawing area of the given size (in the
// drawing area's own pixels): as large as fits, centred.
PixelRect picture_placement(int area_width, int area_height);

// The screen pixel under a point of the drawing area, or nothing outside the picture.
std::optional<PixelPoint> screen_point_at(PixelPoint area_point, PixelRect placement);

// How one window pixel of a row or column is made from the screen's: the first screen pixel,
// mixed with `weight` 256ths of the second. The result is what enlarging each screen pixel to a
// block of a whole number of pixels and then shrinking that smoothly to the target would give,
// worked out once for a size: only where two blocks meet inside a window pixel are two colours
// mixed, so every screen pixel keeps a hard edge.
struct SharpTap {
  int first = 0;
  int second = 0;
  int weight = 0;  // 0..255; 0: the first alone
};
std::vector<SharpTap> sharp_taps(int source, int target);

class SdlBackend final : public Backend {
 public:
  // Opens the window; nullptr (and the reason) when there is no display to open it on.
  static std::unique_ptr<SdlBackend> open(const BackendOptions& options, std::string& reason);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool screen_present() const override { return true; }
  void present(const Framebuffer& pixels) override;
  InputEvent wait_input(const WaitContext& context) override;
  void tone(int hertz, int milliseconds) override;
  void pause(int milliseconds) override;
  // The keys and clicks that came since the program last waited for input (in SDL's queue or
  // in ours) are dropped when it has let time pass meanwhile (paused, played a tone, paced an
  // animation); keys typed ahead between two windows with no time let pass are kept.
  void drop_pending_input() override;
  void pace(int milliseconds) override;
  // The local time of day, or the --clock time at start running on from there.
  TimeOfDay time_of_day() override;
  std::uint32_t ticks() override;
  void set_title(std::string_view title) override;
  void hide() override;
  void show_again() override;

  // Puts a left click at a point of the window into the event queue as the mouse would, for
  // tests that run with the dummy video driver.
  void push_click(int window_x, int window_y);
  // The colour (0xRRGGBB) shown at a point of the drawing area, after the newest picture has
  // been drawn; for the same tests.
  std::uint32_t shown_colour(int area_x, int area_y);

 private:
  struct State;
  explicit SdlBackend(std::unique_ptr<State> state);
  std::unique_ptr<State> m_state;
};

}  // namespace platform
