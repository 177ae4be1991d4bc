/*
 * Checks the script language through parse_script and the streaming through a ScriptReader on a
 * real pipe. The parsing tests compare commands, line numbers and error texts, with a table of bad
 * lines run through one parameterised test. The pipe test uses helper threads to deliver a line in
 * two pieces and then to interrupt a wait. Its steps share one pipe whose write end stays open, so
 * a reader there can finish only through its stop flag.
 */
#include "platform/automation/script.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ParseScript, ReadsEveryCommandWithItsLine) {
  const ParsedScript parsed = parse_script(
      "# a comment line\n"
      "key Enter\n"
      "\n"
      "  KEY backtab   # trailing comment\n"
      "type 12.5 k\xCE\xA9  # kept\n"
      "click 639 349\n"
      "cell 42 79\r\n"
      "button   READY  \n"
      "clock 9:05:00\n"
      "shot out/a.png\n"
      "text out/a.txt");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  const auto& c = parsed.commands;
  ASSERT_EQ(c.size(), 9u);
  EXPECT_EQ(c[0].kind, CommandKind::Key);
  EXPECT_EQ(c[0].key, Key::Enter);
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[1].key, Key::BackTab);
  EXPECT_EQ(c[1].line, 4);
  EXPECT_EQ(c[2].kind, CommandKind::Type);
  // A type line keeps its "#", while the one on the KEY line above started a comment.
  EXPECT_EQ(c[2].text, "12.5 k\xCE\xA9  # kept");
  EXPECT_EQ(c[3].kind, CommandKind::Click);
  EXPECT_EQ(c[3].point, (PixelPoint{639, 349}));
  EXPECT_EQ(c[4].kind, CommandKind::Cell);
  EXPECT_EQ(c[4].cell, (CellPoint{42, 79}));
  EXPECT_EQ(c[5].kind, CommandKind::Button);
  EXPECT_EQ(c[5].text, "READY");
  EXPECT_EQ(c[6].kind, CommandKind::Clock);
  EXPECT_EQ(c[6].clock, (TimeOfDay{9, 5, 0}));
  EXPECT_EQ(c[7].kind, CommandKind::Shot);
  EXPECT_EQ(c[7].text, "out/a.png");
  EXPECT_EQ(c[8].kind, CommandKind::Text);
  EXPECT_EQ(c[8].text, "out/a.txt");
  EXPECT_EQ(c[8].line, 11);
}

TEST(ParseScript, TypeKeepsBlanksAfterTheSeparatingOne) {
  const ParsedScript parsed = parse_script("type  5 \n");
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.commands.at(0).text, " 5 ");
}

TEST(ParseScript, EveryKeyNameIsKnownInAnyLetterCase) {
  const char* names[] = {"Enter", "Esc",    "Tab",       "BackTab", "Up",    "Down", "Left",
                         "Right", "Home",   "End",       "Backspace", "Delete", "Space", "F1",
                         "F2",    "F3",     "F4",        "F5",      "F6",    "F7",   "F8",
                         "F9",    "F10",    "F11",       "F12"};
  // The list of names follows the order of the Key values from Enter on, so stepping a number
  // through both checks each pair. A key inserted among those values needs its name at the same
  // place here.
  int expected = static_cast<int>(Key::Enter);
  for (const char* name : names) {
    EXPECT_EQ(parse_key_name(name), static_cast<Key>(expected)) << name;
    std::string upper = name;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(parse_key_name(upper), static_cast<Key>(expected)) << upper;
    ++expected;
  }
}

// A script, the number of its first bad line, and a piece of the message expected for it.
struct BadLine {
  const char* script;
  int line;
  const char* says;
};

class ParseScriptErrors : public testing::TestWithParam<BadLine> {};

TEST_P(ParseScriptErrors, NameTheFirstBadLine) {
  const ParsedScript parsed = parse_script(GetParam().script);
  EXPECT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.error_line, GetParam().line);
  EXPECT_NE(parsed.error.find("script line " + std::to_string(GetParam().line) + ": "),
            std::string::npos)
      << parsed.error;
  EXPECT_NE(parsed.error.find(GetParam().says), std::string::npos) << parsed.error;
}

// The cases sit just outside what is accepted: x 640, row 43, column 80, hour 24, minute 60.
// Others have a missing or surplus word, a sign, or a letter among the digits.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseScriptErrors,
    testing::Values(BadLine{"key Enter\npress Enter\n", 2, "unknown command \"press\""},
                    BadLine{"key Return\n", 1, "unknown key name \"Return\""},
                    BadLine{"key\n", 1, "key needs"},
                    BadLine{"key Enter Esc\n", 1, "key needs"},
                    BadLine{"\n\nclick 640 10\n", 3, "click needs"},
                    BadLine{"click 10\n", 1, "click needs"},
                    BadLine{"click -1 10\n", 1, "click needs"},
                    BadLine{"click 1x 10\n", 1, "click needs"},
                    BadLine{"cell 43 0\n", 1, "cell needs"},
                    BadLine{"cell 0 80\n", 1, "cell needs"},
                    BadLine{"clock 24:00:00\n", 1, "clock needs"},
                    BadLine{"clock 12:60:00\n", 1, "clock needs"},
                    BadLine{"clock 12:00\n", 1, "clock needs"},
                    BadLine{"clock 12:00:00:00\n", 1, "clock needs"},
                    BadLine{"clock 1a:00:00\n", 1, "clock needs"},
                    BadLine{"type\n", 1, "type needs"},
                    BadLine{"button   \n", 1, "button needs"},
                    BadLine{"shot\n", 1, "need a file name"}));

TEST(ParseScript, ByteOrderMarkAtTheStartIsSkipped) {
  const ParsedScript parsed = parse_script("\xEF\xBB\xBFkey Enter\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.commands.at(0).key, Key::Enter);
  EXPECT_FALSE(parse_script("key Enter\n\xEF\xBB\xBFkey Enter\n").ok());  // only at the start
}

TEST(ParseScript, LineLongerThanTheLimitIsNamed) {
  // "type " takes 5 bytes, so the line is exactly at the limit; its line feed is not counted.
  std::string longest = "type " + std::string(script_line_limit - 5, 'x') + "\n";
  EXPECT_TRUE(parse_script(longest).ok());
  // Here the line has 5 bytes more than the limit and no line feed, so the unfinished line itself
  // must be refused.
  const ParsedScript too_long = parse_script("key Enter\ntype " + std::string(script_line_limit, 'x'));
  EXPECT_EQ(too_long.error_line, 2);
  EXPECT_NE(too_long.error.find("longer than 65536 bytes"), std::string::npos) << too_long.error;
}

// A pipe gives its lines in pieces and as they come; a signal that asks for a stop ends a wait
// for more as the end of the script.
TEST(ScriptReader, ReadsAPipeAsAStreamAndEndsOnAStopRequest) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  volatile std::sig_atomic_t stop = 0;
  ScriptReader reader(ends[0], &stop);
  // Half a line without a line feed: the reader has to keep it and wait for the rest.
  ASSERT_EQ(::write(ends[1], "key En", 6), 6);
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    (void)!::write(ends[1], "ter\nkey Esc\n", 12);
  });
  EXPECT_EQ(reader.next()->key, Key::Enter);
  // This line came in the same write as the end of the first, so it may already be in the buffer.
  EXPECT_EQ(reader.next()->key, Key::Esc);
  writer.join();

  // No SA_RESTART: the signal cuts the read short, as the programs' handlers do.
  struct sigaction action {};
  struct sigaction old {};
  // The handler does nothing; it is there so that the signal interrupts the wait instead of ending
  // the process.
  action.sa_handler = [](int) {};
  ::sigaction(SIGUSR1, &action, &old);
  // The signal must reach the thread that waits in next(), so its id is taken before the helper
  // starts.
  const pthread_t reading = ::pthread_self();
  std::thread signaller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Set before the signal is sent, so that the interrupted wait finds the flag when it looks
    // again.
    stop = 1;
    ::pthread_kill(reading, SIGUSR1);
  });
  // The pipe is empty but still open for writing, so without the stop this call would go on
  // waiting.
  EXPECT_FALSE(reader.next().has_value());
  // Joined before the old handler comes back, or a late signal could meet the default action,
  // which ends the process.
  signaller.join();
  ::sigaction(SIGUSR1, &old, nullptr);

  // A signal that came just before the read cuts nothing short: the flag alone ends the wait.
  volatile std::sig_atomic_t stopped = 1;
  ScriptReader late(ends[0], &stopped);
  EXPECT_FALSE(late.next().has_value());
  ::close(ends[0]);
  ::close(ends[1]);
}

TEST(ParseTimeOfDay, AcceptsOneOrTwoDigitsEach) {
  EXPECT_EQ(parse_time_of_day("0:0:0"), (TimeOfDay{0, 0, 0}));
  EXPECT_EQ(parse_time_of_day("23:59:59"), (TimeOfDay{23, 59, 59}));
  // Three digits are refused by length, before the value is looked at.
  EXPECT_EQ(parse_time_of_day("123:00:00"), std::nullopt);
  EXPECT_EQ(parse_time_of_day("::"), std::nullopt);
  EXPECT_EQ(parse_time_of_day(""), std::nullopt);
}

}  // namespace
}  // namespace platform
