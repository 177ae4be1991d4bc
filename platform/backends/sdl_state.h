#pragma once
// What the window backend's files share: the SDL objects and the state of one window, its
// input queue and its sound, and the pacing constants. Only the sdl_*.cpp files include it.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/backends/sdl_backend.h"
#include "platform/backends/sdl_stop_waker.h"
#include "platform/screen/framebuffer.h"

namespace platform {

inline constexpr int seconds_a_day = 24 * 3600;
// A picture handed over sooner than this after the last one drawn waits for the next wait,
// pause, tone or picture, so that a card drawn in many small steps costs one redraw, not many.
inline constexpr std::uint64_t redraw_interval_ms = 15;
inline constexpr int audio_rate = 44100;
inline constexpr Sint16 tone_amplitude = 6000;

// Milliseconds since local midnight.
std::int64_t local_milliseconds_of_day();

// While one lives, standard error goes nowhere. The display and sound libraries below SDL say
// on standard error, in several lines each, what is normal here: no display, no sound card.
// The program handles both (no screen layer, silent tones), so their words would only confuse.
class QuietErrorOutput {
 public:
  QuietErrorOutput() : m_saved(::dup(STDERR_FILENO)) {
    const int nowhere = ::open("/dev/null", O_WRONLY);
    if (m_saved >= 0 && nowhere >= 0) ::dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) ::close(nowhere);
  }
  ~QuietErrorOutput() {
    if (m_saved < 0) return;
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
  }
  QuietErrorOutput(const QuietErrorOutput&) = delete;
  QuietErrorOutput& operator=(const QuietErrorOutput&) = delete;

 private:
  int m_saved;
};

// False where no window manager gives the window full screen (sdl_full_screen.cpp).
bool window_manager_gives_full_screen(SDL_Window* window);

struct SdlBackend::State {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* screen = nullptr;   // 640 x 350, one texel a screen pixel (when no picture fits)
  SDL_Texture* picture = nullptr;  // the picture at its placement's size
  SDL_Point picture_size{0, 0};
  std::vector<SharpTap> column_taps;
  std::vector<SharpTap> row_taps;
  std::vector<std::uint32_t> line_first;   // one row of the picture, from the first source row
  std::vector<std::uint32_t> line_second;  // and from the second, where two are mixed
  std::vector<std::uint32_t> colours = std::vector<std::uint32_t>(screen_width * screen_height);
  bool picture_waiting = false;  // colours hold a picture not yet drawn
  std::uint64_t last_drawn_ms = 0;
  bool closed = false;  // Close seen: every wait answers Close from now on
  const volatile std::sig_atomic_t* stop = nullptr;  // a signal asks the run to end as QUIT does
  bool time_passed = false;  // a pause, tone or animation step since the program last waited
  bool full_screen_by_hand = false;  // the window covers the display without a window manager
  SDL_Rect windowed{0, 0, 0, 0};     // where it was before, to go back to
  std::deque<InputEvent> inputs;
  SDL_AudioDeviceID audio = 0;
  bool audio_tried = false;
  double tone_phase = 0.0;
  std::optional<std::uint32_t> fixed_ticks;
  std::int64_t clock_offset_ms = 0;  // --clock minus the local time at start
  SDL_Rect place_before_hiding{0, 0, 0, 0};  // where hide() found the window
  StopWaker stop_waker;  // a stop signal wakes the waits

  ~State() {
    stop_waker.finish();
    if (audio != 0) SDL_CloseAudioDevice(audio);
    if (picture != nullptr) SDL_DestroyTexture(picture);
    if (screen != nullptr) SDL_DestroyTexture(screen);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  void draw();
  bool make_picture(SDL_Point size);
  void scale_row(int source_row, std::vector<std::uint32_t>& line) const;
  void draw_if_waiting() {
    if (picture_waiting) draw();
  }
  void handle(const SDL_Event& event);
  void handle_key(const SDL_KeyboardEvent& key);
  void toggle_full_screen();
  void handle_click(const SDL_MouseButtonEvent& button);
  void close();
  void close_if_stopped() {
    if (stop != nullptr && *stop != 0 && !closed) close();
  }
  void wait_for(int milliseconds);
  // While the sound device runs, how long its queue still plays (0 once it is empty); -1 when
  // it does not run.
  int audio_playing_ms() const {
    if (audio == 0 || SDL_GetAudioDeviceStatus(audio) != SDL_AUDIO_PLAYING) return -1;
    const Uint32 bytes = SDL_GetQueuedAudioSize(audio);
    return static_cast<int>((std::uint64_t{bytes} * 1000 + 2 * audio_rate - 1) / (2 * audio_rate));
  }
  void open_audio();
  void open_audio_device();
  std::int64_t milliseconds_of_day() const {
    const std::int64_t day = std::int64_t{seconds_a_day} * 1000;
    return ((local_milliseconds_of_day() + clock_offset_ms) % day + day) % day;
  }
};

}  // namespace platform
