/*
 * Checks the two ways loading can fail, no file at all and a file that is no library: both must
 * give null entries and a reason in words.
 */
#include "course/print_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace course {
namespace {

using ::testing::HasSubstr;

TEST(PrintLoader, AMissingModuleIsSaidWithEveryPlaceTried) {
  const PrintModule module = load_print_module({"/nonexistent/bin", "/nonexistent/lib"});
  EXPECT_EQ(module.entries, nullptr);
  EXPECT_THAT(module.reason, HasSubstr("is missing"));
  EXPECT_THAT(module.reason, HasSubstr("/nonexistent/bin/courseware_print"));
  EXPECT_THAT(module.reason, HasSubstr("/nonexistent/lib/courseware_print"));
}

TEST(PrintLoader, AFileThatIsNoModuleIsRefusedInWords) {
  // The process id keeps test runs at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("print_loader_test." + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The unnamed stream is destroyed at the end of this statement, so the text is on file before
  // the load.
  std::ofstream(folder / COURSEWARE_PRINT_MODULE_FILE) << "not a library\n";
  const PrintModule module = load_print_module({folder});
  EXPECT_EQ(module.entries, nullptr);
  EXPECT_THAT(module.reason, HasSubstr("cannot load the print library"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace course
