// The print module's one entry point (print_module.h). Everything else in the module is hidden,
// so it clashes with nothing in the program that loads it.
#include <exception>
#include <type_traits>

#include "course/certificate.h"
#include "course/class_report_pdf.h"
#include "course/print_module.h"

namespace {

std::string certificate_entry(const std::string& path, const course::Certificate& certificate,
                              std::string* written_to) {
  try {
    return course::write_certificate(path, certificate, written_to);
  } catch (const std::exception& error) {
    return std::string("cannot write the certificate ") + path + ": " + error.what();
  }
}

std::string report_entry(std::string& path, course::NameRule rule,
                         const course::ReportHeading& heading, const course::ClassSummary& summary,
                         const course::ReadNotes& notes) {
  try {
    return course::write_report_pdf(path, rule, heading, summary, notes);
  } catch (const std::exception& error) {
    return std::string("cannot write the report ") + path + ": " + error.what();
  }
}

constexpr course::PrintEntries entries{certificate_entry, report_entry};

}  // namespace

extern "C" __attribute__((visibility("default"))) const course::PrintEntries*
courseware_print_entries_v2() noexcept {
  return &entries;
}

// The loader calls the function through this type: a change on one side only fails to compile.
static_assert(std::is_convertible_v<decltype(&courseware_print_entries_v2), course::PrintEntriesFunction>);
