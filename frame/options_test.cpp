/*
 * Checks option parsing, its error lines, the search for two options naming one file, and the
 * usage text. The parsing tests work on argument lists alone; the file test needs real files and a
 * link, which it makes in a folder of its own under the temporary directory and removes at the
 * end.
 */
#include "frame/options.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace frame {
namespace {

// The result holds strings of its own, so it outlives the vector, which ends with this call.
OptionsResult parse(std::vector<std::string_view> arguments) { return parse_options(arguments); }

TEST(Options, GoodOptionsAndTheTail) {
  OptionsResult r = parse({"--screen=headless", "--script=run.txt", "--trace=t.jsonl",
                           "--clock=09:15:30", "--ticks=1234", "--result=block.bin", "4096,",
                           "128,0,3", "q"});
  ASSERT_EQ(r.error, "");
  const Options& o = r.options;
  EXPECT_EQ(o.action, OptionAction::Run);
  EXPECT_EQ(o.backend.kind, platform::ScreenKind::Headless);
  EXPECT_EQ(o.backend.script_path, "run.txt");
  EXPECT_EQ(o.trace_path, "t.jsonl");
  ASSERT_TRUE(o.backend.clock.has_value());
  EXPECT_EQ(*o.backend.clock, (platform::TimeOfDay{9, 15, 30}));
  EXPECT_EQ(o.backend.ticks, 1234u);
  EXPECT_EQ(o.result_path, "block.bin");
  // Three arguments make up the tail, joined with single blanks; the commas are kept as they came.
  EXPECT_EQ(o.tail, "4096, 128,0,3 q");
  EXPECT_FALSE(o.describe);
  EXPECT_TRUE(parse({"--describe", "--screen=headless", "0,0,0,1"}).options.describe);
}

TEST(Options, DefaultsAndTheEndOfOptions) {
  OptionsResult none = parse({});
  EXPECT_EQ(none.error, "");
  EXPECT_EQ(none.options.backend.kind, platform::ScreenKind::Window);
  EXPECT_EQ(none.options.tail, "");
  // No value rather than 0, since 0 is itself a tick count that can be given.
  EXPECT_FALSE(none.options.backend.ticks.has_value());

  // After a lone "--" and after the first word of the tail nothing is an option.
  EXPECT_EQ(parse({"--", "--screen=none", "1"}).options.tail, "--screen=none 1");
  OptionsResult tail_first = parse({"0,0,0,1", "--screen=none"});
  EXPECT_EQ(tail_first.options.tail, "0,0,0,1 --screen=none");
  EXPECT_EQ(tail_first.options.backend.kind, platform::ScreenKind::Window);
  // A single hyphen starts a command-line field, not an option.
  EXPECT_EQ(parse({"-1,2"}).options.tail, "-1,2");

  EXPECT_EQ(parse({"--help"}).options.action, OptionAction::Help);
  EXPECT_EQ(parse({"--version"}).options.action, OptionAction::Version);
  EXPECT_EQ(parse({"--screen=none"}).options.backend.kind, platform::ScreenKind::None);
  EXPECT_EQ(parse({"--screen=window"}).options.backend.kind, platform::ScreenKind::Window);
}

TEST(Options, BadOptionsGiveOneLineNamingThem) {
  struct Case {
    std::string_view argument;
    std::string_view named;
  };
  for (const Case& c : {
           // The cases before the last fail inside apply_option. The last one is a good option by
           // itself and fails only because the screen is not headless.
           Case{"--colour=3", "--colour"},
           Case{"--screen=tv", "--screen"},
           Case{"--screen", "--screen"},
           Case{"--clock=9:15:30", "--clock"},
           Case{"--clock=24:00:00", "--clock"},
           Case{"--clock=12:60:00", "--clock"},
           Case{"--clock=12:00:5x", "--clock"},
           Case{"--clock=-1:00:00", "--clock"},
           Case{"--clock=12:-5:00", "--clock"},
           Case{"--ticks=-1", "--ticks"},
           Case{"--ticks=12a", "--ticks"},
           Case{"--ticks=99999999999", "--ticks"},
           Case{"--ticks=", "--ticks"},
           Case{"--script=", "--script"},
           Case{"--result", "--result"},
           Case{"--help=me", "--help"},
           Case{"--describe=yes", "--describe"},
           Case{"--script=run.txt", "--script"},
       }) {
    OptionsResult r = parse({c.argument, "0,0,0,1"});
    EXPECT_NE(r.error.find(c.named), std::string::npos) << c.argument << ": " << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.argument;
  }
}

TEST(Options, AnOptionThatNamesAFileIsRefusedTwice) {
  for (std::string_view option : {"--script", "--trace", "--result"}) {
    const std::string first = std::string(option) + "=one";
    const std::string second = std::string(option) + "=two";
    OptionsResult r = parse({"--screen=headless", first, second, "0,0,0,1"});
    // The two values appear in the order given, the one already stored first.
    EXPECT_EQ(r.error, std::string(option) + " is given twice: one and two");
    // The same file twice is no better.
    EXPECT_NE(parse({"--screen=headless", first, first}).error, "") << option;
  }
}

TEST(Options, OneFileNamedByTwoOptionsIsRefused) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("options_test_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string a = (folder / "a").string();
  const std::string b = (folder / "b").string();
  // The stream is a temporary, so the file is written and closed by the end of the statement.
  std::ofstream(a) << "a";
  std::ofstream(b) << "b";
  // A second name for the first file, which only a comparison that follows links can catch.
  fs::create_symlink(a, folder / "alias");
  struct Case {
    std::string script, trace, result;
    bool refused;
  };
  for (const Case& c : {
           // The file "new" is never created. In the first case it is a missing file beside two
           // existing ones; in the fifth both names are missing, and the paths have to be resolved
           // to match.
           Case{a, b, (folder / "new").string(), false},
           Case{a, a, "", true},
           Case{"", b, b, true},
           Case{a, "", (folder / "alias").string(), true},
           Case{"", (folder / "new").string(), (folder / "." / "new").string(), true},
           Case{"/dev/null", "/dev/null", "", false},  // a device may be named twice
       }) {
    // Filled in directly, as parse_options would refuse a script without the headless screen.
    Options options;
    options.backend.script_path = c.script;
    options.trace_path = c.trace;
    options.result_path = c.result;
    const std::string error = check_distinct_files(options);
    // EXPECT rather than ASSERT, so a failed case does not skip the others or the removal of the
    // folder.
    EXPECT_EQ(!error.empty(), c.refused) << c.script << " " << c.trace << " " << c.result << ": " << error;
  }
  fs::remove_all(folder);
}

TEST(Options, UsageDescribesTheScriptLanguage) {
  std::string usage = usage_text("dcsolve");
  for (std::string_view word : {"--screen=", "--script=", "--trace=", "--clock=", "--ticks=",
                                "--result=", "key NAME", "button LABEL", "shot FILE"}) {
    // The words are a sample of both parts of the text, the options and the script lines.
    EXPECT_NE(usage.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace frame
