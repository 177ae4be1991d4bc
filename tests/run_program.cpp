/*
 * Runs a program in a child process with its standard streams redirected, waits for it to end and
 * returns its exit status and output. Standard input and error go through files in a temporary
 * folder, as standard output does in a plain run, while a piped run drains standard output before
 * it waits. The folder goes away when a run function returns, so the results are read into memory
 * first. A scripted run builds on the plain one, with its script and trace in the caller's folder.
 */
#include "tests/run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace e2e {

namespace fs = std::filesystem;

namespace {

// A file that takes one of the child's standard streams.
struct StreamFile {
  std::string path;
  int fd = -1;
};

// The text is written and the file closed before it is opened anew, so the descriptor stands at
// offset 0 and the child reads its input from the first byte.
StreamFile stream_file(const TempFolder& folder, std::string_view name, std::string_view text) {
  StreamFile file{folder.write(name, text), -1};
  // Close-on-exec keeps this descriptor out of the program; the copies dup2 puts on 0, 1 and 2
  // lack the flag and stay open.
  file.fd = ::open(file.path.c_str(), O_RDWR | O_CLOEXEC);
  if (file.fd < 0) throw std::runtime_error("cannot open " + file.path);
  return file;
}

// Called in the child after fork, it ends in execv or _exit and so cannot fall back into the
// parent's code.
[[noreturn]] void exec_child(const std::string& binary, const RunRequest& request, int in, int out,
                             int err) {
  ::dup2(in, 0);
  ::dup2(out, 1);
  ::dup2(err, 2);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(binary.c_str()));
  for (const std::string& arg : request.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  for (const std::string& setting : request.environment) {
    // The first equals sign splits the setting: "A=b=c" sets A to "b=c", "A=" sets it empty, and
    // "A" alone unsets it.
    const std::size_t equals = setting.find('=');
    if (equals == std::string::npos) {
      ::unsetenv(setting.c_str());
    } else {
      ::setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
    }
  }
  ::alarm(static_cast<unsigned>(request.timeout_seconds));  // survives exec: kills a hung run
  ::execv(binary.c_str(), argv.data());
  // Reached only when execv fails; the message lands in the captured standard error. _exit leaves
  // the parent's exit handlers and copied stream buffers alone.
  std::perror("execv");
  ::_exit(127);
}

}  // namespace

RunResult run_program(const RunRequest& request) {
  return run_program_from(COURSEWARE_BIN_DIR, request);
}

RunResult run_program_from(const std::string& program_folder, const RunRequest& request) {
  TempFolder folder;
  StreamFile in = stream_file(folder, "stdin", request.stdin_text);
  StreamFile out = stream_file(folder, "stdout", "");
  StreamFile err = stream_file(folder, "stderr", "");
  std::string binary = program_folder + "/" + request.program;

  pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) exec_child(binary, request, in.fd, out.fd, err.fd);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  for (int fd : {in.fd, out.fd, err.fd}) ::close(fd);

  RunResult result;
  // An exit with 3 gives 3; a run killed by the alarm, signal 14, gives 142.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = read_bytes(out.path);
  result.err = read_bytes(err.path);
  return result;
}

RunResult run_program_piped(const RunRequest& request) {
  TempFolder folder;
  StreamFile in = stream_file(folder, "stdin", request.stdin_text);
  StreamFile err = stream_file(folder, "stderr", "");
  int out[2];
  // Once the parent closes its own write end, the stream ends when the last writer in the child is
  // gone.
  if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::string binary = std::string(COURSEWARE_BIN_DIR) + "/" + request.program;

  pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) exec_child(binary, request, in.fd, out[1], err.fd);
  ::close(out[1]);
  RunResult result;
  char buffer[65536];
  // The pipe is emptied before waitpid, because a child that fills it blocks until somebody reads.
  for (;;) {
    const ssize_t got = ::read(out[0], buffer, sizeof buffer);
    if (got > 0) {
      result.out.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(out[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  for (int fd : {in.fd, err.fd}) ::close(fd);
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.err = read_bytes(err.path);
  return result;
}

TempFolder::TempFolder() {
  // mkdtemp replaces the X's in place, so it needs a writable string, which then holds the real
  // folder name.
  std::string pattern = (fs::temp_directory_path() / "courseware_e2e.XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(m_path, ignored);
}

std::string TempFolder::path(std::string_view name) const { return m_path + "/" + std::string(name); }

std::string TempFolder::write(std::string_view name, std::string_view text) const {
  std::string file = path(name);
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A last line without a newline still counts, and a file that cannot be opened gives no lines.
std::vector<std::string> read_lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool file_exists(const std::string& path) { return fs::exists(path); }

ScriptedRun run_scripted(const TempFolder& folder, const std::string& program,
                         std::string_view script, std::vector<std::string> more_args) {
  std::string script_file = folder.write(program + ".script", script);
  std::string trace_file = folder.path(program + ".trace");
  RunRequest request{program,
                     {"--screen=headless", "--script=" + script_file, "--trace=" + trace_file},
                     "",
                     20};
  for (std::string& arg : more_args) request.args.push_back(std::move(arg));
  ScriptedRun run;
  run.result = run_program(request);
  run.trace = read_lines(trace_file);
  return run;
}

}  // namespace e2e
