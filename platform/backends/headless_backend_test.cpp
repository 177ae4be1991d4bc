/*
 * Checks the headless backend by feeding it short scripts and comparing the event that each wait
 * returns, along with the clock, ticks and files left behind. The fixture parses the script text,
 * builds the backend from it and gives each test a folder of its own. The MakeBackend tests go
 * through make_backend instead, to see which backend or error text a set of options yields.
 */
#include "platform/backends/headless_backend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/backends/backends.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Holds the picture and text grid that every wait passes on, so a test can change them beforehand;
// the folder exists only while its test runs.
class HeadlessRun : public testing::Test {
 protected:
  void SetUp() override {
    // The process number and test name keep runs side by side from sharing, or removing, each
    // other's files.
    m_folder = fs::temp_directory_path() /
               ("headless_test_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_folder);
  }
  void TearDown() override { fs::remove_all(m_folder); }

  HeadlessBackend backend_for(const std::string& script,
                              std::optional<std::uint32_t> ticks = std::nullopt) {
    ParsedScript parsed = parse_script(script);
    // EXPECT, because GoogleTest's ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return HeadlessBackend(std::move(parsed.commands), headless_default_clock, ticks);
  }
  std::string path(const char* name) const { return (m_folder / name).string(); }
  InputEvent wait(Backend& backend) { return backend.wait_input({m_pixels, m_cells, "start"}); }

  fs::path m_folder;
  Framebuffer m_pixels;
  TextGrid m_cells;
};

TEST_F(HeadlessRun, ClockAndFileLinesRunWhenTheNextInputIsAwaited) {
  auto backend = backend_for("clock 09:30:15\ntext " + path("a.txt") + "\nkey Esc\nclock 10:00:00\n");
  // Building the backend runs no script line: the clock and the folder are still untouched.
  EXPECT_EQ(backend.time_of_day(), headless_default_clock);
  EXPECT_FALSE(fs::exists(path("a.txt")));

  m_cells.cells[0][0] = 'A';
  const InputEvent esc = wait(backend);
  EXPECT_EQ(esc.kind, InputKind::Key);
  EXPECT_EQ(esc.key, Key::Esc);
  // Script lines count from 1, and the clock and text lines before the key count too.
  EXPECT_EQ(esc.script_line, 3);
  EXPECT_EQ(backend.time_of_day(), (TimeOfDay{9, 30, 15}));
  // 34215 seconds since midnight give 622713 ticks.
  EXPECT_EQ(backend.ticks(), (9u * 3600 + 30 * 60 + 15) * 182 / 10);
  ASSERT_TRUE(fs::exists(path("a.txt")));

  // The clock line after the last input still runs before the script is found to have ended.
  try {
    wait(backend);
    FAIL() << "the script should have ended";
  } catch (const ScriptEnded& ended) {
    EXPECT_EQ(ended.window_name(), "start");
  }
  // The last clock line took effect although that wait ended in an exception.
  EXPECT_EQ(backend.time_of_day(), (TimeOfDay{10, 0, 0}));
}

TEST_F(HeadlessRun, TypeDeliversOneCharacterEventPerPcCharacter) {
  // "4k7Ω µ": the ohm and micro signs become their PC codes EAh and E6h.
  auto backend = backend_for("type 4k7\xCE\xA9 \xC2\xB5\nkey Enter\n");
  std::string typed;
  // The text is 8 bytes of UTF-8 but 6 PC characters, since each of the two signs takes two bytes;
  // one wait is needed for each character.
  for (int i = 0; i < 6; ++i) {
    const InputEvent event = wait(backend);
    EXPECT_EQ(event.kind, InputKind::Key);
    EXPECT_EQ(event.key, Key::None);
    EXPECT_EQ(event.script_line, 1);
    typed += static_cast<char>(event.character);
  }
  EXPECT_EQ(typed, "4k7\xEA \xE6");
  // The typed text is used up, so this wait fetches the next script line.
  EXPECT_EQ(wait(backend).key, Key::Enter);
}

TEST_F(HeadlessRun, StopRequestAnswersCloseToEveryWait) {
  volatile std::sig_atomic_t stop = 0;
  ParsedScript parsed = parse_script("type 12\nkey Enter\n");
  std::size_t next = 0;
  // The source refers to `parsed` and `next` in this test, so both are declared before the backend
  // and outlive it.
  HeadlessBackend backend(
      [&]() -> std::optional<ScriptCommand> {
        return next < parsed.commands.size() ? std::optional(parsed.commands[next++]) : std::nullopt;
      },
      headless_default_clock, std::nullopt, &stop);
  EXPECT_EQ(wait(backend).character, '1');
  stop = 1;  // halfway through the typed text
  // The '2' is still queued here, and Close has to win over it; the second wait shows that the
  // answer lasts.
  EXPECT_EQ(wait(backend).kind, InputKind::Close);
  EXPECT_EQ(wait(backend).kind, InputKind::Close);
}

TEST_F(HeadlessRun, ClicksCellsAndButtons) {
  auto backend = backend_for("click 10 20\ncell 2 3\nbutton yes\n");
  const InputEvent click = wait(backend);
  EXPECT_EQ(click.kind, InputKind::Click);
  EXPECT_EQ(click.point, (PixelPoint{10, 20}));
  const InputEvent cell = wait(backend);
  EXPECT_EQ(cell.kind, InputKind::Click);
  // The script names the row first, the point has x first: row 2, column 3 becomes (28, 20).
  EXPECT_EQ(cell.point, (PixelPoint{3 * 8 + 4, 2 * 8 + 4}));
  const InputEvent button = wait(backend);
  EXPECT_EQ(button.kind, InputKind::SelectButton);
  EXPECT_EQ(button.label, "yes");
  EXPECT_EQ(button.script_line, 3);
}

TEST_F(HeadlessRun, UnwritableShotIsAScriptErrorNamingLineAndFile) {
  // The folder in between is never created, which makes the write fail.
  const std::string file = path("missing/folder/a.png");
  auto backend = backend_for("key Enter\nshot " + file + "\nkey Enter\n");
  wait(backend);
  try {
    wait(backend);
    FAIL() << "the shot should have failed";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.line(), 2);
    EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
  }
}

TEST_F(HeadlessRun, FixedTicksWinOverTheClock) {
  auto backend = backend_for("clock 12:00:00\nkey Enter\n", 4711u);
  wait(backend);
  // The clock line alone would give 43200 * 182 / 10 = 786240.
  EXPECT_EQ(backend.ticks(), 4711u);
}

TEST(MakeBackend, HeadlessReadsTheScriptFileAndReportsItsFaults) {
  BackendOptions options;
  options.kind = ScreenKind::Headless;
  options.script_path = "/nonexistent/run.script";
  BackendResult result = make_backend(options);
  EXPECT_EQ(result.backend, nullptr);
  // rfind with position 0 tests for a prefix, leaving the system's own wording of the reason open.
  EXPECT_EQ(result.error.rfind("cannot read script /nonexistent/run.script: ", 0), 0u)
      << result.error;

  // A folder is not an empty script.
  options.script_path = fs::temp_directory_path().string();
  result = make_backend(options);
  EXPECT_EQ(result.backend, nullptr);
  EXPECT_EQ(result.error, "cannot read script " + options.script_path + ": Is a directory");

  const fs::path script = fs::temp_directory_path() / ("bad_" + std::to_string(::getpid()));
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // make_backend reads it.
  std::ofstream(script) << "key Enter\nkey Ender\n";
  options.script_path = script.string();
  result = make_backend(options);
  // Removed ahead of the checks, so that a failing one leaves no file behind.
  fs::remove(script);
  EXPECT_EQ(result.backend, nullptr);
  // The misspelt key is reported by make_backend itself, before any wait, and the good first line
  // does not hide it.
  EXPECT_EQ(result.error.rfind("script line 2: unknown key name", 0), 0u) << result.error;
}

TEST(MakeBackend, HeadlessWithoutScriptStartsAtTheGivenClockAndEndsAtTheFirstWait) {
  BackendOptions options;
  options.kind = ScreenKind::Headless;
  options.clock = TimeOfDay{23, 59, 0};
  BackendResult result = make_backend(options);
  // ASSERT stops the test here, since the lines below use the pointer.
  ASSERT_NE(result.backend, nullptr) << result.error;
  EXPECT_TRUE(result.backend->screen_present());
  EXPECT_EQ(result.backend->time_of_day(), (TimeOfDay{23, 59, 0}));
  Framebuffer pixels;
  TextGrid cells;
  // With no script path there is no input at all, so the very first wait finds the script ended.
  EXPECT_THROW(result.backend->wait_input({pixels, cells, "start"}), ScriptEnded);
}

TEST(MakeBackend, NoneHasNoScreenAndAnswersCloseToAnyWait) {
  BackendOptions options;
  options.kind = ScreenKind::None;
  BackendResult result = make_backend(options);
  ASSERT_NE(result.backend, nullptr);
  EXPECT_FALSE(result.backend->screen_present());
  Framebuffer pixels;
  TextGrid cells;
  // Unlike a headless run without a script, this answers with an event and does not throw.
  EXPECT_EQ(result.backend->wait_input({pixels, cells, "start"}).kind, InputKind::Close);
}

}  // namespace
}  // namespace platform
