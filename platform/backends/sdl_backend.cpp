#include "platform/backends/sdl_backend.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdlib>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/screen/framebuffer.h"
#include "platform/screen/pc_chars.h"

namespace platform {
namespace {

constexpr int seconds_a_day = 24 * 3600;
// A picture handed over sooner than this after the last one drawn waits for the next wait,
// pause, tone or picture, so that a card drawn in many small steps costs one redraw, not many.
constexpr std::uint64_t redraw_interval_ms = 15;
constexpr int audio_rate = 44100;
constexpr Sint16 tone_amplitude = 6000;
constexpr int stop_check_ms = 200;
// The picture is shrunk to a whole number of window pixels a screen row when it keeps at least
// this share (per cent) of its height.
constexpr int whole_rows_share = 85;

struct KeyMapping {
  SDL_Keycode sdl;
  Key key;
};

// The space bar is not here: it arrives as the typed character blank, like any other.
constexpr std::array<KeyMapping, 24> key_mappings{{
    {SDLK_RETURN, Key::Enter},   {SDLK_KP_ENTER, Key::Enter}, {SDLK_ESCAPE, Key::Esc},
    {SDLK_TAB, Key::Tab},        {SDLK_UP, Key::Up},          {SDLK_DOWN, Key::Down},
    {SDLK_LEFT, Key::Left},      {SDLK_RIGHT, Key::Right},    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},        {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},
    {SDLK_F1, Key::F1},          {SDLK_F2, Key::F2},          {SDLK_F3, Key::F3},
    {SDLK_F4, Key::F4},          {SDLK_F5, Key::F5},          {SDLK_F6, Key::F6},
    {SDLK_F7, Key::F7},          {SDLK_F8, Key::F8},          {SDLK_F9, Key::F9},
    {SDLK_F10, Key::F10},        {SDLK_F12, Key::F12},        {SDLK_KP_PERIOD, Key::Delete},
}};

// The keypad's cursor keys when Num Lock is off.
constexpr std::array<KeyMapping, 6> keypad_mappings{{
    {SDLK_KP_8, Key::Up}, {SDLK_KP_2, Key::Down}, {SDLK_KP_4, Key::Left},
    {SDLK_KP_6, Key::Right}, {SDLK_KP_7, Key::Home}, {SDLK_KP_1, Key::End},
}};

std::optional<Key> key_of(const SDL_Keysym& keysym) {
  if (keysym.sym == SDLK_TAB && (keysym.mod & KMOD_SHIFT) != 0) return Key::BackTab;
  const bool num_lock = (keysym.mod & KMOD_NUM) != 0;
  for (const auto& mapping : key_mappings) {
    if (mapping.sdl == keysym.sym && !(num_lock && mapping.sdl == SDLK_KP_PERIOD)) return mapping.key;
  }
  if (!num_lock) {
    for (const auto& mapping : keypad_mappings) {
      if (mapping.sdl == keysym.sym) return mapping.key;
    }
  }
  return std::nullopt;
}

InputEvent key_event(Key key) {
  InputEvent event;
  event.key = key;
  return event;
}

InputEvent close_event() {
  InputEvent event;
  event.kind = InputKind::Close;
  return event;
}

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

// Full screen is the window manager's to give. Without one (a bare X server, a kiosk) nobody
// answers the request, and SDL would draw at full-screen size into the unchanged window; the
// window is then made as large as the display by hand instead.
bool window_manager_gives_full_screen(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    Display* display = info.info.x11.display;
    // A window manager that follows the desktop conventions names itself on the root window.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after,
                                          &data) == Success &&
                       count == 1;
    if (data != nullptr) XFree(data);
    return named;
  }
#else
  static_cast<void>(window);
#endif
  return true;
}

}  // namespace

PixelRect picture_placement(int area_width, int area_height) {
  int width = area_width;
  int height = area_height;
  if (area_width * picture_aspect_height >= area_height * picture_aspect_width) {
    width = area_height * picture_aspect_width / picture_aspect_height;
  } else {
    height = area_width * picture_aspect_height / picture_aspect_width;
  }
  // Whole window pixels to a screen row keep every text row equally crisp; that is worth a
  // slightly smaller picture.
  const int whole_rows_height = height / screen_height * screen_height;
  if (whole_rows_height > 0 && whole_rows_height * 100 >= height * whole_rows_share) {
    height = whole_rows_height;
    width = (height * picture_aspect_width + picture_aspect_height / 2) / picture_aspect_height;
  }
  // A single pixel left over would stand as a black line at one edge: the picture takes it.
  if (area_width - width == 1) width = area_width;
  if (area_height - height == 1) height = area_height;
  width = std::clamp(width, 1, std::max(area_width, 1));
  height = std::max(height, 1);
  const int x = (area_width - width) / 2;
  const int y = (area_height - height) / 2;
  return {x, y, x + width - 1, y + height - 1};
}

std::optional<PixelPoint> screen_point_at(PixelPoint area_point, PixelRect placement) {
  if (area_point.x < placement.x1 || area_point.x > placement.x2 || area_point.y < placement.y1 ||
      area_point.y > placement.y2) {
    return std::nullopt;
  }
  return PixelPoint{(area_point.x - placement.x1) * screen_width / placement.width(),
                    (area_point.y - placement.y1) * screen_height / placement.height()};
}

std::vector<SharpTap> sharp_taps(int source, int target) {
  std::vector<SharpTap> taps(static_cast<std::size_t>(std::max(target, 0)));
  if (source <= 0 || target <= 0) return taps;
  const int enlarged = source * ((target + source - 1) / source);
  const int block = enlarged / source;  // enlarged pixels a source pixel
  for (int t = 0; t < target; ++t) {
    // The centre of target pixel t in enlarged pixels, less a half: the two enlarged pixels
    // around it and the share of the second.
    const double u = std::clamp((t + 0.5) * enlarged / target - 0.5, 0.0, enlarged - 1.0);
    const int left = static_cast<int>(u);
    const int right = std::min(left + 1, enlarged - 1);
    SharpTap& tap = taps[static_cast<std::size_t>(t)];
    tap.first = left / block;
    tap.second = right / block;
    tap.weight = tap.first == tap.second ? 0 : static_cast<int>(std::lround((u - left) * 256));
    if (tap.weight == 0) tap.second = tap.first;
    if (tap.weight == 256) tap = {tap.second, tap.second, 0};
  }
  return taps;
}

namespace {

std::uint32_t mix(std::uint32_t a, std::uint32_t b, int weight) {
  if (weight == 0 || a == b) return a;
  const auto share_b = static_cast<std::uint32_t>(weight);
  const std::uint32_t share_a = 256 - share_b;
  const auto channel = [&](int shift) {
    const std::uint32_t ca = (a >> shift) & 0xFF;
    const std::uint32_t cb = (b >> shift) & 0xFF;
    return ((ca * share_a + cb * share_b) >> 8) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

}  // namespace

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

  ~State() {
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
  void open_audio();
  void open_audio_device();
  std::int64_t milliseconds_of_day() const {
    const std::int64_t day = std::int64_t{seconds_a_day} * 1000;
    return ((local_milliseconds_of_day() + clock_offset_ms) % day + day) % day;
  }
};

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

void SdlBackend::present(const Framebuffer& pixels) {
  auto& state = *m_state;
  std::transform(pixels.pixels.begin(), pixels.pixels.end(), state.colours.begin(),
                 [](std::uint8_t index) { return 0xFF000000u | palette_rgb[index & 0x0F]; });
  state.picture_waiting = true;
  if (SDL_GetTicks64() - state.last_drawn_ms >= redraw_interval_ms || state.last_drawn_ms == 0) {
    state.draw();
  }
}

// The picture at the placement's size and its sampling, made again when the size changes.
bool SdlBackend::State::make_picture(SDL_Point size) {
  if (picture != nullptr && size.x == picture_size.x && size.y == picture_size.y) return true;
  if (picture != nullptr) SDL_DestroyTexture(picture);
  // Opaque, in the window's usual pixel format: drawing it is a plain copy, with nothing to blend.
  picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                              size.x, size.y);
  picture_size = size;
  column_taps = sharp_taps(screen_width, size.x);
  row_taps = sharp_taps(screen_height, size.y);
  line_first.assign(static_cast<std::size_t>(size.x), 0);
  line_second.assign(static_cast<std::size_t>(size.x), 0);
  return picture != nullptr;
}

void SdlBackend::State::scale_row(int source_row, std::vector<std::uint32_t>& line) const {
  const std::uint32_t* row = colours.data() + static_cast<std::size_t>(source_row) * screen_width;
  for (std::size_t x = 0; x < line.size(); ++x) {
    const SharpTap& tap = column_taps[x];
    line[x] = mix(row[tap.first], row[tap.second], tap.weight);
  }
}

// Draws the newest picture, made sharp by the processor at its final size (see sharp_taps):
// each row of screen pixels is widened once and reused for the window rows it covers. Where
// no picture of that size can be made, the screen is stretched without smoothing.
void SdlBackend::State::draw() {
  picture_waiting = false;
  last_drawn_ms = std::max<std::uint64_t>(SDL_GetTicks64(), 1);
  int area_width = 0;
  int area_height = 0;
  SDL_GetRendererOutputSize(renderer, &area_width, &area_height);
  const PixelRect place = picture_placement(area_width, area_height);
  const SDL_Rect target{place.x1, place.y1, place.width(), place.height()};
  SDL_Texture* shown = screen;
  void* locked = nullptr;
  int pitch = 0;
  if (make_picture({target.w, target.h}) &&
      SDL_LockTexture(picture, nullptr, &locked, &pitch) == 0) {
    int first_row = -1;
    int second_row = -1;
    for (int y = 0; y < target.h; ++y) {
      const SharpTap& tap = row_taps[static_cast<std::size_t>(y)];
      if (tap.first != first_row) {
        if (tap.first == second_row) {
          line_first.swap(line_second);
          second_row = first_row;
        } else {
          scale_row(tap.first, line_first);
        }
        first_row = tap.first;
      }
      auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked) +
                                                   static_cast<std::ptrdiff_t>(y) * pitch);
      if (tap.weight == 0) {
        std::copy(line_first.begin(), line_first.end(), out);
        continue;
      }
      if (tap.second != second_row) {
        scale_row(tap.second, line_second);
        second_row = tap.second;
      }
      for (std::size_t x = 0; x < line_first.size(); ++x) {
        out[x] = mix(line_first[x], line_second[x], tap.weight);
      }
    }
    SDL_UnlockTexture(picture);
    shown = picture;
  } else {
    SDL_UpdateTexture(screen, nullptr, colours.data(), screen_width * 4);
  }
  // The bars beside the picture are black; a picture that fills the area needs no clearing.
  if (target.x > 0 || target.y > 0 || target.w < area_width || target.h < area_height) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  SDL_RenderCopy(renderer, shown, nullptr, &target);
  SDL_RenderPresent(renderer);
}

InputEvent SdlBackend::wait_input(const WaitContext&) {
  auto& state = *m_state;
  state.time_passed = false;
  state.draw_if_waiting();
  state.close_if_stopped();
  while (!state.closed && state.inputs.empty()) {
    state.close_if_stopped();
    if (state.closed) break;
    SDL_Event event;
    if (state.stop != nullptr) {
      // A signal does not wake the event queue: look at the stop flag a few times a second.
      if (SDL_WaitEventTimeout(&event, stop_check_ms) != 0) state.handle(event);
      continue;
    }
    if (SDL_WaitEvent(&event) == 0) {
      state.close();  // the event queue itself failed: nothing more can reach the program
      break;
    }
    state.handle(event);
  }
  if (state.closed) return close_event();
  InputEvent input = state.inputs.front();
  state.inputs.pop_front();
  return input;
}

void SdlBackend::State::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:  // the window closed, or Ctrl+C in the terminal where SDL handles the signal
      close();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        draw();
      }
      break;
    case SDL_RENDER_DEVICE_RESET:  // the textures are lost
      if (picture != nullptr) SDL_DestroyTexture(picture);
      picture = nullptr;
      draw();
      break;
    case SDL_RENDER_TARGETS_RESET:
      draw();
      break;
    case SDL_KEYDOWN:
      handle_key(event.key);
      break;
    case SDL_TEXTINPUT:
      for (char code : utf8_to_pc(event.text.text)) {
        InputEvent typed;
        typed.character = static_cast<std::uint8_t>(code);
        inputs.push_back(typed);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      handle_click(event.button);
      break;
    default:
      break;
  }
}

void SdlBackend::State::handle_key(const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  const Uint16 mod = key.keysym.mod;
  if (sym == SDLK_F11 || ((mod & KMOD_ALT) != 0 && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
    if (key.repeat == 0) toggle_full_screen();
    return;
  }
  if (sym == SDLK_c && (mod & KMOD_CTRL) != 0) {
    close();
    return;
  }
  if (auto mapped = key_of(key.keysym)) inputs.push_back(key_event(*mapped));
}

void SdlBackend::State::toggle_full_screen() {
  if (full_screen_by_hand) {
    full_screen_by_hand = false;
    SDL_SetWindowSize(window, windowed.w, windowed.h);
    SDL_SetWindowPosition(window, windowed.x, windowed.y);
  } else if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) {
    SDL_SetWindowFullscreen(window, 0);
  } else if (window_manager_gives_full_screen(window)) {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_Rect display{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &display) != 0) return;
    SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(window, &windowed.w, &windowed.h);
    full_screen_by_hand = true;
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
  }
  draw();
}

void SdlBackend::State::handle_click(const SDL_MouseButtonEvent& button) {
  if (button.button != SDL_BUTTON_LEFT) return;
  // Window coordinates and drawing-area pixels differ on high-density displays.
  int window_width = 1;
  int window_height = 1;
  int area_width = 1;
  int area_height = 1;
  SDL_GetWindowSize(window, &window_width, &window_height);
  SDL_GetRendererOutputSize(renderer, &area_width, &area_height);
  const PixelPoint area_point{button.x * area_width / std::max(window_width, 1),
                              button.y * area_height / std::max(window_height, 1)};
  if (auto point = screen_point_at(area_point, picture_placement(area_width, area_height))) {
    InputEvent click;
    click.kind = InputKind::Click;
    click.point = *point;
    inputs.push_back(click);
  }
}

void SdlBackend::State::close() {
  closed = true;
  inputs.clear();
  SDL_HideWindow(window);
  if (audio != 0) SDL_ClearQueuedAudio(audio);
}

// Lets the time pass while the window keeps answering: it is redrawn when uncovered, and a
// Close ends the wait at once. Keys and clicks meanwhile are queued, and the next window run
// drops them (drop_pending_input).
void SdlBackend::State::wait_for(int milliseconds) {
  time_passed = true;
  draw_if_waiting();
  const std::uint64_t end = SDL_GetTicks64() + static_cast<std::uint64_t>(std::max(milliseconds, 0));
  while (!closed) {
    close_if_stopped();
    const std::uint64_t now = SDL_GetTicks64();
    if (closed || now >= end) break;
    SDL_Event event;
    const int wait = static_cast<int>(std::min<std::uint64_t>(end - now, stop_check_ms));
    if (SDL_WaitEventTimeout(&event, wait) != 0) handle(event);
  }
}

void SdlBackend::pause(int milliseconds) { m_state->wait_for(milliseconds); }

void SdlBackend::pace(int milliseconds) { m_state->wait_for(milliseconds); }

// What came while the program let time pass (the grading with its pictures and tunes, a
// pause, the title's animation) is dropped. Keys typed ahead from one window into the next with
// no such wait between them (a quick run of calculator keys) are kept, and so is a Close: the
// student who closed the window meanwhile still ends the run.
void SdlBackend::drop_pending_input() {
  auto& state = *m_state;
  SDL_Event event;
  while (!state.closed && SDL_PollEvent(&event) != 0) state.handle(event);
  if (state.time_passed) state.inputs.clear();
  state.time_passed = false;
}

void SdlBackend::State::open_audio() {
  audio_tried = true;
  // A machine without a sound card is normal here, and the tones then stay silent.
  const QuietErrorOutput quiet;
  open_audio_device();
}

void SdlBackend::State::open_audio_device() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec wanted{};
  wanted.freq = audio_rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  audio = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (audio != 0) SDL_PauseAudioDevice(audio, 0);
}

// A square wave for the duration. The phase runs on from tone to tone so that a tune has no
// clicks between its notes; the wait keeps the program in step with the sound.
void SdlBackend::tone(int hertz, int milliseconds) {
  auto& state = *m_state;
  if (state.closed || milliseconds <= 0) return;
  if (!state.audio_tried) state.open_audio();
  if (state.audio != 0) {
    const int count = static_cast<int>(std::int64_t{audio_rate} * milliseconds / 1000);
    std::vector<Sint16> samples(static_cast<std::size_t>(count), 0);
    if (hertz > 0 && hertz < audio_rate / 2) {
      const double step = static_cast<double>(hertz) / audio_rate;
      for (auto& sample : samples) {
        sample = state.tone_phase < 0.5 ? tone_amplitude : static_cast<Sint16>(-tone_amplitude);
        state.tone_phase = std::fmod(state.tone_phase + step, 1.0);
      }
    }
    SDL_QueueAudio(state.audio, samples.data(), static_cast<Uint32>(samples.size() * sizeof(Sint16)));
  }
  state.wait_for(milliseconds);
}

TimeOfDay SdlBackend::time_of_day() {
  const int seconds = static_cast<int>(m_state->milliseconds_of_day() / 1000);
  return {seconds / 3600, seconds / 60 % 60, seconds % 60};
}

std::uint32_t SdlBackend::ticks() {
  if (m_state->fixed_ticks) return *m_state->fixed_ticks;
  return static_cast<std::uint32_t>(m_state->milliseconds_of_day() * 182 / 10000);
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

void SdlBackend::push_click(int window_x, int window_y) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.windowID = SDL_GetWindowID(m_state->window);
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = SDL_PRESSED;
  event.button.clicks = 1;
  event.button.x = window_x;
  event.button.y = window_y;
  SDL_PushEvent(&event);
}

std::uint32_t SdlBackend::shown_colour(int area_x, int area_y) {
  auto& state = *m_state;
  state.draw();
  // The software renderer keeps the presented picture; read it back before anything else draws.
  std::uint32_t colour = 0;
  const SDL_Rect one{area_x, area_y, 1, 1};
  SDL_RenderReadPixels(state.renderer, &one, SDL_PIXELFORMAT_ARGB8888, &colour, 4);
  return colour & 0xFFFFFF;
}

}  // namespace platform
