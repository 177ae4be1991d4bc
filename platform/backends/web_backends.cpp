// Making the backend in the browser: the screen is the page's canvas. A headless run, with its
// script and PNG pictures, is for the desktop build.
#include "platform/backends/backends.h"
#include "platform/backends/none_backend.h"
#include "platform/backends/web_backend.h"

namespace platform {

BackendResult make_backend(const BackendOptions& options) {
  switch (options.kind) {
    case ScreenKind::Headless:
      return {nullptr, "headless runs are made by the desktop build, not in the browser"};
    case ScreenKind::None:
      return {std::make_unique<NoneBackend>(), ""};
    case ScreenKind::Window:
      return {make_web_backend(options), ""};
  }
  return {std::make_unique<NoneBackend>(), ""};
}

}  // namespace platform
