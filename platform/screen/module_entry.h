#pragma once
// A library of the package loaded when it is first needed (the window, the PNG writer, the
// printing): looked for in a list of folders (module_folders() in own_folder.h), loaded from
// the first that holds it, and its entry point taken. It is never closed: its code may be in
// use until the process ends.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ModuleEntry {
  void* entry = nullptr;  // the entry point; null when the library cannot be used
  std::string reason;     // why not, in words, naming the file(s) tried
};

// `what` names the library in the reasons ("print library": "the print library ... is
// missing", "cannot load the print library: ..."). With `bind_lazily` the libraries it needs
// bind their symbols when first called; the library binds all of its own at load when it is
// linked -z now, so one that does not fit what is installed is still refused here.
ModuleEntry load_module_entry(const std::vector<std::filesystem::path>& folders, std::string_view file,
                              std::string_view what, const char* entry_name, bool bind_lazily = false);

}  // namespace platform
