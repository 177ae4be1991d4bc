#pragma once
// Printing through the print module (print_module.h), which is looked for beside the running
// program and in the lib folder next to it, and loaded on the first print of the process.
#include <filesystem>
#include <string>
#include <vector>

#include "course/certificate.h"
#include "course/class_report_pdf.h"
#include "course/print_module.h"

namespace course {

struct PrintModule {
  const PrintEntries* entries = nullptr;  // null when the module cannot be used
  std::string reason;                     // why not, in words, naming the file(s) tried
};

// Loads the module from the first of the folders that holds it. The module stays loaded.
PrintModule load_print_module(const std::vector<std::filesystem::path>& folders);

namespace print {

// write_certificate (certificate.h) and write_report_pdf (class_report_pdf.h), done by the module
// found beside the program (loaded on the first print of the process); an error text, or empty.
std::string write_certificate(const std::string& path, const Certificate& certificate,
                              std::string* written_to = nullptr);
std::string write_report_pdf(std::string& path, NameRule rule, const ReportHeading& heading,
                             const ClassSummary& summary, const ReadNotes& notes);

}  // namespace print
}  // namespace course
