// The window backend's life: opening the window on a display that shows something, the time of
// day and ticks, and hiding the window while another program's window runs.
#include "platform/backends/sdl_backend.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "platform/backends/sdl_state.h"

namespace platform {
namespace {

// The size of a new window: the 4:3 picture with a whole number of window pixels to a screen
// row, as large as fits well on the desktop, at least 640 x 480.
SDL_Point first_window_size() {
  SDL_Rect usable{0, 0, 1024, 768};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int rows_scale = std::max(1, usable.h * 9 / 10 / screen_height);
  int height = std::max(480, rows_scale * screen_height);
  int width = (height * picture_aspect_width + picture_aspect_height - 1) / picture_aspect_height;
  if (width > usable.w && usable.w >= 640) {
    width = usable.w;
    height = width * picture_aspect_height / picture_aspect_width;
  }
  return {width, height};
}

// SDL falls back to drivers that show nothing (no display at all); a window there would wait
// for input nobody can give. They count only when asked for by name in SDL_VIDEODRIVER.
bool shows_nothing_unasked() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return true;
  const std::string_view name = driver;
  if (name != "offscreen" && name != "dummy") return false;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked == nullptr || name != asked;
}

// SDL asks the session's message bus about input methods and the screen saver. Where no
// session bus runs (a bare X server, a remote or kiosk session) the bus library would start a
// helper program to look for one, and wait for it, before the window can open; it is told
// instead that there is none. A bus named in the environment or at its usual place is used.
void skip_missing_session_bus() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0') {
    const std::string bus = std::string(runtime) + "/bus";
    if (::access(bus.c_str(), F_OK) == 0) return;
  }
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

bool start_video(std::string& reason) {
  skip_missing_session_bus();
  const QuietErrorOutput quiet;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    reason = SDL_GetError();
  } else if (shows_nothing_unasked()) {
    reason = "no display";
  } else {
    return true;
  }
  SDL_Quit();
  return false;
}

}  // namespace

// Milliseconds since local midnight.
std::int64_t local_milliseconds_of_day() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto since_second =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * std::int64_t{1000} +
         since_second;
}

std::unique_ptr<SdlBackend> SdlBackend::open(const BackendOptions& options, std::string& reason) {
  if (!start_video(reason)) return nullptr;
  // A 640 x 350 picture needs no graphics card, and starting one's driver can take longer than
  // the whole first card: the picture is drawn by the processor straight into the window.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  auto state = std::make_unique<State>();
  const SDL_Point size = first_window_size();
  const std::string title = options.title.empty() ? "courseware" : options.title;
  state->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   size.x, size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (state->window != nullptr) {
    SDL_SetWindowMinimumSize(state->window, 320, 240);
    state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_SOFTWARE);
    if (state->renderer == nullptr) {
      state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_ACCELERATED);
    }
  }
  if (state->renderer != nullptr) {
    state->screen = SDL_CreateTexture(state->renderer, SDL_PIXELFORMAT_RGB888,
                                      SDL_TEXTUREACCESS_STREAMING, screen_width, screen_height);
  }
  if (state->screen == nullptr) {
    reason = SDL_GetError();
    return nullptr;
  }
  SDL_SetTextureScaleMode(state->screen, SDL_ScaleModeNearest);
  state->fixed_ticks = options.ticks;
  state->stop = options.stop_flag;
  if (state->stop != nullptr) state->stop_waker.start(options.stop_wake_fd);
  if (options.clock) {
    const auto& c = *options.clock;
    state->clock_offset_ms =
        (c.hours * 3600 + c.minutes * 60 + c.seconds) * std::int64_t{1000} - local_milliseconds_of_day();
  }
  // SDL starts text input itself where there is no screen keyboard; asking again costs time.
  if (SDL_IsTextInputActive() == SDL_FALSE) SDL_StartTextInput();
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(state)));
}

SdlBackend::SdlBackend(std::unique_ptr<State> state) : m_state(std::move(state)) {}

SdlBackend::~SdlBackend() = default;

TimeOfDay SdlBackend::time_of_day() {
  const int seconds = static_cast<int>(m_state->milliseconds_of_day() / 1000);
  return {seconds / 3600, seconds / 60 % 60, seconds % 60};
}

std::uint32_t SdlBackend::ticks() {
  if (m_state->fixed_ticks) return *m_state->fixed_ticks;
  return static_cast<std::uint32_t>(m_state->milliseconds_of_day() * 182 / 10000);
}

void SdlBackend::set_title(std::string_view title) {
  SDL_SetWindowTitle(m_state->window, std::string(title).c_str());
}

// While hidden the window takes no input; whatever still reached its queue (a key pressed as
// the other program's window closed) belongs to nobody and is dropped on the way back.
void SdlBackend::hide() {
  auto& state = *m_state;
  SDL_Rect& place = state.place_before_hiding;
  SDL_GetWindowPosition(state.window, &place.x, &place.y);
  SDL_GetWindowSize(state.window, &place.w, &place.h);
  SDL_HideWindow(state.window);
  SDL_PumpEvents();
}

void SdlBackend::show_again() {
  auto& state = *m_state;
  const SDL_Rect& place = state.place_before_hiding;
  SDL_ShowWindow(state.window);
  if (place.w > 0 && place.h > 0) {
    SDL_SetWindowSize(state.window, place.w, place.h);
    SDL_SetWindowPosition(state.window, place.x, place.y);
  }
  SDL_RaiseWindow(state.window);
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
  state.inputs.clear();
  state.draw();
}

}  // namespace platform
