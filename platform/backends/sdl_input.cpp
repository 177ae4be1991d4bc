// The window backend's input: SDL's keys, typed text and clicks as input events, the waits
// that keep the window answering, and Close from the window, Ctrl+C or a signal.
#include <algorithm>
#include <array>

#include "platform/backends/sdl_state.h"
#include "platform/screen/pc_chars.h"

namespace platform {
namespace {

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

}  // namespace

InputEvent SdlBackend::wait_input(const WaitContext&) {
  auto& state = *m_state;
  state.time_passed = false;
  state.draw_if_waiting();
  state.close_if_stopped();
  while (!state.closed && state.inputs.empty()) {
    state.close_if_stopped();
    if (state.closed) break;
    // Sleeps until an event comes; a stop signal sends one (StopWaker). A tone still playing
    // is let finish first, and then the sound device is paused, since a running device wakes
    // the process for every buffer it plays, silent or not.
    SDL_Event event;
    if (const int playing = state.audio_playing_ms(); playing >= 0) {
      if (SDL_WaitEventTimeout(&event, playing) != 0) state.handle(event);
      if (state.audio_playing_ms() == 0) SDL_PauseAudioDevice(state.audio, 1);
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
    if (SDL_WaitEventTimeout(&event, static_cast<int>(end - now)) != 0) handle(event);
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

}  // namespace platform
