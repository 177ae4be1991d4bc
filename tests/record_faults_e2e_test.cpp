// The result block and the program's files under faults: links, protections, folders the user
// may not write, runs at the same time, closed descriptors, pipes without a reader, one file
// named twice, endless scripts, signals. Each test starts the built program as the course menu
// would, some as another user (the tests run as root on the build machines).
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/run_program.h"
#include "tests/trace_lines.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr uid_t other_user = 65534;  // nobody
constexpr gid_t other_group = 65534;

// dcsolve 9 works no exercise: READY on the instruction card, READY on the completion card.
constexpr std::string_view ready_twice = "button READY\nbutton READY\n";

std::string record_at(std::string_view result) { return record_of("", "00:00:00", result); }
const std::string quit_record = record_of("", "", "333.0");

// How one of the child's standard streams is given.
enum class Stream { File, Closed, NoReader };

struct Launch {
  std::vector<std::string> args;  // options and command line of dcsolve
  std::string input;              // standard input (a file)
  std::string input_path;         // or this file as standard input
  Stream out = Stream::File;
  Stream err = Stream::File;
  bool input_pipe = false;  // standard input is a pipe kept open by the test (see Child::feed)
  bool trace_to_no_reader = false;  // descriptor 3 is a pipe nobody reads
  bool as_other_user = false;
  std::optional<mode_t> umask;
  std::vector<std::string> environment;  // NAME=value added
};

// A running program; finish() waits for it and gives what it left.
class Child {
 public:
  Child(const TempFolder& folder, const Launch& launch) {
    std::string in_path = launch.input_path.empty() ? folder.write("stdin", launch.input) : launch.input_path;
    std::string out_path = folder.write("stdout", "");
    std::string err_path = folder.write("stderr", "");
    int in_pipe[2] = {-1, -1};
    int broken[2] = {-1, -1};
    if (launch.input_pipe) ::pipe2(in_pipe, O_CLOEXEC);
    if (launch.out == Stream::NoReader || launch.err == Stream::NoReader || launch.trace_to_no_reader) {
      ::pipe2(broken, O_CLOEXEC);
      ::close(broken[0]);  // nobody reads
    }
    std::string binary = std::string(COURSEWARE_BIN_DIR) + "/dcsolve";
    std::vector<std::string> args = launch.args;
    m_pid = ::fork();
    if (m_pid == 0) {
      int in = launch.input_pipe ? in_pipe[0] : ::open(in_path.c_str(), O_RDONLY);
      int out = launch.out == Stream::NoReader ? broken[1] : ::open(out_path.c_str(), O_WRONLY);
      int err = launch.err == Stream::NoReader ? broken[1] : ::open(err_path.c_str(), O_WRONLY);
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::dup2(err, 2);
      if (launch.out == Stream::Closed) ::close(1);
      if (launch.err == Stream::Closed) ::close(2);
      if (launch.trace_to_no_reader) ::dup2(broken[1], 3);
      for (int fd = launch.trace_to_no_reader ? 4 : 3; fd < 64; ++fd) ::close(fd);
      if (launch.umask) ::umask(*launch.umask);
      if (launch.as_other_user &&
          (::setgroups(0, nullptr) != 0 || ::setgid(other_group) != 0 || ::setuid(other_user) != 0)) {
        ::_exit(126);
      }
      for (const std::string& setting : launch.environment) ::putenv(const_cast<char*>(setting.c_str()));
      std::vector<char*> argv{binary.data()};
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      ::alarm(20);
      ::execv(binary.c_str(), argv.data());
      ::_exit(127);
    }
    if (launch.input_pipe) {
      ::close(in_pipe[0]);
      m_feed = in_pipe[1];
    }
    if (broken[1] >= 0) ::close(broken[1]);
    m_out = out_path;
    m_err = err_path;
  }
  ~Child() {
    if (m_feed >= 0) ::close(m_feed);
    if (m_pid > 0 && !m_done) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, nullptr, 0);
    }
  }
  void feed(std::string_view text) { (void)!::write(m_feed, text.data(), text.size()); }
  void signal(int number) { ::kill(m_pid, number); }
  RunResult finish() {
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0) {
    }
    m_done = true;
    RunResult result;
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = read_bytes(m_out);
    result.err = read_bytes(m_err);
    return result;
  }

 private:
  pid_t m_pid = -1;
  int m_feed = -1;
  bool m_done = false;
  std::string m_out;
  std::string m_err;
};

RunResult run(const TempFolder& folder, const Launch& launch) { return Child(folder, launch).finish(); }

// A headless dcsolve run of a number without an exercise, with a script file.
Launch headless(const TempFolder& folder, std::string_view script, std::vector<std::string> more) {
  Launch launch;
  launch.args = {"--screen=headless", "--script=" + folder.write("run.script", script)};
  for (std::string& arg : more) launch.args.push_back(std::move(arg));
  launch.args.push_back("0,0,0,15");
  return launch;
}

std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

struct stat info_of(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info;
}

bool is_root() { return ::geteuid() == 0; }

// A folder that another user may enter (the test's own folder is the test user's alone).
class RecordFaults : public ::testing::Test {
 protected:
  void SetUp() override { fs::permissions(m_folder.path(""), fs::perms::all); }
  std::string path(std::string_view name) const { return m_folder.path(name); }
  TempFolder m_folder;
};

TEST_F(RecordFaults, LinksLeadTheRecordToTheRealFileAndEveryNameSeesIt) {
  fs::create_directory(path("menu"));
  std::string real = path("menu/block");
  m_folder.write("menu/block", std::string(100, 'x'));
  fs::create_symlink(real, path("symlink"));
  fs::create_hard_link(real, path("hardlink"));

  RunResult by_symlink = run(m_folder, headless(m_folder, ready_twice, {"--result=" + path("symlink")}));
  ASSERT_EQ(by_symlink.exit_code, 0) << by_symlink.err;
  EXPECT_TRUE(fs::is_symlink(path("symlink")));
  std::string expected = std::string(16, 'x') + record_at("0.0");
  expected += std::string(100 - expected.size(), 'x');
  EXPECT_EQ(read_bytes(real), expected);
  EXPECT_EQ(read_bytes(path("hardlink")), expected);
  EXPECT_THAT(by_symlink.err, HasSubstr("hard links"));  // written in place, and said so
  EXPECT_EQ(names_in(path("menu")), std::vector<std::string>{"block"});
}

TEST_F(RecordFaults, BlockTheUserMayNotWriteIsRefusedAtStartAndStaysAsItWas) {
  std::string block = m_folder.write("block", "old block");
  ::chmod(block.c_str(), 0444);
  if (is_root()) ::chown(block.c_str(), other_user, other_group);
  Launch launch = headless(m_folder, ready_twice, {"--result=" + block, "--trace=" + path("trace")});
  launch.as_other_user = is_root();
  RunResult result = run(m_folder, launch);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_THAT(result.err, HasSubstr("cannot write the result file " + block + ": Permission denied"));
  EXPECT_EQ(read_bytes(block), "old block");
  EXPECT_FALSE(file_exists(path("trace"))) << "refused before the run";
}

// Another user's block that the user may write, in a folder the user may not write or in a
// sticky folder: the replacement cannot be made, so the record goes in place, with a word.
TEST_F(RecordFaults, BlockInAFolderTheUserMayNotReplaceInGetsTheRecordInPlace) {
  if (!is_root()) GTEST_SKIP() << "needs a block of another user: run as root";
  struct Case {
    const char* folder;
    fs::perms folder_mode;
  };
  for (const Case& c : {Case{"closed", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec},
                        Case{"sticky", fs::perms::all | fs::perms::sticky_bit}}) {
    fs::create_directory(path(c.folder));
    std::string block = m_folder.write(std::string(c.folder) + "/block", std::string(80, 'x'));
    ::chmod(block.c_str(), 0666);
    fs::permissions(path(c.folder), c.folder_mode);
    Launch launch = headless(m_folder, ready_twice, {"--result=" + block});
    launch.as_other_user = true;
    RunResult result = run(m_folder, launch);
    ASSERT_EQ(result.exit_code, 0) << c.folder << result.err;
    EXPECT_THAT(result.err, HasSubstr("in place")) << c.folder;
    EXPECT_EQ(read_bytes(block).substr(16, record_at("0.0").size()), record_at("0.0")) << c.folder;
    EXPECT_EQ(info_of(block).st_uid, 0u) << c.folder;
    EXPECT_EQ(names_in(path(c.folder)), std::vector<std::string>{"block"}) << c.folder;
  }
}

TEST_F(RecordFaults, ReplacedBlockKeepsOwnerGroupAndModeAndANewOneFollowsTheUmask) {
  std::string block = m_folder.write("block", std::string(40, 'x'));
  ::chmod(block.c_str(), 0660);
  if (is_root()) ::chown(block.c_str(), other_user, 0);
  struct stat before = info_of(block);
  RunResult replaced = run(m_folder, headless(m_folder, ready_twice, {"--result=" + block}));
  ASSERT_EQ(replaced.exit_code, 0) << replaced.err;
  struct stat after = info_of(block);
  EXPECT_EQ(after.st_mode & 07777, 0660u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);

  Launch fresh = headless(m_folder, ready_twice, {"--result=" + path("new")});
  fresh.umask = 077;
  ASSERT_EQ(run(m_folder, fresh).exit_code, 0);
  EXPECT_EQ(info_of(path("new")).st_mode & 0777, 0600u);
}

TEST_F(RecordFaults, LongestNamesKeepTheirRecord) {
  for (std::size_t length : {249u, 255u}) {
    std::string block = m_folder.write(std::string(length, 'b'), std::string(16, 'x'));
    RunResult result = run(m_folder, headless(m_folder, ready_twice, {"--result=" + block}));
    ASSERT_EQ(result.exit_code, 0) << length << result.err;
    EXPECT_EQ(read_bytes(block), std::string(16, 'x') + record_at("0.0")) << length;
    fs::remove(block);
  }
}

TEST_F(RecordFaults, RunsAtTheSameTimeEachKeepTheirRecord) {
  constexpr int writers = 4;
  constexpr int runs = 20;
  constexpr int slot = 64;  // each run's record at its own offset (field 2)
  std::string block = path("block");
  std::string script = m_folder.write("ready.script", ready_twice);
  std::vector<std::thread> threads;
  std::vector<int> failures(writers, 0);
  for (int writer = 0; writer < writers; ++writer) {
    threads.emplace_back([&, writer] {
      for (int i = 0; i < runs; ++i) {
        const int offset = (writer * runs + i) * slot;
        RunResult r = run_program({"dcsolve",
                                   {"--screen=headless", "--script=" + script, "--result=" + block,
                                    "0," + std::to_string(offset) + ",0,15"},
                                   "",
                                   20});
        if (r.exit_code != 0) ++failures[writer];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(writers, 0));
  std::string contents = read_bytes(block);
  int kept = 0;
  for (int record = 0; record < writers * runs; ++record) {
    if (contents.compare(record * slot + 16, record_at("0.0").size(), record_at("0.0")) == 0) ++kept;
  }
  EXPECT_EQ(kept, writers * runs);
  EXPECT_EQ(names_in(m_folder.path("")), (std::vector<std::string>{"block", "ready.script"}));
}

TEST_F(RecordFaults, ClosedStandardDescriptorsTakeNoFileOfTheRun) {
  // No standard output: the record has nowhere to go, and the trace does not take it.
  Launch no_output = headless(m_folder, ready_twice, {"--trace=" + path("trace")});
  no_output.out = Stream::Closed;
  RunResult result = run(m_folder, no_output);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_THAT(result.err, HasSubstr("standard output: it is closed"));
  for (const std::string& line : read_lines(path("trace"))) EXPECT_EQ(line.front(), '{') << line;

  // No standard error: the messages do not land in the trace either.
  Launch no_errors = headless(m_folder, "button NOSUCH\n", {"--trace=" + path("trace")});
  no_errors.err = Stream::Closed;
  EXPECT_EQ(run(m_folder, no_errors).exit_code, 2);
  EXPECT_THAT(read_bytes(path("trace")), Not(HasSubstr("script line")));

  // All three closed, the record into a block: the run goes as ever.
  Launch none = headless(m_folder, ready_twice, {"--result=" + path("block")});
  none.out = none.err = Stream::Closed;
  EXPECT_EQ(run(m_folder, none).exit_code, 0);
  EXPECT_EQ(read_bytes(path("block")), std::string(16, '\0') + record_at("0.0"));
}

TEST_F(RecordFaults, PipeWithoutAReaderIsAWriteErrorWithAMessage) {
  Launch record_out = headless(m_folder, ready_twice, {});
  record_out.out = Stream::NoReader;
  RunResult result = run(m_folder, record_out);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_THAT(result.err, HasSubstr("cannot write the result record to standard output: Broken pipe"));

  Launch trace_out = headless(m_folder, ready_twice, {"--trace=/dev/fd/3", "--result=" + path("block")});
  trace_out.trace_to_no_reader = true;
  result = run(m_folder, trace_out);
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_THAT(result.err, HasSubstr("cannot write the trace file /dev/fd/3"));
  EXPECT_EQ(read_bytes(path("block")), std::string(16, '\0') + record_at("0.0"));
}

TEST_F(RecordFaults, OneFileNamedTwiceIsRefusedAndKept) {
  std::string script = m_folder.write("script", ready_twice);
  std::string block = m_folder.write("block", "the menu's block");
  fs::create_symlink(block, path("alias"));
  struct Case {
    std::vector<std::string> options;
    std::string named;
  };
  const std::vector<Case> cases{
      {{"--script=" + script, "--trace=" + script}, "--script and --trace"},
      {{"--script=" + script, "--result=" + block, "--trace=" + block}, "--trace and --result"},
      {{"--script=" + script, "--result=" + script}, "--script and --result"},
      {{"--script=" + script, "--trace=" + path("alias"), "--result=" + block}, "--trace and --result"},
      {{"--script=" + script, "--trace=" + path("new"), "--result=" + path("./new")},
       "--trace and --result"},
  };
  for (const Case& c : cases) {
    Launch launch;
    launch.args = c.options;
    launch.args.insert(launch.args.begin(), "--screen=headless");
    launch.args.push_back("0,0,0,15");
    RunResult result = run(m_folder, launch);
    EXPECT_EQ(result.exit_code, 2) << c.named;
    EXPECT_THAT(result.err, HasSubstr(c.named + " name the same file")) << c.named;
    EXPECT_EQ(read_bytes(script), ready_twice);
    EXPECT_EQ(read_bytes(block), "the menu's block");
    EXPECT_FALSE(file_exists(path("new")));
  }
  // Two of one option: the first would be left unused without a word.
  Launch twice;
  twice.args = {"--screen=headless", "--script=" + script, "--result=" + path("other"), "--result=" + block,
                "0,0,0,15"};
  RunResult result = run(m_folder, twice);
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_THAT(result.err, HasSubstr("--result is given twice: " + path("other") + " and " + block));
  EXPECT_EQ(read_bytes(block), "the menu's block");
  EXPECT_FALSE(file_exists(path("other")));
  // The script on standard input is the file standard input stands for.
  Launch from_input;
  from_input.args = {"--screen=headless", "--script=-", "--trace=" + script, "0,0,0,15"};
  from_input.input = ready_twice;
  EXPECT_EQ(run(m_folder, from_input).exit_code, 0);  // standard input: the folder's "stdin"
  from_input.args[2] = "--trace=" + path("stdin");
  EXPECT_EQ(run(m_folder, from_input).exit_code, 2);
  EXPECT_EQ(read_bytes(path("stdin")), ready_twice);
}

TEST_F(RecordFaults, EndlessOrHugeScriptsEndWithAMessage) {
  Launch device;
  device.args = {"--screen=headless", "--script=/dev/zero", "0,0,0,15"};
  RunResult result = run(m_folder, device);
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_THAT(result.err, HasSubstr("cannot read script /dev/zero: it is not a plain file or a pipe"));

  // Standard input of any kind is taken, but a line has a limit.
  Launch zeros = device;
  zeros.args[1] = "--script=-";
  zeros.input_path = "/dev/zero";
  result = run(m_folder, zeros);
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_THAT(result.err, HasSubstr("script line 1: the line is longer than 65536 bytes"));

  std::string huge = "type " + std::string(10'000'000, '1') + "\n";
  RunResult long_line = run(m_folder, headless(m_folder, huge, {}));
  EXPECT_EQ(long_line.exit_code, 2);
  EXPECT_THAT(long_line.err, HasSubstr("script line 1: the line is longer than 65536 bytes"));
  EXPECT_EQ(long_line.out, "");
}

TEST_F(RecordFaults, ScriptThatStartsWithAByteOrderMarkRuns) {
  RunResult result = run(m_folder, headless(m_folder, "\xEF\xBB\xBF" "button READY\nbutton READY\n",
                                            {"--result=" + path("block")}));
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(read_bytes(path("block")), std::string(16, '\0') + record_at("0.0"));
}

// The signal reaches the program while it waits: headless for the next script line on a pipe (at
// the exercise card), in a window (SDL's dummy driver) for the student (at the instruction card).
// It ends the run as QUIT does.
enum class Mode { Headless, Window };
class SignalledRun : public RecordFaults, public ::testing::WithParamInterface<std::tuple<int, Mode>> {};

TEST_P(SignalledRun, RunEndsAsByQuitWithTheRecordAndLeavesNothing) {
  const auto [number, mode] = GetParam();
  std::string block = m_folder.write("block", std::string(16, 'x'));
  Launch launch;
  launch.args = {"--trace=" + path("trace"), "--result=" + block, "0,0,0,1"};
  std::string waiting = R"({"op":"window","name":"start")";
  if (mode == Mode::Headless) {
    launch.args.insert(launch.args.begin(), {"--screen=headless", "--script=-"});
    launch.input_pipe = true;
    waiting = R"({"op":"window","name":"3 RES CARD")";
  } else {
    launch.environment = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  }
  Child child(m_folder, launch);
  if (mode == Mode::Headless) child.feed("button READY\n");  // past the instruction card
  for (int i = 0; i < 1000 && read_bytes(path("trace")).find(waiting) == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // well into its wait
  child.signal(number);
  RunResult result = child.finish();
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(read_bytes(block), std::string(16, 'x') + "SERIES CIRCUITS ONE    " + quit_record);
  EXPECT_EQ(names_in(m_folder.path("")),
            (std::vector<std::string>{"block", "stderr", "stdin", "stdout", "trace"}));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalledRun,
    ::testing::Combine(::testing::Values(SIGINT, SIGTERM, SIGHUP),
                       ::testing::Values(Mode::Headless, Mode::Window)),
    [](const auto& info) {
      return std::string(sigabbrev_np(std::get<0>(info.param))) +
             (std::get<1>(info.param) == Mode::Headless ? "Headless" : "Window");
    });

}  // namespace
}  // namespace e2e
