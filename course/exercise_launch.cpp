#include "course/exercise_launch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "course/plain_file.h"
#include "frame/process_setup.h"
#include "platform/screen/stop_request.h"

extern char** environ;

namespace course {

namespace {

// The menu's own block, made by it for the session and removed at its end, is zeroed in place
// before each exercise: nothing needs those zeros on the disk, so they are not flushed there
// (the program's record is, when it replaces the block).
std::string zero_block(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return "cannot clear the result block " + path + ": " + std::strerror(errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return "cannot clear the result block " + path + ": it is not a plain file";
  }
  const std::string zeros(block_size, '\0');
  std::size_t done = 0;
  while (done < zeros.size()) {
    const ssize_t n = ::write(fd, zeros.data() + done, zeros.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const int error = errno;
  ::close(fd);
  if (done < zeros.size()) {
    return "cannot clear the result block " + path + ": " + std::strerror(error);
  }
  return {};
}

std::string ending_of(int status) {
  if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) {
    return "signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
  }
  return "status " + std::to_string(status);
}

}  // namespace

std::string command_line_of(int exercise_number, bool quiet) {
  return std::to_string(block_segment) + "," + std::to_string(block_offset) + ",0," +
         std::to_string(exercise_number) + (quiet ? ",q" : "");
}

std::vector<std::string> child_arguments(const LaunchRequest& request) {
  std::vector<std::string> arguments{request.program_path, "--result=" + request.block_path};
  arguments.insert(arguments.end(), request.options.begin(), request.options.end());
  arguments.push_back("--");
  arguments.push_back(command_line_of(request.exercise_number, request.quiet));
  return arguments;
}

std::string start_problem(const std::string& program_path) {
  if (::access(program_path.c_str(), X_OK) == 0) return {};
  return "cannot start " + program_path + ": " + std::strerror(errno);
}

LaunchResult launch_exercise(const LaunchRequest& request) {
  LaunchResult result;
  result.error = start_problem(request.program_path);
  if (!result.error.empty()) return result;
  result.error = zero_block(request.block_path);
  if (!result.error.empty()) return result;

  std::vector<std::string> arguments = child_arguments(request);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The menu's own files and its display connection are not the exercise's.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  // The exercise starts with the stop signals held back until it handles them itself, so that
  // one passed on in its first moments ends it as QUIT does rather than killing it.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t held;
  ::sigprocmask(SIG_SETMASK, nullptr, &held);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaddset(&held, signal);
  posix_spawnattr_setsigmask(&attributes, &held);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t child = 0;
  int error = ::posix_spawn(&child, request.program_path.c_str(), &actions, &attributes, argv.data(),
                            environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    result.error = "cannot start " + request.program_path + ": " + std::strerror(error);
    return result;
  }
  result.started = true;
  // SIGINT, SIGTERM and SIGHUP to the menu reach the exercise as well: it ends as QUIT does, and
  // the menu logs its record before it ends itself. The child is reaped only after it no longer
  // gets them, so that its number cannot meanwhile be another process's.
  frame::pass_stop_signals_to(child);
  if (platform::stop_requested()) ::kill(child, SIGTERM);  // one that came before it had a number
  siginfo_t ended {};
  while (::waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT) != 0) {
    if (errno != EINTR) {
      frame::pass_stop_signals_to(0);
      result.ending = std::string("lost: ") + std::strerror(errno);
      return result;
    }
  }
  frame::pass_stop_signals_to(0);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  result.ending = ending_of(status);
  // However the program ended, the block holds either the menu's zeros or a whole record: the
  // program replaces the file in one rename.
  result.record = read_record(read_plain_file(request.block_path, block_size), record_position);
  return result;
}

}  // namespace course
