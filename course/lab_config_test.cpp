/*
 * Checks the parsing of configuration text, the reading of files and the choice of the results
 * folder. The parsing cases are a table run through one parameterised test, which calls
 * read_config_text on strings and touches no file. The remaining tests share a fixture that gives
 * each of them a new temporary folder and removes it afterwards. Two of them also set environment
 * variables, which belong to the whole process and not to the fixture.
 */
#include "course/lab_config.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace course {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Two different names, so that a mix-up of %u and %n shows in the results.
const AccountNames ann{"ann", "Ann Lee"};

// One input text with the configuration and the problems it must lead to; fields left as {} expect
// the defaults of LabConfig or no problem.
struct ConfigCase {
  const char* what;
  const char* text;
  LabConfig expected;
  std::vector<const char*> problems;  // each the start of one problem line, in order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ConfigCase; a failing case is then shown by its label instead of its bytes.
void PrintTo(const ConfigCase& c, std::ostream* out) { *out << c.what; }

class ConfigText : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigText, SetsTheGoodLinesAndNamesTheBadOnes) {
  const ConfigCase& c = GetParam();
  LabConfig config;
  std::vector<std::string> problems;
  read_config_text(c.text, "lab.conf", ann, config, problems);
  EXPECT_EQ(config.results_folder, c.expected.results_folder);
  EXPECT_EQ(config.tunes, c.expected.tunes);
  EXPECT_EQ(config.student_name, c.expected.student_name);
  // Ends the test on a difference in length, since the loop below indexes both lists with the same
  // i.
  ASSERT_EQ(problems.size(), c.problems.size()) << ::testing::PrintToString(problems);
  for (std::size_t i = 0; i < problems.size(); ++i) {
    EXPECT_THAT(problems[i], ::testing::StartsWith(c.problems[i]));
    EXPECT_THAT(problems[i], ::testing::EndsWith("; the line is skipped"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ConfigText,
    ::testing::Values(
        ConfigCase{"empty", "", {}, {}},
        ConfigCase{"every key, blanks around",
                   "results_folder = /srv/lab results\n  tunes=off  \n\tstudent_name =  Ann  Lee \n",
                   {"/srv/lab results", false, "Ann  Lee"}, {}},
        ConfigCase{"comments and blank lines", "# tunes = off\n\n   \n  # results_folder = /x\ntunes = on\n",
                   {"", true, ""}, {}},
        // A '#' inside a value is part of it: folder names may hold one.
        ConfigCase{"hash inside a value", "results_folder = /srv/room#4\n", {"/srv/room#4", {}, ""}, {}},
        ConfigCase{"windows line ends and a byte order mark",
                   "\xEF\xBB\xBFtunes = off\r\nstudent_name = %u\r\n", {"", false, "ann"}, {}},
        ConfigCase{"the later line wins", "tunes = off\ntunes = on\n", {"", true, ""}, {}},
        ConfigCase{"the account's names", "student_name = %n (%u) 100%%\n",
                   {"", {}, "Ann Lee (ann) 100%"}, {}},
        ConfigCase{"no line end at the end", "tunes = off", {"", false, ""}, {}},
        ConfigCase{"unknown key", "tune = off\ntunes = off\n", {"", false, ""},
                   {"lab.conf:1: unknown key \"tune\""}},
        ConfigCase{"bad values keep what was set",
                   "tunes = off\ntunes = loud\nresults_folder = /a\nresults_folder = shared/results\n"
                   "student_name = 100%\nstudent_name = %x\n",
                   {"/a", false, ""},
                   {"lab.conf:2: bad value \"loud\" for tunes",
                    "lab.conf:4: bad value \"shared/results\" for results_folder",
                    "lab.conf:5: bad value \"100%\" for student_name",
                    "lab.conf:6: bad value \"%x\" for student_name"}},
        ConfigCase{"lines that are no setting", "tunes off\n= on\n\n[courseware]\n", {},
                   {"lab.conf:1: expected key = value, not \"tunes off\"", "lab.conf:2: no key",
                    "lab.conf:4: expected key = value"}},
        // An empty folder is the user's own: a user's file can take back the lab's.
        ConfigCase{"empty results folder", "results_folder = /srv/lab\nresults_folder =\n",
                   {"", {}, ""}, {}}));

class ConfigFiles : public ::testing::Test {
 protected:
  ConfigFiles() {
    // mkdtemp writes the final name over the X characters, so it needs a string of its own that
    // may be changed.
    std::string pattern = (std::filesystem::temp_directory_path() / "lab_config.XXXXXX").string();
    m_folder = ::mkdtemp(pattern.data());
  }
  ~ConfigFiles() override { std::filesystem::remove_all(m_folder); }
  std::string write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories(std::filesystem::path(m_folder + "/" + name).parent_path());
    // The unnamed stream is destroyed at the end of this statement, so the text is written out
    // before the path is returned.
    std::ofstream(m_folder + "/" + name, std::ios::binary) << text;
    return m_folder + "/" + name;
  }
  std::string m_folder;
};

TEST_F(ConfigFiles, TheUsersFileIsReadOverTheMachinesAndAMissingOneIsNoProblem) {
  LabConfig config;
  std::vector<std::string> problems;
  read_config_file(write("etc.conf", "results_folder = /srv/lab\ntunes = off\nstudent_name = %u\n"),
                   ann, config, problems);
  // This file sets tunes alone; the folder and the name from the first must survive it.
  read_config_file(write("user.conf", "tunes = on\n"), ann, config, problems);
  read_config_file(m_folder + "/none.conf", ann, config, problems);
  EXPECT_EQ(config.results_folder, "/srv/lab");
  EXPECT_EQ(config.tunes, true);
  EXPECT_EQ(config.student_name, "ann");
  EXPECT_THAT(problems, IsEmpty());
}

TEST_F(ConfigFiles, AFileThatCannotBeReadIsNamedAndLeavesTheSettings) {
  LabConfig config;
  config.tunes = false;
  std::vector<std::string> problems;
  // A folder exists but is no regular file, which gives a read failure that does not depend on
  // permissions, so it also fails for root.
  std::filesystem::create_directories(m_folder + "/folder.conf");
  read_config_file(m_folder + "/folder.conf", ann, config, problems);
  EXPECT_EQ(config.tunes, false);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_THAT(problems[0], HasSubstr(m_folder + "/folder.conf"));
  EXPECT_THAT(problems[0], HasSubstr("not a plain file"));
}

TEST_F(ConfigFiles, TheBadLineIsNamedByItsFileAndLine) {
  LabConfig config;
  std::vector<std::string> problems;
  const std::string file = write("etc.conf", "# lab 4\n\ntunes = maybe\n");
  read_config_file(file, ann, config, problems);
  EXPECT_THAT(problems, ElementsAre(file + ":3: bad value \"maybe\" for tunes: expected on or off; "
                                           "the line is skipped"));
}

TEST_F(ConfigFiles, TheUsersFileComesFromItsConfigurationFolder) {
  ::setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
  const std::vector<std::string> files = config_files();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_THAT(files[0], ::testing::EndsWith("/courseware/courseware.conf"));
  EXPECT_EQ(files[1], m_folder + "/courseware/courseware.conf");
  // A relative folder counts as none, as the base directory rules say.
  const char* home = std::getenv("HOME");
  // Copied because the setenv calls below may invalidate what getenv returned.
  const std::string saved_home = home != nullptr ? home : "";
  ::setenv("XDG_CONFIG_HOME", "relative", 1);
  ::setenv("HOME", m_folder.c_str(), 1);
  EXPECT_EQ(config_files().back(), m_folder + "/.config/courseware/courseware.conf");
  ::unsetenv("XDG_CONFIG_HOME");
  if (home != nullptr) ::setenv("HOME", saved_home.c_str(), 1);
}

TEST_F(ConfigFiles, ResultsGoToTheConfiguredFolderElseToTheUsersOwn) {
  ::setenv("XDG_DATA_HOME", (m_folder + "/data").c_str(), 1);
  const std::string own = m_folder + "/data/courseware";
  std::filesystem::create_directories(m_folder + "/lab");
  write("plain", "");

  // With no folder configured, the user's own is the path itself, so there is nothing to fall back
  // to.
  ResultsFolder none = choose_results_folder({});
  EXPECT_EQ(none.path, own);
  EXPECT_THAT(none.unreachable, IsEmpty());
  EXPECT_THAT(none.fallback, IsEmpty());

  ResultsFolder lab = choose_results_folder({m_folder + "/lab", {}, ""});
  EXPECT_EQ(lab.path, m_folder + "/lab");
  EXPECT_EQ(lab.fallback, own);
  EXPECT_THAT(lab.unreachable, IsEmpty());

  // A missing mount is not made here: the results go to the user's own folder, and why is said.
  for (const std::string& bad : {m_folder + "/not-mounted", m_folder + "/plain"}) {
    ResultsFolder gone = choose_results_folder({bad, {}, ""});
    EXPECT_EQ(gone.path, own);
    // Falling back is no error: that field is for having no folder at all.
    EXPECT_THAT(gone.error, IsEmpty());
    EXPECT_THAT(gone.unreachable, HasSubstr(bad));
    // Asked after the choice, to show that it did not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(m_folder + "/not-mounted"));
  }
  ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace course
