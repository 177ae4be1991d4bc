#include "course/course_options.h"

#include <cstdio>

namespace course {

namespace {

constexpr std::string_view child_script_option = "--child-script=";
constexpr std::string_view programs_option = "--programs=";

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
  for (std::string_view argument : arguments) {
    if (argument.starts_with(child_script_option)) {
      std::string_view file = argument.substr(child_script_option.size());
      if (file.empty()) return {options, "bad value \"\" for --child-script: expected a file name"};
      options.child_scripts.emplace_back(file);
    } else if (argument.starts_with(programs_option)) {
      std::string_view folder = argument.substr(programs_option.size());
      if (folder.empty()) return {options, "bad value \"\" for --programs: expected a folder"};
      if (!options.programs_folder.empty()) {
        return {options, "--programs is given twice: " + options.programs_folder + " and " + std::string(folder)};
      }
      options.programs_folder = std::string(folder);
    } else if (argument == "--child-script" || argument == "--programs") {
      return {options, std::string(argument) + " needs a value: " + std::string(argument) + "=..."};
    } else {
      shared.push_back(argument);
    }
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
  if (!options.child_scripts.empty() &&
      options.frame.backend.kind != platform::ScreenKind::Headless) {
    return {options, "--child-script needs --screen=headless"};
  }
  if (const auto& clock = options.frame.backend.clock) {
    options.child_options.push_back("--clock=" + two_digits(clock->hours) + ":" +
                                    two_digits(clock->minutes) + ":" + two_digits(clock->seconds));
  }
  if (const auto& ticks = options.frame.backend.ticks) {
    options.child_options.push_back("--ticks=" + std::to_string(*ticks));
  }
  return result;
}

std::string course_usage_text() {
  return "usage: course [OPTION]...\n"
         "\n"
         "The course menu: the student types a name and picks an exercise; the menu starts the\n"
         "exercise program, reads its result record, shows the result beside the exercise and\n"
         "logs it in results.csv and results.jsonl in $XDG_DATA_HOME/courseware (else\n"
         "~/.local/share/courseware), where the certificates go too.\n"
         "\n"
         "Options:\n"
         "  --screen=window|headless|none  how the screen is shown (default: window)\n"
         "  --script=FILE        input for the headless menu ('-': standard input)\n"
         "  --child-script=FILE  input for the next exercise started headless; once for each\n"
         "  --programs=DIR       where dcsolve and dcdrill are (default: beside course)\n"
         "  --trace=FILE         write what the menu does as JSON Lines\n"
         "  --clock=HH:MM:SS     time of day at start, handed on to every exercise\n"
         "  --ticks=N            the tick count for the random numbers, handed on as well\n"
         "  --help, --version\n"
         "\n"
         "Script lines are those of the exercise programs (see their --help).\n"
         "Exit codes: 0 the session ended, 2 bad options, files or script lines, 3 the script\n"
         "ended while a window waited.\n";
}

}  // namespace course
