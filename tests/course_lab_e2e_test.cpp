// The course menu on a lab machine: the configuration file names the results folder, the tunes
// and the name the blank starts with; a folder that cannot be reached is said on the menu and the
// results go to the user's own folder.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/run_program.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A stand-in for dcsolve: keeps its arguments beside itself and writes a record of 5.0 % at the
// menu's block offset + 16.
constexpr std::string_view stand_in =
    "#!/bin/sh\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n"
    "for a in \"$@\"; do case \"$a\" in --result=*) block=${a#--result=};; esac; done\n"
    "printf 'X\\n\\rELAPSED TIME = 00:00:01\\n\\r5.0\\n\\rprintout\\n\\r' |"
    " dd of=\"$block\" bs=1 seek=48 conv=notrunc 2>/dev/null\n";

class LabSession : public ::testing::Test {
 protected:
  LabSession() {
    fs::create_directories(m_folder.path("programs"));
    ::chmod(m_folder.write("programs/dcsolve", stand_in).c_str(), 0755);
    fs::create_directories(m_folder.path("config/courseware"));
  }

  // One exercise worked with the name the blank starts with; the first menu's screen goes to
  // first.txt, the menu's after the exercise to menu.txt.
  // `on_result_card` are script lines for the result card before its MENU.
  RunResult run_with(std::string_view config, const std::string& on_result_card = "") const {
    m_folder.write("config/courseware/courseware.conf", config);
    return run_program({"course",
                        {"--screen=headless",
                         "--script=" + m_folder.write("menu.script",
                                                      "button READY\ntext " + m_folder.path("first.txt") +
                                                      "\nbutton SERIES CIRCUITS TWO\n" + on_result_card +
                                                      "button MENU\ntext " + m_folder.path("menu.txt") +
                                                      "\nkey Esc\nbutton QUIT\n"),
                         "--child-script=" + m_folder.write("child.script", "key Enter\n"),
                         "--programs=" + m_folder.path("programs")},
                        "",
                        30,
                        {"XDG_DATA_HOME=" + m_folder.path("data"), "XDG_STATE_HOME=" + m_folder.path("state"),
                         "XDG_CONFIG_HOME=" + m_folder.path("config")}});
  }

  std::string own(std::string_view file) const { return m_folder.path("data/courseware/" + std::string(file)); }

  TempFolder m_folder;
};

std::string login_name() {
  const passwd* entry = ::getpwuid(::getuid());
  return entry != nullptr ? entry->pw_name : "";
}

TEST_F(LabSession, ResultsGoToTheLabsFolderWithTheLoginNameAndTheTunesOff) {
  fs::create_directories(m_folder.path("lab"));
  RunResult run = run_with("results_folder = " + m_folder.path("lab") +
                           "\ntunes = off\nstudent_name = %u\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<std::string> csv = read_lines(m_folder.path("lab/results.csv"));
  ASSERT_EQ(csv.size(), 2u);
  EXPECT_THAT(csv[1], HasSubstr("," + login_name() + ",dcsolve,2,X,00:00:01,5.0"));
  EXPECT_EQ(read_lines(m_folder.path("lab/results.jsonl")).size(), 1u);
  EXPECT_FALSE(file_exists(own("results.csv")));
  // Tunes off: the exercise is told with a q.
  EXPECT_EQ(read_lines(m_folder.path("programs/dcsolve.args")).back(), "1,32,0,2,q");
  EXPECT_THAT(read_bytes(m_folder.path("menu.txt")), HasSubstr("TUNES OFF"));
}

TEST_F(LabSession, AnUnreachableFolderIsSaidOnTheMenuAndTheResultsGoToTheUsersOwn) {
  const std::string gone = m_folder.path("not-mounted");
  RunResult run = run_with("# room 4\nresults_folder = " + gone + "\ntunes = loud\nstudent_name = Ann\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(run.err, HasSubstr("courseware.conf:3: bad value \"loud\" for tunes"));
  EXPECT_THAT(run.err, HasSubstr(gone));
  EXPECT_FALSE(fs::exists(gone));
  const std::vector<std::string> csv = read_lines(own("results.csv"));
  ASSERT_EQ(csv.size(), 2u);
  EXPECT_THAT(csv[1], HasSubstr(",Ann,dcsolve,2,"));
  // The first menu says it; the tunes stay on, as the bad line left them.
  EXPECT_THAT(read_bytes(m_folder.path("first.txt")), HasSubstr("CANNOT BE REACHED"));
  EXPECT_THAT(read_bytes(m_folder.path("first.txt")), HasSubstr("RESULTS GO TO"));
  EXPECT_EQ(read_lines(m_folder.path("programs/dcsolve.args")).back(), "1,32,0,2");
}

// The shared folder is there but refuses the line (here a folder stands where the log would be):
// that line goes to the user's own folder and the menu says where; the other log is written.
TEST_F(LabSession, ALineTheLabsFolderRefusesGoesToTheUsersOwn) {
  fs::create_directories(m_folder.path("lab/results.csv"));
  RunResult run = run_with("results_folder = " + m_folder.path("lab") + "\nstudent_name = Ann\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(run.err, HasSubstr("the line went to " + own("results.csv")));
  const std::vector<std::string> csv = read_lines(own("results.csv"));
  ASSERT_EQ(csv.size(), 2u);
  EXPECT_THAT(csv[1], HasSubstr(",Ann,dcsolve,2,"));
  EXPECT_EQ(read_lines(m_folder.path("lab/results.jsonl")).size(), 1u);
  EXPECT_FALSE(file_exists(own("results.jsonl")));
  EXPECT_THAT(read_bytes(m_folder.path("menu.txt")), HasSubstr("THE RESULT WENT TO YOUR OWN FOLDER"));
}

TEST_F(LabSession, ACertificateTheLabsFolderRefusesGoesToTheUsersOwn) {
  fs::create_directories(m_folder.path("lab"));
  m_folder.write("lab/certificates", "a file where the folder would be");
  RunResult run = run_with("results_folder = " + m_folder.path("lab") + "\nstudent_name = Ann\n",
                           "button PRINT CERTIFICATE\ntext " + m_folder.path("card.txt") + "\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ASSERT_TRUE(fs::is_directory(own("certificates")));
  EXPECT_EQ(std::distance(fs::directory_iterator(own("certificates")), fs::directory_iterator()), 1);
  EXPECT_THAT(read_bytes(m_folder.path("card.txt")), HasSubstr("CERTIFICATE WRITTEN TO"));
  EXPECT_EQ(read_lines(m_folder.path("lab/results.csv")).size(), 2u);
}

}  // namespace
}  // namespace e2e
