// paired_runs: whole processes measured side by side. Each round starts every command once, in
// an order that turns from round to round, so that a busy machine weighs on all of them alike;
// each command's time is then set against the first command's time of the same round, and the
// medians of those ratios are printed with the peak memory of each command and the pages it
// wrote for the first time (minor page faults), which cost a run time that no count of its
// instructions shows.
//
//   paired_runs ROUNDS NAME COMMAND [NAME COMMAND ...]
//
// A COMMAND is one argument, split at blanks (no quoting); a lone ";" in it separates programs
// that run one after another and count as one run. Standard output and error go to /dev/null,
// standard input comes from /dev/null. The environment is this program's, with any NAME=VALUE
// words at the start of a program added. Prints one line a command:
//   NAME <TAB> median ms <TAB> median ratio to the first <TAB> peak KiB <TAB> median minor faults
// A command that fails (exit code other than 0 and 3, or a signal) stops the run with exit 1.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Command {
  std::string name;
  std::vector<std::vector<std::string>> programs;  // each: NAME=VALUE words, then the program
  std::vector<double> ms;
  std::vector<double> ratios;
  std::vector<double> faults;  // minor page faults of each run
  long peak_kib = 0;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs one program of a command, and waits for it; its peak memory goes into peak_kib. Gives its
// minor page faults.
long run_program(Command& command, std::vector<std::string>& words) {
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) environment.emplace_back(*variable);
  std::size_t first = 0;
  while (first < words.size() && words[first].find('=') != std::string::npos) {
    environment.push_back(words[first++]);
  }
  std::vector<char*> argv;
  for (std::size_t i = first; i < words.size(); ++i) argv.push_back(words[i].data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
    std::fprintf(stderr, "paired_runs: cannot start %s\n", argv[0]);
    std::exit(1);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 3)) {
    std::fprintf(stderr, "paired_runs: %s failed (status %d)\n", command.name.c_str(), status);
    std::exit(1);
  }
  command.peak_kib = std::max(command.peak_kib, usage.ru_maxrss);
  return usage.ru_minflt;
}

// Runs the command once: wall milliseconds; its programs' minor page faults go into `faults`.
double run_once(Command& command, long& faults) {
  faults = 0;
  const auto start = std::chrono::steady_clock::now();
  for (std::vector<std::string>& program : command.programs) faults += run_program(command, program);
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: paired_runs ROUNDS NAME COMMAND [NAME COMMAND ...]\n");
    return 2;
  }
  const int rounds = std::atoi(argv[1]);
  std::vector<Command> commands;
  for (int i = 2; i + 1 < argc; i += 2) {
    Command command;
    command.name = argv[i];
    std::istringstream words(argv[i + 1]);
    command.programs.emplace_back();
    for (std::string word; words >> word;) {
      if (word == ";") {
        command.programs.emplace_back();
      } else {
        command.programs.back().push_back(word);
      }
    }
    commands.push_back(std::move(command));
  }
  // A few rounds first that count for nothing: the files come into the page cache.
  for (int round = -3; round < rounds; ++round) {
    std::vector<double> times(commands.size());
    std::vector<long> faults(commands.size());
    for (std::size_t turn = 0; turn < commands.size(); ++turn) {
      const std::size_t i = (turn + static_cast<std::size_t>(round + 3)) % commands.size();
      times[i] = run_once(commands[i], faults[i]);
    }
    if (round < 0) continue;
    for (std::size_t i = 0; i < commands.size(); ++i) {
      commands[i].ms.push_back(times[i]);
      commands[i].ratios.push_back(times[i] / times[0]);
      commands[i].faults.push_back(static_cast<double>(faults[i]));
    }
  }
  for (const Command& command : commands) {
    std::printf("%s\t%.3f\t%.3f\t%ld\t%.0f\n", command.name.c_str(), median(command.ms),
                median(command.ratios), command.peak_kib, median(command.faults));
  }
  return 0;
}
