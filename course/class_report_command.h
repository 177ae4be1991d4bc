#pragma once
// `course --report`: the class report from the command line, and REPORT on the menu's RESULTS
// card.
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace course {

struct ReportOptions {
  bool wanted = false;               // --report
  std::vector<std::string> results;  // --results=FILE_OR_FOLDER, in the order given
  std::string output;                // --output=FILE.pdf; empty: a new file in the data folder
  std::optional<std::time_t> since;  // --since=YYYY-MM-DD
  std::string student;               // --student=NAME, UTF-8; empty for the class
};

struct ReportOutcome {
  std::string path;   // the report written
  std::string error;  // why none was written; empty when one was
};

// Reads the results (by default the data folder's results.csv), writes the report, and says
// where. A missing or empty log gives a report that says so.
ReportOutcome make_class_report(const ReportOptions& options, const std::string& data_folder,
                                std::time_t now);

}  // namespace course
