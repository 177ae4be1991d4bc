#include "platform/backends/window_loader.h"

#include <dlfcn.h>

#include <system_error>

#include "platform/backends/window_module.h"
#include "platform/screen/own_folder.h"

namespace platform {
namespace {

// The module's file name, as the build names it.
constexpr const char* module_file = COURSEWARE_WINDOW_MODULE_FILE;

WindowOpening no_module(std::string reason) {
  WindowOpening opening;
  opening.failure = WindowFailure::NoModule;
  opening.reason = std::move(reason);
  return opening;
}

std::string dl_error() {
  const char* error = ::dlerror();
  return error != nullptr ? error : "unknown reason";
}

}  // namespace

// The build puts the module in lib/ beside bin/; an install puts it in the private folder with
// the exercise programs, which the course menu in bin/ reaches from its own folder.
std::vector<std::filesystem::path> window_module_folders() { return module_folders(); }

WindowOpening open_window(const BackendOptions& options,
                          const std::vector<std::filesystem::path>& folders) {
  std::string tried;
  std::filesystem::path found;
  for (const auto& folder : folders) {
    const std::filesystem::path candidate = folder / module_file;
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) {
      found = candidate;
      break;
    }
    tried += (tried.empty() ? "" : ", ") + candidate.string();
  }
  if (found.empty()) {
    return no_module(std::string("the window library ") + module_file + " is missing" +
                     (tried.empty() ? "" : " (looked for " + tried + ")"));
  }
  // Never closed: the backend's code and SDL's threads stay in use until the process ends.
  // The module itself is linked to bind every symbol it uses at load (-z now), so a window
  // library that does not fit the installed SDL is still refused here, in words, rather than
  // failing mid-run. The libraries below SDL bind theirs lazily, as they do for any SDL program:
  // binding all of theirs at once cost the first frame some 1.5 ms.
  void* module = ::dlopen(found.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (module == nullptr) return no_module("cannot load the window library: " + dl_error());
  auto factory = reinterpret_cast<WindowFactory>(::dlsym(module, window_factory_name));
  if (factory == nullptr) {
    return no_module("the window library " + found.string() + " is from another version (no " +
                     window_factory_name + ")");
  }
  WindowOpening opening;
  opening.backend.reset(factory(&options, &opening.reason));
  if (!opening.backend) opening.failure = WindowFailure::NoDisplay;
  return opening;
}

}  // namespace platform
