#pragma once
// The course menu's options: those of the exercise programs (--screen, --script, --trace,
// --clock, --ticks, --help, --version) and its own, --programs=DIR and --child-script=FILE, and
// --report with --results, --output, --since and --student.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "course/class_report_command.h"
#include "frame/options.h"

namespace course {

struct CourseOptions {
  frame::Options frame;                    // the options the programs share
  std::string programs_folder;             // empty: beside the menu
  std::vector<std::string> child_scripts;  // in the order given
  std::vector<std::string> child_options;  // --clock and --ticks as the exercises take them
  ReportOptions report;                    // --report and the options that go with it
};

struct CourseOptionsResult {
  CourseOptions options;
  std::string error;  // one line naming the bad option; empty when the options are good
};

// `arguments` without the program name.
CourseOptionsResult parse_course_options(std::span<const std::string_view> arguments);

std::string course_usage_text();

}  // namespace course
