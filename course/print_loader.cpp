#include "course/print_loader.h"

#include "platform/screen/module_entry.h"
#include "platform/screen/own_folder.h"

namespace course {
namespace {

// The module's file name, as the build names it.
constexpr const char* module_file = COURSEWARE_PRINT_MODULE_FILE;

}  // namespace

PrintModule load_print_module(const std::vector<std::filesystem::path>& folders) {
  PrintModule module;
  // Never closed: a printout's fonts and cairo's caches may be used again.
  const platform::ModuleEntry loaded =
      platform::load_module_entry(folders, module_file, "print library", print_entries_name);
  module.reason = loaded.reason;
  if (loaded.entry != nullptr) module.entries = reinterpret_cast<PrintEntriesFunction>(loaded.entry)();
  return module;
}

namespace print {
namespace {

// The same folders as the window library's: the program's own, then ../lib beside it.
const PrintModule& module() {
  static const PrintModule loaded = load_print_module(platform::module_folders());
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
