/*
 * Turns the course menu's command line into CourseOptions and holds its help text. Each argument
 * is tried as a report option, then as one of the menu's own; what is left goes on in its order to
 * frame::parse_options. Checks that depend on several options wait until the arguments have been
 * gone through. The first problem found ends the parsing with one line of text. Clock and ticks
 * are finally written back as text for the exercises.
 */
#include "course/course_options.h"

#include <cstdio>

#include "course/class_report.h"

namespace course {

namespace {

// Each name ends in =, so starts_with matches only the form with a value, and cutting off the
// name's length leaves that value. The bare names are caught by tests of their own.
constexpr std::string_view child_script_option = "--child-script=";
constexpr std::string_view programs_option = "--programs=";
constexpr std::string_view results_option = "--results=";
constexpr std::string_view output_option = "--output=";
constexpr std::string_view since_option = "--since=";
constexpr std::string_view student_option = "--student=";

// The options of --report; true when `argument` was one of them. An error goes to `error`.
bool parse_report_option(std::string_view argument, ReportOptions& report, std::string& error) {
  auto value = [&](std::string_view option) { return argument.substr(option.size()); };
  if (argument == "--report") {
    report.wanted = true;
  } else if (argument.starts_with(results_option)) {
    // An error does not stop the value from being stored; the caller must look at `error` before
    // it uses `report`.
    if (value(results_option).empty()) error = "bad value \"\" for --results: expected a file or a folder";
    report.results.emplace_back(value(results_option));
  } else if (argument.starts_with(output_option)) {
    // Of the report's options only --output refuses a second use, told by the name already held;
    // --results adds to its list, and a later --since or --student replaces the earlier one.
    if (!report.output.empty()) error = "--output is given twice";
    else if (value(output_option).empty()) error = "bad value \"\" for --output: expected a file name";
    report.output = std::string(value(output_option));
  } else if (argument.starts_with(since_option)) {
    report.since = read_date(value(since_option));
    if (!report.since) {
      error = "bad value \"" + std::string(value(since_option)) + "\" for --since: expected a date YYYY-MM-DD";
    }
  } else if (argument.starts_with(student_option)) {
    report.student = std::string(value(student_option));
    if (report.student.empty()) error = "bad value \"\" for --student: expected a name";
  } else if (argument == "--results" || argument == "--output" || argument == "--since" ||
             argument == "--student") {
    error = std::string(argument) + " needs a value: " + std::string(argument) + "=...";
  } else {
    return false;
  }
  return true;
}

std::string two_digits(int value) {
  char text[4];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

CourseOptionsResult parse_course_options(std::span<const std::string_view> arguments) {
  CourseOptionsResult result;
  CourseOptions& options = result.options;
  std::vector<std::string_view> shared;
  // Remembers that an option needing --report was seen. The check waits until after the loop
  // because --report may come later on the line.
  bool report_option = false;
  for (std::string_view argument : arguments) {
    std::string report_error;
    if (parse_report_option(argument, options.report, report_error)) {
      if (!report_error.empty()) return {options, report_error};
      report_option = report_option || argument != "--report";
    } else if (argument.starts_with(child_script_option)) {
      std::string_view file = argument.substr(child_script_option.size());
      if (file.empty()) return {options, "bad value \"\" for --child-script: expected a file name"};
      options.child_scripts.emplace_back(file);
    } else if (argument.starts_with(programs_option)) {
      std::string_view folder = argument.substr(programs_option.size());
      if (folder.empty()) return {options, "bad value \"\" for --programs: expected a folder"};
      // An empty folder means none was given yet, which works because an empty value was refused
      // just above.
      if (!options.programs_folder.empty()) {
        return {options, "--programs is given twice: " + options.programs_folder + " and " + std::string(folder)};
      }
      options.programs_folder = std::string(folder);
    } else if (argument == "--child-script" || argument == "--programs") {
      return {options, std::string(argument) + " needs a value: " + std::string(argument) + "=..."};
    } else {
      // Arguments unknown here land in this list too; frame::parse_options judges them.
      shared.push_back(argument);
    }
  }
  if (report_option && !options.report.wanted) {
    return {options, "--results, --output, --since and --student go with --report"};
  }
  frame::OptionsResult parsed = frame::parse_options(shared);
  if (!parsed.error.empty()) return {options, parsed.error};
  options.frame = std::move(parsed.options);
  if (!options.frame.result_path.empty()) {
    return {options, "--result belongs to the exercise programs; the course menu keeps its own block"};
  }
  if (!options.frame.tail.empty()) {
    return {options, "the course menu takes no command line: \"" + options.frame.tail + "\""};
  }
  // The screen kind is known only once the shared options are parsed, so --child-script may stand
  // before or after --screen=headless.
  if (!options.child_scripts.empty() &&
      options.frame.backend.kind != platform::ScreenKind::Headless) {
    return {options, "--child-script needs --screen=headless"};
  }
  // Handed on only when there is a clock, with leading zeros put back: 9, 5 and 0 become
  // --clock=09:05:00.
  if (const auto& clock = options.frame.backend.clock) {
    options.child_options.push_back("--clock=" + two_digits(clock->hours) + ":" +
                                    two_digits(clock->minutes) + ":" + two_digits(clock->seconds));
  }
  // The test is for presence, not value, so a tick count of 0 is handed on as well.
  if (const auto& ticks = options.frame.backend.ticks) {
    options.child_options.push_back("--ticks=" + std::to_string(*ticks));
  }
  // `options` refers into `result`, so everything set above is returned, with the error left
  // empty.
  return result;
}

// COURSEWARE_SYSTEM_CONFIG must expand to a string literal, since it is joined to the text on both
// sides. The options and defaults named here are plain text, so a change to the parser has to be
// repeated in them by hand.
std::string course_usage_text() {
  return "usage: course [OPTION]...\n"
         "\n"
         "The course menu: the student types a name and picks an exercise; the menu starts the\n"
         "exercise program, reads its result record, shows the result beside the exercise and\n"
         "logs it in results.csv and results.jsonl in the results folder, where the certificates\n"
         "go too: the folder courseware.conf names, else $XDG_DATA_HOME/courseware (else\n"
         "~/.local/share/courseware).\n"
         "\n"
         "Options:\n"
         "  --screen=window|headless|none  how the screen is shown (default: window)\n"
         "  --script=FILE        input for the headless menu ('-': standard input)\n"
         "  --child-script=FILE  input for the next exercise started headless; once for each\n"
         "  --programs=DIR       where dcsolve and dcdrill are (default: beside course, else\n"
         "                       the installed package's own folder)\n"
         "  --trace=FILE         write what the menu does as JSON Lines\n"
         "  --clock=HH:MM:SS     time of day at start, handed on to every exercise\n"
         "  --ticks=N            the tick count for the random numbers, handed on as well\n"
         "  --help, --version\n"
         "\n"
         "The class report (a PDF: the class's grid of best results, a chart of each exercise,\n"
         "each student's progress), written without a screen:\n"
         "  --report             write the report and say where\n"
         "  --results=FILE_OR_FOLDER  a results.csv, or a folder holding one; again for more,\n"
         "                       merged (a line seen twice counts once); default: the results folder\n"
         "  --output=FILE.pdf    where the report goes (default: class-report-DATE-TIME.pdf in\n"
         "                       the results folder)\n"
         "  --since=YYYY-MM-DD   only the results from that day on\n"
         "  --student=NAME       only that student (letter case ignored)\n"
         "\n"
         "Script lines are those of the exercise programs (see their --help).\n"
         "\n"
         "Files: " COURSEWARE_SYSTEM_CONFIG " for the machine, then\n"
         "$XDG_CONFIG_HOME/courseware/courseware.conf (else ~/.config/courseware/courseware.conf)\n"
         "for the user, whose lines win: results_folder = DIR, tunes = on|off,\n"
         "student_name = NAME (%u the login name, %n the full name).\n"
         "\n"
         "Exit codes: 0 the session ended (or the report was written), 1 the report could not\n"
         "be written, 2 bad options, files or script lines, 3 the script ended while a window\n"
         "waited.\n";
}

}  // namespace course
