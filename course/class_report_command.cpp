/*
 * Turns the report options into a finished PDF: chooses the sources, converts the student's name
 * to PC characters, sums the results up and hands the summary to the PDF writer. The writer takes
 * path by reference and may change it, so the outcome reads it after the call.
 */
#include "course/class_report_command.h"

#include <cstdio>

#include "course/class_report.h"
#include "course/class_report_pdf.h"
#include "course/print_loader.h"
#include "platform/screen/pc_chars.h"

namespace course {

namespace {

// A report's own name in the data folder: the time it was made (a number is added when that
// name is taken).
std::string new_report_path(const std::string& folder, std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return folder + "/class-report-" + stamp + ".pdf";
}

}  // namespace

ReportOutcome make_class_report(const ReportOptions& options, const std::string& data_folder,
                                std::time_t now) {
  std::vector<std::string> sources = options.results;
  if (sources.empty()) sources.push_back(data_folder);
  ReportFilter filter{options.since, platform::utf8_to_pc(options.student)};
  ReadNotes notes;
  const ClassSummary summary = summarise_results(sources, filter, notes);
  ReportHeading heading{now, filter.student.empty() ? "THE CLASS" : filter.student};
  // With a student asked for there is one row at most, and its name is spelled as in the log;
  // without results the typed name stays.
  if (!filter.student.empty() && !summary.students.empty()) heading.scope = summary.students.front().name;
  std::string path = options.output.empty() ? new_report_path(data_folder, now) : options.output;
  std::string error = print::write_report_pdf(path, options.output.empty() ? NameRule::NextFree : NameRule::Replace,
                                       heading, summary, notes);
  if (!error.empty()) return {"", error};
  return {path, ""};
}

}  // namespace course
