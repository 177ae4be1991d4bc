/*
 * Searches the folders in order for a library file, loads the first match and looks up its entry
 * point. A step that fails returns a null entry with its reason in words; on success the reason
 * stays empty.
 */
#include "platform/screen/module_entry.h"

#include <dlfcn.h>

#include <system_error>

namespace platform {

ModuleEntry load_module_entry(const std::vector<std::filesystem::path>& folders, std::string_view file,
                              std::string_view what, const char* entry_name, bool bind_lazily) {
  ModuleEntry module;
  const std::string name(what);
  std::string tried;
  std::filesystem::path found;
  for (const auto& folder : folders) {
    const std::filesystem::path candidate = folder / file;
    // With an error code, a folder that cannot be read counts as a miss instead of throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) {
      found = candidate;
      break;
    }
    tried += (tried.empty() ? "" : ", ") + candidate.string();
  }
  if (found.empty()) {
    module.reason = "the " + name + " " + std::string(file) + " is missing" +
                    (tried.empty() ? "" : " (looked for " + tried + ")");
    return module;
  }
  void* handle = ::dlopen(found.c_str(), (bind_lazily ? RTLD_LAZY : RTLD_NOW) | RTLD_LOCAL);
  if (handle == nullptr) {
    // dlerror clears its message when read, so it is called once and kept.
    const char* error = ::dlerror();
    module.reason = "cannot load the " + name + ": " + (error != nullptr ? error : "unknown reason");
    return module;
  }
  module.entry = ::dlsym(handle, entry_name);
  if (module.entry == nullptr) {
    module.reason = "the " + name + " " + found.string() + " is from another version (no " + entry_name + ")";
  }
  return module;
}

}  // namespace platform
