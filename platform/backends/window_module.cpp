// The window module's one entry point (see window_module.h). Everything else in the module is
// hidden, so it clashes with nothing in the program that loads it.
#include <exception>
#include <type_traits>

#include "platform/backends/sdl_backend.h"
#include "platform/backends/window_module.h"

extern "C" __attribute__((visibility("default"))) platform::Backend* courseware_open_window_v4(
    const platform::BackendOptions* options, std::string* reason) noexcept {
  try {
    return platform::SdlBackend::open(*options, *reason).release();
  } catch (const std::exception& error) {
    *reason = error.what();
  } catch (...) {
    *reason = "the window could not be opened";
  }
  return nullptr;
}

// The loader calls the factory through this type: a change on one side only fails to compile.
static_assert(std::is_convertible_v<decltype(&courseware_open_window_v4), platform::WindowFactory>);
