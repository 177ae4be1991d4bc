/*
 * Checks open_window from both sides: the two ways it can fail and the one way it succeeds. The
 * ModuleFolder tests give it a scratch folder with no module or a junk file in it, while the
 * BuiltWindowModule tests search the real folders and load the built module. Those last two steer
 * SDL through environment variables, which belong to the whole process and outlive the test that
 * sets them.
 */
#include "platform/backends/window_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class ModuleFolder : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at once apart; tests within one process reuse the
    // name, so TearDown must empty it.
    m_folder = fs::temp_directory_path() / ("window_module_" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
  }
  void TearDown() override { fs::remove_all(m_folder); }
  fs::path m_folder;
};

TEST_F(ModuleFolder, MissingModuleIsAnInstallationFaultNamingEveryFileTried) {
  // This folder is never created, so a folder that does not exist must be reported like one
  // without the module.
  const fs::path other = m_folder / "lib";
  const WindowOpening opening = open_window(BackendOptions{}, {m_folder, other});
  EXPECT_EQ(opening.backend, nullptr);
  EXPECT_EQ(opening.failure, WindowFailure::NoModule);
  EXPECT_NE(opening.reason.find("is missing"), std::string::npos) << opening.reason;
  EXPECT_NE(opening.reason.find((m_folder / COURSEWARE_WINDOW_MODULE_FILE).string()),
            std::string::npos) << opening.reason;
  EXPECT_NE(opening.reason.find((other / COURSEWARE_WINDOW_MODULE_FILE).string()),
            std::string::npos) << opening.reason;
}

TEST_F(ModuleFolder, AFileThatIsNoLibraryIsRefusedWithTheLoadersReason) {
  std::ofstream(m_folder / COURSEWARE_WINDOW_MODULE_FILE) << "not a library\n";
  const WindowOpening opening = open_window(BackendOptions{}, {m_folder});
  EXPECT_EQ(opening.backend, nullptr);
  EXPECT_EQ(opening.failure, WindowFailure::NoModule);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(opening.reason.rfind("cannot load the window library: ", 0), 0u) << opening.reason;
}

// The module built beside this test program, found the way the programs find theirs.
TEST(BuiltWindowModule, OpensAWindowOnTheDummyDriverThatKeepsTheOptions) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  BackendOptions options;
  // Reading the same number back from ticks() shows that the options reached the backend inside
  // the module.
  options.ticks = 4711u;
  WindowOpening opening = open_window(options, window_module_folders());
  ASSERT_EQ(opening.failure, WindowFailure::None) << opening.reason;
  ASSERT_NE(opening.backend, nullptr);
  EXPECT_TRUE(opening.backend->screen_present());
  EXPECT_EQ(opening.backend->ticks(), 4711u);
  opening.backend->present(Framebuffer{});
  opening.backend.reset();  // the module's own destructor, through Backend
}

TEST(BuiltWindowModule, WithoutADisplaySaysSoAndGivesNoBackend) {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("SDL_VIDEODRIVER");
  // SDL_VIDEODRIVER had to be cleared as well, or a dummy driver left by the test above would
  // still open a window.
  const WindowOpening opening = open_window(BackendOptions{}, window_module_folders());
  EXPECT_EQ(opening.backend, nullptr);
  EXPECT_EQ(opening.failure, WindowFailure::NoDisplay);
  EXPECT_FALSE(opening.reason.empty());
}

}  // namespace
}  // namespace platform
