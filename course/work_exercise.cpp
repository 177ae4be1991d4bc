// One exercise from the menu: start its program, wait, read the record, log and keep the
// result, show it.
#include <ctime>
#include <cstdio>

#include "course/course_program.h"
#include "course/exercise_launch.h"
#include "platform/screen/pc_chars.h"

namespace course {

namespace {

void report(const std::string& message) { std::fprintf(stderr, "course: %s\n", message.c_str()); }

std::string program_path(const Course& course, const Exercise& exercise) {
  return course.settings.programs_folder + "/" + std::string(exercise.program);
}

LaunchRequest request_for(Course& course, const Exercise& exercise) {
  CourseSettings& settings = course.settings;
  LaunchRequest request;
  request.program_path = program_path(course, exercise);
  if (settings.headless) {
    request.options.push_back("--screen=headless");
    if (!settings.child_scripts.empty()) {
      request.options.push_back("--script=" + settings.child_scripts.front());
      settings.child_scripts.pop_front();
    } else {
      report("no --child-script left for " + std::string(exercise.name) +
             "; it runs without input");
    }
  }
  request.options.insert(request.options.end(), settings.child_options.begin(),
                         settings.child_options.end());
  request.exercise_number = exercise.number;
  request.quiet = course.state.quiet;
  request.block_path = settings.block_path;
  return request;
}

LogEntry entry_of(const CourseState& state, const Exercise& exercise, const LaunchResult& launch) {
  LogEntry entry;
  entry.when = std::time(nullptr);
  entry.student = student_of(state);
  entry.program = std::string(exercise.program);
  entry.exercise_number = exercise.number;
  // The record names the exercise as the program knows it; the menu's name stands in where the
  // record carries none.
  std::string_view recorded = launch.record ? trimmed_name(launch.record->exercise_name) : "";
  entry.exercise_name = recorded.empty() ? std::string(exercise.name) : std::string(recorded);
  if (launch.record) {
    entry.elapsed = launch.record->elapsed;
    entry.outcome = launch.record->outcome;
    entry.result_text = launch.record->result_text;
    entry.result = launch.record->result;
  }
  return entry;
}

// Both logs get the entry; a log that cannot be written is said on the menu and in the terminal,
// and the session goes on with the result kept on the menu. A line that the lab's results folder
// does not take goes to the user's own folder, so that none is lost.
void log_entry(Course& course, const LogEntry& entry) {
  const CourseSettings& settings = course.settings;
  std::vector<std::string> errors;
  std::vector<std::string> moved;
  auto append = [&](std::string_view log, std::string_view header, const std::string& line) {
    const std::string error =
        append_line(settings.data_folder + "/" + std::string(log), header, line);
    if (error.empty()) return;
    const std::string own = settings.fallback_folder + "/" + std::string(log);
    if (!settings.fallback_folder.empty() && append_line(own, header, line).empty()) {
      moved.push_back(error + "; the line went to " + own);
    } else {
      errors.push_back(error);
    }
  };
  if (!settings.data_error.empty()) {
    errors.push_back(settings.data_error);
  } else {
    // Each log is tried on its own: one that cannot be written does not keep the other empty.
    append("results.csv", csv_header(), csv_line(entry));
    append("results.jsonl", "", xapi_statement(entry));
  }
  for (const std::string& error : moved) {
    report(error);
    if (course.state.message.empty()) {
      course.state.message = "THE RESULT WENT TO YOUR OWN FOLDER: " + platform::utf8_to_pc(error);
    }
  }
  for (const std::string& error : errors) {
    report(error);
    if (course.state.message.empty() || !moved.empty()) {
      course.state.message = "THE RESULT WAS NOT LOGGED: " + platform::utf8_to_pc(error);
    }
  }
}

}  // namespace

std::string student_of(const CourseState& state) {
  std::string_view name = state.student_name.view();
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(name.substr(first, name.find_last_not_of(' ') - first + 1));
}

const LogEntry* last_result(CourseState& state, const Exercise& exercise) {
  const std::string student = student_of(state);
  if (student.empty()) return nullptr;
  for (auto it = state.results.rbegin(); it != state.results.rend(); ++it) {
    if (it->program == exercise.program && it->exercise_number == exercise.number &&
        values::text_equal(it->student, student)) {
      return &*it;
    }
  }
  for (const LogEntry& entry : state.history.of(student).newest) {
    if (entry.program == exercise.program && entry.exercise_number == exercise.number) return &entry;
  }
  return nullptr;
}

std::string shown_result(const LogEntry& entry) {
  switch (entry.outcome) {
    case Outcome::Completed: return entry.result_text + " %";
    case Outcome::Quit: return "QUIT";
    case Outcome::NoResult: return "NO RESULT";
  }
  return "";
}

void work_exercise(Course& course, const Exercise& exercise) {
  if (student_of(course.state).empty()) {
    course.state.message = std::string(type_name_first);
    return;
  }
  if (course.settings.block_path.empty()) {
    report(course.settings.block_error);
    course.state.message = "THE EXERCISE CANNOT BE STARTED: " +
                           platform::utf8_to_pc(course.settings.block_error);
    return;
  }
  // A program that is not there takes no child script: those go to the exercises started.
  const std::string problem = start_problem(program_path(course, exercise));
  LaunchResult launch;
  if (problem.empty()) {
    LaunchRequest request = request_for(course, exercise);
    platform::Backend& backend = course.screen.backend();
    backend.hide();
    launch = launch_exercise(request);
    backend.show_again();
  }
  if (!launch.started) {
    const std::string error = problem.empty() ? launch.error : problem;
    report(error);
    course.state.message = std::string(exercise.program) + " COULD NOT BE STARTED: " +
                           platform::utf8_to_pc(error);
    return;
  }
  if (!launch.record) {
    report(std::string(exercise.program) + " " + command_line_of(exercise.number, course.state.quiet) +
           " ended without a result record (" + launch.ending + ")");
  }
  LogEntry entry = entry_of(course.state, exercise, launch);
  course.state.results.push_back(entry);
  log_entry(course, entry);
  show_result_card(course, entry);
}

}  // namespace course
