// Full screen in the window backend: asked of the window manager where one runs (the X11 check
// for it), made by hand as large as the display where none does.
#include "platform/backends/sdl_state.h"

// After the platform's headers: the X11 headers below it define None and other plain words.
#include <SDL_syswm.h>

#include <algorithm>

namespace platform {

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

}  // namespace platform
