// Many course menus appending to one results folder at once, as the machines of a lab do on a
// shared folder: each menu is a process of its own.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "course/results_log.h"

namespace course {
namespace {

class SharedResults : public ::testing::Test {
 protected:
  SharedResults() {
    std::string pattern = (std::filesystem::temp_directory_path() / "shared_results.XXXXXX").string();
    m_folder = ::mkdtemp(pattern.data());
    m_file = m_folder + "/results.csv";
  }
  ~SharedResults() override { std::filesystem::remove_all(m_folder); }

  std::vector<std::string> lines() const {
    std::ifstream in(m_file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(text.empty() || text.back() == '\n') << "the log ends in half a line";
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) result.push_back(line);
    return result;
  }

  std::string m_folder;
  std::string m_file;
};

// A line of a menu: its number, its line's number and a long tail, so that a line cut or mixed
// with another shows.
std::string line_of(int menu, int line) {
  return "menu " + std::to_string(menu) + " line " + std::to_string(line) + " " +
         std::string(2000, static_cast<char>('a' + menu)) + "\n";
}

TEST_F(SharedResults, EveryLineOfManyMenusIsThereWholeUnderOneHeader) {
  constexpr int menus = 8;
  constexpr int lines_each = 40;
  std::vector<pid_t> children;
  for (int menu = 0; menu < menus; ++menu) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int failures = 0;
      for (int line = 0; line < lines_each; ++line) {
        if (!append_line(m_file, "head\n", line_of(menu, line)).empty()) ++failures;
      }
      ::_exit(failures == 0 ? 0 : 1);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  const std::vector<std::string> written = lines();
  ASSERT_EQ(written.size(), 1u + menus * lines_each);
  EXPECT_EQ(written.front(), "head");
  // Each menu's lines are all there, whole, in the order that menu wrote them.
  std::vector<int> next(menus, 0);
  for (std::size_t i = 1; i < written.size(); ++i) {
    int menu = -1;
    int line = -1;
    ASSERT_EQ(std::sscanf(written[i].c_str(), "menu %d line %d", &menu, &line), 2) << written[i];
    ASSERT_TRUE(menu >= 0 && menu < menus) << written[i];
    EXPECT_EQ(written[i] + "\n", line_of(menu, next[menu])) << "line " << i;
    next[menu] = line + 1;
  }
  EXPECT_EQ(next, std::vector<int>(menus, lines_each));
}

// A menu on another machine holds the lock of the shared file through its network mount, which
// carries POSIX record locks only: the line waits for that lock.
TEST_F(SharedResults, ALineWaitsForARecordLockThatAnotherProcessHolds) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    const int fd = ::open(m_file.c_str(), O_RDWR | O_CREAT | O_APPEND, 0644);
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (fd < 0 || ::fcntl(fd, F_SETLKW, &whole) != 0) ::_exit(1);
    (void)!::write(ready[1], "x", 1);
    // The other line must wait however long this takes.
    ::usleep(300 * 1000);
    const std::string mine = "head\nthe holder's line\n";
    (void)!::write(fd, mine.data(), mine.size());
    ::_exit(0);  // closing ends the lock
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_EQ(append_line(m_file, "head\n", "the waiting line\n"), "");
  int status = 0;
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  EXPECT_EQ(lines(), (std::vector<std::string>{"head", "the holder's line", "the waiting line"}));
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
}  // namespace course
