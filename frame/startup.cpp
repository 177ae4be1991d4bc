#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frame/command_line.h"
#include "frame/first_frame_stamp.h"
#include "frame/options.h"
#include "frame/process_setup.h"
#include "frame/program.h"
#include "frame/record_file.h"
#include "platform/backends/backends.h"
#include "platform/screen/stop_request.h"

namespace frame {

#ifdef __EMSCRIPTEN__
// The browser build cannot load program files: the programs it starts are linked in
// (web/linked_programs.cpp).
void link_in_programs(platform::ProgramLauncher& programs);
#endif

namespace {

enum ExitCode { exit_ended = 0, exit_record_failed = 1, exit_bad_input = 2, exit_script_ended = 3 };

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using TraceFile = std::unique_ptr<std::FILE, CloseFile>;

// Messages go out through stdio: the standard streams' start-up (their locale) would cost a
// sixth of a trivial program's start, and a run only needs a stream for its trace.
void report(const ProgramInfo& info, const std::string& message) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(info.name.size()), info.name.data(),
               message.c_str());
}

// The button style is installed after the program's own initialisation and removed at every end.
class InstalledButtonStyle {
 public:
  explicit InstalledButtonStyle(platform::WindowService& windows) : m_windows(windows) {
    m_windows.install_button_style(0, 14, 4, 0, 12);
  }
  ~InstalledButtonStyle() { m_windows.remove_button_style(); }
  InstalledButtonStyle(const InstalledButtonStyle&) = delete;
  InstalledButtonStyle& operator=(const InstalledButtonStyle&) = delete;

 private:
  platform::WindowService& m_windows;
};

void print_missing_screen() {
  std::fputs("THE SCREEN DRIVER IS NOT PRESENT.\r\n", stdout);
  std::fputs("THIS PROGRAM CANNOT CONTINUE.\r\n", stdout);
  std::fflush(stdout);
}

// The main sequence and every way out of it. Closing the window ends the run as QUIT does: the
// record carries the abandon marker, unless the record was already written.
int run_sequence(Program& program, const ProgramInfo& info, const std::string& tail,
                 const std::function<void(Program&)>& initialise,
                 const std::function<void(Program&)>& main_sequence) {
  initialise(program);
  program.state().command_fields.create(200);
  InstalledButtonStyle style(program.windows());
  read_command_line(tail, program.state());
  try {
    main_sequence(program);
  } catch (const QuitExercise&) {
  } catch (const platform::CloseRequested&) {
    write_result_record(program, 333);
  } catch (const platform::ScriptError& error) {
    report(info, error.what());
    return exit_bad_input;
  } catch (const platform::ScriptEnded& error) {
    report(info, error.what());
    return exit_script_ended;
  }
  if (!program.record_notice().empty()) report(info, program.record_notice());
  if (!program.record_failure().empty()) {
    report(info, program.record_failure());
    return exit_record_failed;
  }
  return exit_ended;
}

}  // namespace

int run(int argc, char** argv, const ProgramInfo& info,
        const std::function<void(Program&)>& initialise,
        const std::function<void(Program&)>& main_sequence) {
  ProcessSetup process = set_up_process();
  if (!process.error.empty()) {
    report(info, process.error);
    return exit_bad_input;
  }
  std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  OptionsResult parsed = parse_options(arguments);
  if (!parsed.error.empty()) {
    report(info, parsed.error);
    std::fputs(usage_text(info.name).c_str(), stderr);
    return exit_bad_input;
  }
  Options& options = parsed.options;
  if (options.action == OptionAction::Help) {
    std::fputs(usage_text(info.name).c_str(), stdout);
    return exit_ended;
  }
  if (options.action == OptionAction::Version) {
    std::printf("%.*s %.*s\n", static_cast<int>(info.name.size()), info.name.data(),
                static_cast<int>(info.version.size()), info.version.data());
    return exit_ended;
  }

  // One file named by two options would be emptied by the trace before it is read, or wiped.
  if (std::string twice = check_distinct_files(options); !twice.empty()) {
    report(info, twice);
    return exit_bad_input;
  }
  // A block that cannot take the record is said now, not after the student's whole exercise.
  if (!options.result_path.empty()) {
    std::string unwritable = check_block_file(options.result_path);
    if (!unwritable.empty()) {
      report(info, unwritable);
      return exit_record_failed;
    }
  }

  // Through stdio: a C++ stream's start-up (its locale) would cost every run a sixth of a trivial
  // program's start, and the program would carry the stream library for it.
  TraceFile trace_file;
  if (!options.trace_path.empty()) {
    trace_file.reset(std::fopen(options.trace_path.c_str(), "wb"));
    if (!trace_file) {
      report(info, "cannot write the trace file " + options.trace_path + ": " + std::strerror(errno));
      return exit_bad_input;
    }
  }
  platform::Trace trace(trace_file.get());
  trace.set_describing(options.describe);

  options.backend.title = std::string(info.name);
  options.backend.stop_flag = platform::stop_flag();
  platform::BackendResult made = platform::make_backend(options.backend);
  if (!made.error.empty()) {
    report(info, made.error);
    return exit_bad_input;
  }
  std::unique_ptr<platform::Backend> backend = with_first_frame_stamp(std::move(made.backend));

  platform::Screen screen(*backend, trace);
  if (!screen.present()) {
    print_missing_screen();
    return exit_ended;
  }
  screen.setup_screen(0, 0xFFFF, 0);
  screen.setup_mode(0);
  platform::WindowService windows(screen);
  platform::ProgramLauncher programs(screen, windows);
#ifdef __EMSCRIPTEN__
  link_in_programs(programs);
#endif
  convert::RandomIntegers random([&backend] { return backend->ticks(); });
  FrameState state;
  RecordDestination destination;
  if (!options.result_path.empty()) destination.result_file = options.result_path;
  destination.standard_output_closed = process.output_was_closed;
  Program program(screen, windows, programs, random, trace, state, std::move(destination), info.name);
  int code = run_sequence(program, info, options.tail, initialise, main_sequence);
  // A trace that could not be written (a full disk, a pipe nobody reads) must not pass for the
  // whole story; its last lines are only written out here.
  if (trace_file && (std::fflush(trace_file.get()) != 0 || std::ferror(trace_file.get()) != 0)) {
    report(info, "cannot write the trace file " + options.trace_path);
    if (code == exit_ended) code = exit_bad_input;
  }
  return code;
}

}  // namespace frame
