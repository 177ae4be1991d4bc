// course: the course menu that starts every exercise, reads its record and keeps the results.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "course/course_options.h"
#include "course/course_program.h"
#include "course/lab_config.h"
#include "course/result_block.h"
#include "course/user_folders.h"
#include "frame/first_frame_stamp.h"
#include "frame/process_setup.h"
#include "platform/backends/backends.h"
#include "platform/screen/own_folder.h"
#include "platform/screen/pc_chars.h"
#include "platform/screen/stop_request.h"

namespace {

enum ExitCode { exit_ended = 0, exit_not_written = 1, exit_bad_input = 2, exit_script_ended = 3 };

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Messages go out through stdio: the standard streams' start-up (their locale) would cost every
// start of the menu a tenth of a trivial program's start.
void report(const std::string& message) { std::fprintf(stderr, "course: %s\n", message.c_str()); }

// A child script that cannot be read is said before the session starts, not when its
// exercise ends with no result.
std::string unreadable_script(const std::vector<std::string>& scripts) {
  for (const std::string& script : scripts) {
    std::error_code error;
    if (std::filesystem::is_directory(script, error) || ::access(script.c_str(), R_OK) != 0) {
      return "cannot read child script " + script;
    }
  }
  return {};
}

void run_session(course::Course& course) {
  course::show_welcome_card(course);
  for (;;) {
    course::MenuChoice choice = course::run_menu_card(course);
    course::remember_menu(course);
    switch (choice.kind) {
      case course::MenuChoice::Kind::Esc:
        if (course::run_esc_card(course)) return;
        break;
      case course::MenuChoice::Kind::Results:
        course::show_results_card(course);
        break;
      case course::MenuChoice::Kind::Tunes:
        course.state.quiet = !course.state.quiet;
        course::remember_menu(course);
        break;
      case course::MenuChoice::Kind::Exercise:
        course::work_exercise(course, *choice.exercise);
        break;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // As in the exercise programs: stand-ins for closed standard descriptors, a write error in
  // place of SIGPIPE, and SIGINT, SIGTERM and SIGHUP ending the menu as QUIT does (after the
  // running exercise, which gets them too, has ended and its record is logged).
  frame::ProcessSetup process = frame::set_up_process();
  if (!process.error.empty()) {
    report(process.error);
    return exit_bad_input;
  }
  std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  course::CourseOptionsResult parsed = course::parse_course_options(arguments);
  if (!parsed.error.empty()) {
    report(parsed.error);
    std::fputs(course::course_usage_text().c_str(), stderr);
    return exit_bad_input;
  }
  course::CourseOptions& options = parsed.options;
  if (options.frame.action == frame::OptionAction::Help) {
    std::fputs(course::course_usage_text().c_str(), stdout);
    return exit_ended;
  }
  if (options.frame.action == frame::OptionAction::Version) {
    std::printf("course %s\n", COURSEWARE_VERSION);
    return exit_ended;
  }
  if (options.report.wanted) {
    // The results the menus of this machine write: the lab's folder when it names one.
    course::LabConfigResult lab = course::read_lab_config();
    for (const std::string& problem : lab.problems) report(problem);
    const course::ResultsFolder data = course::choose_results_folder(lab.config);
    if (!data.unreachable.empty()) report(data.unreachable + "; the report uses " + data.path);
    if (!data.error.empty() && (options.report.results.empty() || options.report.output.empty())) {
      report(data.error);
      return exit_not_written;
    }
    const course::ReportOutcome made = course::make_class_report(options.report, data.path, std::time(nullptr));
    if (!made.error.empty()) {
      report(made.error);
      return exit_not_written;
    }
    std::printf("The class report is in %s\n", made.path.c_str());
    return exit_ended;
  }
  if (std::string unreadable = unreadable_script(options.child_scripts); !unreadable.empty()) {
    report(unreadable);
    return exit_bad_input;
  }

  // Through stdio, as in the exercises: a C++ stream's start-up (its locale) is not free.
  std::unique_ptr<std::FILE, CloseFile> trace_file;
  if (!options.frame.trace_path.empty()) {
    trace_file.reset(std::fopen(options.frame.trace_path.c_str(), "wb"));
    if (!trace_file) {
      report("cannot write the trace file " + options.frame.trace_path + ": " + std::strerror(errno));
      return exit_bad_input;
    }
  }
  platform::Trace trace(trace_file.get());

  options.frame.backend.title = "course: COURSE MENU";
  options.frame.backend.stop_flag = platform::stop_flag();
  platform::BackendResult made = platform::make_backend(options.frame.backend);
  if (!made.error.empty()) {
    report(made.error);
    return exit_bad_input;
  }
  // The benchmark's stamp of the first frame (first_frame_stamp.h), as the exercises have it.
  std::unique_ptr<platform::Backend> backend = frame::with_first_frame_stamp(std::move(made.backend));
  platform::Screen screen(*backend, trace);
  if (!screen.present()) {
    std::fputs("THE SCREEN DRIVER IS NOT PRESENT.\r\n", stdout);
    std::fputs("THIS PROGRAM CANNOT CONTINUE.\r\n", stdout);
    return exit_ended;
  }
  screen.setup_screen(0, 0xFFFF, 0);
  screen.setup_mode(0);
  platform::WindowService windows(screen);
  windows.install_button_style(0, 14, 4, 0, 12);

  course::CourseSettings settings;
  settings.programs_folder =
      options.programs_folder.empty() ? platform::package_folder_holding("dcsolve").string()
                                      : options.programs_folder;
  settings.headless = options.frame.backend.kind == platform::ScreenKind::Headless;
  settings.child_scripts.assign(options.child_scripts.begin(), options.child_scripts.end());
  settings.child_options = options.child_options;
  if (settings.programs_folder.empty()) {
    report("the menu's own folder cannot be read; name the programs' folder with --programs=DIR");
  }
  course::LabConfigResult lab = course::read_lab_config();
  for (const std::string& problem : lab.problems) report(problem);
  const course::ResultsFolder results = course::choose_results_folder(lab.config);
  settings.data_folder = results.path;
  settings.data_error = results.error;
  settings.fallback_folder = results.fallback;
  if (!results.unreachable.empty()) report(results.unreachable + "; results go to " + results.path);
  if (!results.error.empty()) report(results.error + "; results are shown but not logged");
  const course::FolderResult state_home = course::state_folder();
  course::ResultBlock block(state_home);
  settings.block_path = block.path();
  settings.block_error = block.error();
  if (!block.error().empty()) report(block.error());

  course::CourseState state;
  // A returning student finds the earlier results beside the exercises again. The tunes and the
  // name start as the lab's configuration has them, then as the last session left them.
  // Only how far the log reaches now is taken here; it is read when the menu first shows a
  // student's results, after the first card.
  if (results.error.empty()) {
    state.history = course::ResultsHistory(results.path + "/results.csv", course::results_card_room);
  }
  if (lab.config.tunes) state.quiet = !*lab.config.tunes;
  state.student_name = platform::utf8_to_pc(lab.config.student_name);
  if (state_home.error.empty()) {
    settings.memory_path = course::menu_memory_path(state_home.path);
    state.remembered = course::read_menu_memory(settings.memory_path);
    if (state.remembered.quiet) state.quiet = *state.remembered.quiet;
    if (state.remembered.student_name) state.student_name = *state.remembered.student_name;
  }
  // A session that changes nothing writes nothing.
  state.remembered.quiet = state.quiet;
  if (!state.remembered.student_name && !course::student_of(state).empty()) {
    state.remembered.student_name = course::student_of(state);
  }
  if (!results.unreachable.empty()) {
    state.message = platform::utf8_to_pc("THE LAB'S RESULTS FOLDER " + lab.config.results_folder +
                                         " CANNOT BE REACHED; YOUR RESULTS GO TO " +
                                         (results.error.empty() ? results.path : "NOWHERE") + ".");
  }
  course::Course course{screen, windows, state, settings};
  int code = exit_ended;
  try {
    run_session(course);
  } catch (const platform::CloseRequested&) {
  } catch (const platform::ScriptError& error) {
    report(error.what());
    code = exit_bad_input;
  } catch (const platform::ScriptEnded& error) {
    report(error.what());
    code = exit_script_ended;
  }
  windows.remove_button_style();
  // The trace's last lines are only written out here; a trace that lost them must not pass for
  // the whole story.
  if (trace_file && (std::fflush(trace_file.get()) != 0 || std::ferror(trace_file.get()) != 0)) {
    report("cannot write the trace file " + options.frame.trace_path);
    if (code == exit_ended) code = exit_bad_input;
  }
  return code;
}
