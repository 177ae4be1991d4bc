#pragma once
// Runs one of the built programs the way the course menu or a shell would, and gives back what
// the run left: exit code, standard output, standard error, and files it wrote.
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

struct RunResult {
  int exit_code = -1;  // 128 + signal number when the program was killed
  std::string out;
  std::string err;
};

struct RunRequest {
  std::string program;              // "dcsolve" or "dcdrill", found in the build's bin folder
  std::vector<std::string> args;    // options and command line
  std::string stdin_text;           // given on standard input
  int timeout_seconds = 20;         // a program still running then is killed
  std::vector<std::string> environment;  // "NAME=VALUE" set for the run, "NAME" alone unset
};

RunResult run_program(const RunRequest& request);
// The same with the program file taken from `folder` instead of the build's bin folder.
RunResult run_program_from(const std::string& folder, const RunRequest& request);
// The same with standard output read through a pipe, as a shell's pipe takes it: files the
// program opens as /dev/stdout write into the one stream, in the order written.
RunResult run_program_piped(const RunRequest& request);

// A folder of its own for one test, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string path(std::string_view name) const;
  // Writes `text` into a file of the folder and returns its path.
  std::string write(std::string_view name, std::string_view text) const;

 private:
  std::string m_path;
};

std::string read_bytes(const std::string& path);
std::vector<std::string> read_lines(const std::string& path);
bool file_exists(const std::string& path);

// Runs a program headless with a script (written to a file of `folder`) and a trace; the trace's
// lines are returned in `trace`.
struct ScriptedRun {
  RunResult result;
  std::vector<std::string> trace;
};
ScriptedRun run_scripted(const TempFolder& folder, const std::string& program,
                         std::string_view script, std::vector<std::string> more_args);

}  // namespace e2e
