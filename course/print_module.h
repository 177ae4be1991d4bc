#pragma once
// What only printing needs, cairo and the two dozen libraries below it, lives in the module
// courseware_print.so, which the menu loads the first time something is printed (print_loader.h):
// its start, and every session that prints nothing, never load them.
//
// The module exports one C function, found by name:
//   const course::PrintEntries* courseware_print_entries_v2()
// It returns the module's table of entries, plain functions that throw nothing. The module holds
// only the code that draws with cairo (CMakeLists.txt names its files); everything else it calls
// (the fonts, the exercise list, the file naming) is the menu's own, which the menu exports to it.
// To print something new: add its entry at the end of PrintEntries, define it in
// print_module.cpp, give it a wrapper in print_loader.h, and raise the version in the name, so
// that a stale module left from another build is refused instead of called.
#include <string>

#include "course/certificate.h"
#include "course/class_report_pdf.h"

namespace course {

struct PrintEntries {
  // write_certificate (certificate.h): an error text, or empty.
  std::string (*write_certificate)(const std::string& path, const Certificate& certificate,
                                   std::string* written_to);
  // write_report_pdf (class_report_pdf.h): an error text, or empty.
  std::string (*write_report_pdf)(std::string& path, NameRule rule, const ReportHeading& heading,
                                  const ClassSummary& summary, const ReadNotes& notes);
};

constexpr const char* print_entries_name = "courseware_print_entries_v2";

using PrintEntriesFunction = const PrintEntries* (*)();

}  // namespace course
