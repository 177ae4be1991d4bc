#include "platform/backends/window_loader.h"

#include "platform/backends/window_module.h"
#include "platform/screen/module_entry.h"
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

}  // namespace

// The build puts the module in lib/ beside bin/; an install puts it in the private folder with
// the exercise programs, which the course menu in bin/ reaches from its own folder.
std::vector<std::filesystem::path> window_module_folders() { return module_folders(); }

WindowOpening open_window(const BackendOptions& options,
                          const std::vector<std::filesystem::path>& folders) {
  // Never closed: the backend's code and SDL's threads stay in use until the process ends.
  // The libraries below SDL bind their symbols lazily, as they do for any SDL program: binding
  // all of theirs at once cost the first frame some 1.5 ms.
  const ModuleEntry loaded =
      load_module_entry(folders, module_file, "window library", window_factory_name, /*bind_lazily=*/true);
  if (loaded.entry == nullptr) return no_module(loaded.reason);
  auto factory = reinterpret_cast<WindowFactory>(loaded.entry);
  WindowOpening opening;
  opening.backend.reset(factory(&options, &opening.reason));
  if (!opening.backend) opening.failure = WindowFailure::NoDisplay;
  return opening;
}

}  // namespace platform
