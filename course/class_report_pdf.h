#pragma once
// The class report as a PDF: the class grid (students by exercises), a page of histograms for
// each group of exercises, and a page of progress over time for each student.
#include <ctime>
#include <string>

#include "course/class_report.h"

namespace course {

struct ReportHeading {
  std::time_t made = 0;    // when the report was made, for its first line
  std::string scope;       // "THE CLASS" or the student's name (PC characters)
};

// What happens when the report's name is taken: a file named by the teacher is replaced; a name
// the menu chose gets the next free number ("class-report-20261221-101500-2.pdf").
enum class NameRule { Replace, NextFree };

// Writes the report to `path` (A4 landscape pages, text in the outline faces of the screen's
// fonts, so that a reader can search and copy it); `path` then holds the name written. The file
// appears whole or not at all. Returns an error text, or empty.
std::string write_report_pdf(std::string& path, NameRule rule, const ReportHeading& heading,
                             const ClassSummary& summary, const ReadNotes& notes);

}  // namespace course
