// The course menu under signals and with broken standard descriptors, and what menus killed
// before leave in the state folder. The menu is started as a shell would start it, with the
// real exercise programs beside it; the user's folders are folders of the test.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/run_program.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

// How the menu's standard error is given.
enum class ErrorStream { Pipe, Closed, NoReader };

// A running course menu; its standard error is a pipe the test reads, closed, or a pipe that
// nobody reads.
class Menu {
 public:
  Menu(const TempFolder& folder, std::vector<std::string> args, ErrorStream err,
       std::vector<std::string> environment = {}) {
    int pipe_ends[2];
    ::pipe2(pipe_ends, O_CLOEXEC);
    if (err == ErrorStream::NoReader) ::close(pipe_ends[0]);
    std::string binary = std::string(COURSEWARE_BIN_DIR) + "/course";
    environment.push_back("XDG_DATA_HOME=" + folder.path("data"));
    environment.push_back("XDG_STATE_HOME=" + folder.path("state"));
    m_pid = ::fork();
    if (m_pid == 0) {
      ::dup2(::open("/dev/null", O_RDONLY), 0);
      ::dup2(::open("/dev/null", O_WRONLY), 1);
      ::dup2(pipe_ends[1], 2);
      if (err == ErrorStream::Closed) ::close(2);
      for (int fd = 3; fd < 64; ++fd) ::close(fd);
      for (std::string& setting : environment) ::putenv(setting.data());
      std::vector<char*> argv{binary.data()};
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      ::alarm(30);
      ::execv(binary.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(pipe_ends[1]);
    if (err == ErrorStream::Pipe) m_err = pipe_ends[0];
  }
  ~Menu() {
    if (m_err >= 0) ::close(m_err);
    if (!m_done) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, nullptr, 0);
    }
  }
  pid_t pid() const { return m_pid; }

  // The exercise the menu runs now, once it has set up its own handling of the stop signals.
  pid_t running_exercise() const {
    for (int i = 0; i < 1000; ++i) {
      std::ifstream children("/proc/" + std::to_string(m_pid) + "/task/" + std::to_string(m_pid) +
                             "/children");
      pid_t child = 0;
      if (children >> child && is_exercise(child) && handles_term(child)) return child;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
  }

  // Waits for the menu's end; `err` is all its standard error said, read until every holder of
  // the pipe has let it go (an exercise left running would keep it open).
  int finish(std::string& err, bool& pipe_let_go) {
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_done = true;
    pipe_let_go = true;
    if (m_err >= 0) {
      char buffer[4096];
      for (;;) {
        pollfd ready{m_err, POLLIN, 0};
        if (::poll(&ready, 1, 3000) <= 0) {
          pipe_let_go = false;
          break;
        }
        const ssize_t got = ::read(m_err, buffer, sizeof buffer);
        if (got <= 0) break;
        err.append(buffer, static_cast<std::size_t>(got));
      }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  static bool is_exercise(pid_t pid) {
    std::error_code error;
    return fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error).filename() == "dcsolve";
  }
  static bool handles_term(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("SigCgt:")) {
        const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
        return (caught >> (SIGTERM - 1) & 1) != 0;
      }
    }
    return false;
  }

  pid_t m_pid = -1;
  int m_err = -1;
  bool m_done = false;
};

std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

bool alive(pid_t pid) { return ::kill(pid, 0) == 0; }

class CourseFaults : public ::testing::Test {
 protected:
  std::string path(std::string_view name) const { return m_folder.path(name); }
  std::string script(std::string_view name, std::string_view text) const { return m_folder.write(name, text); }
  std::string results_csv() const { return read_bytes(path("data/courseware/results.csv")); }
  TempFolder m_folder;
};

// The signal comes while the exercise runs (headless, waiting for its next script line): the
// exercise gets it too and ends as QUIT does, the menu logs that, removes its block and ends;
// no exercise is left running with the menu's standard error.
class SignalledMenu : public CourseFaults, public ::testing::WithParamInterface<int> {};

TEST_P(SignalledMenu, PassesTheSignalOnLogsTheQuitRemovesItsBlockAndEnds) {
  const std::string child_script = path("child.script");
  ASSERT_EQ(::mkfifo(child_script.c_str(), 0600), 0);
  const int held = ::open(child_script.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);  // never written
  Menu menu(m_folder,
            {"--screen=headless", "--script=" + script("menu.script", "button READY\ntype Ann\nbutton SERIES CIRCUITS ONE\n"),
             "--child-script=" + child_script},
            ErrorStream::Pipe);
  const pid_t exercise = menu.running_exercise();
  ASSERT_NE(exercise, 0) << "the exercise never started";
  ::kill(menu.pid(), GetParam());
  std::string err;
  bool let_go = false;
  const int code = menu.finish(err, let_go);
  ::close(held);
  EXPECT_EQ(code, 0) << err;
  EXPECT_THAT(results_csv(), EndsWith(",Ann,dcsolve,1,SERIES CIRCUITS ONE,,quit\n"));
  // The block is gone; what stays is the menu's memory of the tunes and the name.
  EXPECT_EQ(names_in(path("state/courseware")), std::vector<std::string>{"menu-memory"});
  EXPECT_TRUE(let_go) << "an exercise kept the menu's standard error";
  if (alive(exercise)) ::kill(exercise, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalledMenu, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// An X server of the test's own (Xvfb), for the window runs; xdotool types into it.
class XServer {
 public:
  XServer() {
    if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0) return;
    // Servers started at the same moment by other runs can race for one display number, and the
    // loser may still have written it: a server counts once a client has connected to it.
    for (int attempt = 0; attempt < 5 && m_display.empty(); ++attempt) {
      start();
      for (int i = 0; i < 50 && !m_display.empty() && !tool("getdisplaygeometry"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      if (!m_display.empty() && !tool("getdisplaygeometry")) stop();
    }
  }
  ~XServer() { stop(); }
  const std::string& display() const { return m_display; }  // empty: no X server here
  // xdotool with these words, on this display.
  bool tool(const std::string& words) const {
    return std::system(("DISPLAY=" + m_display + " xdotool " + words + " >/dev/null 2>&1").c_str()) == 0;
  }

 private:
  void start() {
    int ready[2];
    if (::pipe(ready) != 0) return;
    m_pid = ::fork();
    if (m_pid == 0) {
      ::close(ready[0]);
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
      const std::string fd = std::to_string(ready[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ready[1]);
    char number[16] = {};
    pollfd wait{ready[0], POLLIN, 0};
    if (::poll(&wait, 1, 10000) == 1 && ::read(ready[0], number, sizeof number - 1) > 0) {
      m_display = ":" + std::string(number, std::strcspn(number, "\n"));
    }
    ::close(ready[0]);
  }
  void stop() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGTERM);
      ::waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
    m_display.clear();
  }

  pid_t m_pid = -1;
  std::string m_display;
};

// In a window the student types the name and picks the exercise, which runs in its own window
// while the menu's is hidden; the signal to the menu ends the exercise as QUIT does there too,
// and the menu, shown again, logs it and ends.
TEST_F(CourseFaults, SignalledInAWindowWhileTheExerciseRunsTheMenuLogsTheQuitAndEnds) {
  XServer x;
  if (x.display().empty()) GTEST_SKIP() << "needs Xvfb and xdotool";
  Menu menu(m_folder, {"--trace=" + path("trace")}, ErrorStream::Pipe,
            {"DISPLAY=" + x.display(), "SDL_AUDIODRIVER=dummy"});
  auto traced = [&](std::string_view what) {
    for (int i = 0; i < 1000 && read_bytes(path("trace")).find(what) == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return read_bytes(path("trace")).find(what) != std::string::npos;
  };
  ASSERT_TRUE(traced(R"("op":"window","name":"start")")) << read_bytes(path("trace"));
  ASSERT_TRUE(x.tool("search --sync --name '^course: COURSE MENU$' windowfocus --sync key Return"));
  ASSERT_TRUE(traced(R"("op":"window","name":"course menu")"));
  ASSERT_TRUE(x.tool("type Ann") && x.tool("key Return") && x.tool("key Return"));
  const pid_t exercise = menu.running_exercise();
  ASSERT_NE(exercise, 0) << "the exercise never started";
  ::kill(menu.pid(), SIGHUP);  // the one of the three that the window library does not catch itself
  std::string err;
  bool let_go = false;
  EXPECT_EQ(menu.finish(err, let_go), 0) << err;
  EXPECT_THAT(results_csv(), EndsWith(",Ann,dcsolve,1,SERIES CIRCUITS ONE,,quit\n"));
  // The block is gone; what stays is the menu's memory of the tunes and the name.
  EXPECT_EQ(names_in(path("state/courseware")), std::vector<std::string>{"menu-memory"});
  EXPECT_TRUE(let_go) << "an exercise kept the menu's standard error";
  if (alive(exercise)) ::kill(exercise, SIGKILL);
}

// A closed standard error takes no file of the menu's (its messages would land in the trace),
// and one that nobody reads does not end the menu before it has logged and cleaned up.
TEST_F(CourseFaults, ClosedOrUnreadStandardErrorNeitherTakesAFileNorEndsTheMenu) {
  const std::string menu_script = script("menu.script",
                                         "button READY\ntype Ann\nbutton SERIES CIRCUITS ONE\nkey Esc\nbutton QUIT\n");
  {
    Menu menu(m_folder, {"--screen=headless", "--script=" + menu_script, "--trace=" + path("trace"),
                         "--programs=" + path("no programs here")},
              ErrorStream::Closed);
    std::string err;
    bool let_go = false;
    EXPECT_EQ(menu.finish(err, let_go), 0);
    for (const std::string& line : read_lines(path("trace"))) EXPECT_THAT(line, ::testing::StartsWith("{"));
    EXPECT_THAT(read_bytes(path("trace")), Not(HasSubstr("cannot start")));
  }
  {
    // No --child-script for the exercise: the menu says so before it starts it.
    const std::string through = script("through.script",
                                       "button READY\ntype Ann\nbutton SERIES CIRCUITS ONE\nbutton MENU\n"
                                       "key Esc\nbutton QUIT\n");
    Menu menu(m_folder, {"--screen=headless", "--script=" + through}, ErrorStream::NoReader);
    std::string err;
    bool let_go = false;
    EXPECT_EQ(menu.finish(err, let_go), 0);
    EXPECT_THAT(results_csv(), EndsWith(",Ann,dcsolve,1,SERIES CIRCUITS ONE,,no result\n"));
    // The block is gone; what stays is the menu's memory of the tunes and the name.
    EXPECT_EQ(names_in(path("state/courseware")), std::vector<std::string>{"menu-memory"});
  }
}

// What earlier menus left in the state folder goes when a menu starts while no other runs:
// blocks and new blocks of our naming that nobody writes. A file of another name stays, and so
// does everything while another menu runs.
TEST_F(CourseFaults, LeftoversOfEarlierMenusAreRemovedAtStartWhileNoOtherMenuRuns) {
  const std::string state = path("state/courseware");
  fs::create_directories(state);
  for (const char* name : {"result-block.AbC123", "result-block.locked", ".courseware-record-1f", "notes.txt",
                           "result-block.toolong1"}) {
    std::ofstream(state + "/" + name) << "left";
  }
  const int writing = ::open((state + "/result-block.locked").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(writing, LOCK_EX), 0);  // a run writing its record there
  const std::string quit = script("menu.script", "button READY\nkey Esc\nbutton QUIT\n");
  auto session = [&] {
    Menu menu(m_folder, {"--screen=headless", "--script=" + quit}, ErrorStream::Pipe);
    std::string err;
    bool let_go = false;
    EXPECT_EQ(menu.finish(err, let_go), 0) << err;
  };

  // Another menu runs: nothing is touched.
  const int other_menu = ::open(state.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::flock(other_menu, LOCK_SH), 0);
  session();
  EXPECT_EQ(names_in(state), (std::vector<std::string>{".courseware-record-1f", "notes.txt", "result-block.AbC123",
                                                       "result-block.locked", "result-block.toolong1"}));
  ::close(other_menu);

  session();
  EXPECT_EQ(names_in(state), (std::vector<std::string>{"notes.txt", "result-block.locked", "result-block.toolong1"}));
  ::close(writing);
}

}  // namespace
}  // namespace e2e
