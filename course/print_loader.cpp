#include "course/print_loader.h"

#include <dlfcn.h>

#include <system_error>

#include "platform/backends/window_loader.h"

namespace course {
namespace {

// The module's file name, as the build names it.
constexpr const char* module_file = COURSEWARE_PRINT_MODULE_FILE;

}  // namespace

PrintModule load_print_module(const std::vector<std::filesystem::path>& folders) {
  PrintModule module;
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
    module.reason = std::string("the print library ") + module_file + " is missing" +
                    (tried.empty() ? "" : " (looked for " + tried + ")");
    return module;
  }
  // Never closed: a printout's fonts and cairo's caches may be used again.
  void* handle = ::dlopen(found.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = ::dlerror();
    module.reason = std::string("cannot load the print library: ") + (error ? error : "unknown reason");
    return module;
  }
  auto entries = reinterpret_cast<PrintEntriesFunction>(::dlsym(handle, print_entries_name));
  if (entries == nullptr) {
    module.reason = "the print library " + found.string() + " is from another version (no " +
                    print_entries_name + ")";
    return module;
  }
  module.entries = entries();
  return module;
}

namespace print {
namespace {

// The same folders as the window library's: the program's own, then ../lib beside it.
const PrintModule& module() {
  static const PrintModule loaded = load_print_module(platform::window_module_folders());
  return loaded;
}

}  // namespace

std::string write_certificate(const std::string& path, const Certificate& certificate,
                              std::string* written_to) {
  if (module().entries == nullptr) return "cannot print: " + module().reason;
  return module().entries->write_certificate(path, certificate, written_to);
}

std::string write_report_pdf(std::string& path, NameRule rule, const ReportHeading& heading,
                             const ClassSummary& summary, const ReadNotes& notes) {
  if (module().entries == nullptr) return "cannot print: " + module().reason;
  return module().entries->write_report_pdf(path, rule, heading, summary, notes);
}

}  // namespace print
}  // namespace course
