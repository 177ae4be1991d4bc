/*
 * Checks the two parts of starting an exercise that need no child process: the argument vector
 * built for it, and the text saying why a program cannot be started.
 */
#include "course/exercise_launch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace course {
namespace {

using ::testing::ElementsAre;

TEST(ChildArguments, NameTheBlockTheExerciseAndQuietModeAndNothingElse) {
  LaunchRequest request;
  request.program_path = "/opt/courseware/bin/dcdrill";
  request.block_path = "/home/ann/.local/state/courseware/result-block.AbC123";
  request.exercise_number = 3;
  EXPECT_THAT(child_arguments(request),
              ElementsAre("/opt/courseware/bin/dcdrill",
                          "--result=/home/ann/.local/state/courseware/result-block.AbC123", "--",
                          "1,32,0,3"));
  // The options go between --result and --, and quiet mode adds a fifth field to the command line:
  // 1,32,0,3 becomes 1,32,0,3,q.
  request.quiet = true;
  request.options = {"--screen=headless", "--script=drill.script"};
  EXPECT_THAT(child_arguments(request),
              ElementsAre("/opt/courseware/bin/dcdrill",
                          "--result=/home/ann/.local/state/courseware/result-block.AbC123",
                          "--screen=headless", "--script=drill.script", "--", "1,32,0,3,q"));
}

TEST(StartProblem, NamesAProgramThatIsNotThereOrCannotRun) {
  EXPECT_EQ(start_problem("/bin/sh"), "");
  EXPECT_EQ(start_problem("/nonexistent/dcsolve"),
            "cannot start /nonexistent/dcsolve: No such file or directory");
  // The process number keeps two runs at the same time from sharing the file.
  const std::string plain = std::filesystem::temp_directory_path() / ("start_problem." + std::to_string(::getpid()));
  std::ofstream(plain) << "not a program\n";
  // Without an execute bit the file exists but cannot run, which gives a different error text from
  // that of a missing file.
  std::filesystem::permissions(plain, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(start_problem(plain), "cannot start " + plain + ": Permission denied");
  std::filesystem::remove(plain);
}

}  // namespace
}  // namespace course
