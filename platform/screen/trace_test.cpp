/*
 * Pins down the exact bytes that a Trace writes and the string literals that json_string makes.
 * The recording tests send calls through the stream constructor into a string stream and compare
 * its whole text once at the end, so a renamed key, another key order or an added blank fails
 * them. The escaping test goes round Trace and calls json_string from a table.
 */
#include "platform/screen/trace.h"

#include <gtest/gtest.h>

#include <sstream>

namespace platform {
namespace {

TEST(Trace, EachRecordIsOneJsonLineWithItsKeysInOrder) {
  std::ostringstream out;
  Trace trace(&out);
  // 0xEA is the PC character for ohm, expected in the output as U+03A9.
  trace.cells(12, 5, 1, "R1 = 47\xEA");
  trace.text("Helv Bold 16", 71, 29, 3, "SERIES CIRCUITS");
  trace.picture("battery", 11, 83);
  trace.tone(440, 250);
  trace.pause(200);
  trace.window("start", 38, 69);
  trace.event("start", "button", "READY");
  // Place and what keep their empty defaults here, and the line expected has no key for either.
  trace.run("ZUMEX2", false);
  trace.record({"SERIES CIRCUITS ONE    ", "ELAPSED TIME = 00:01:02", "87.5", "printout"});
  EXPECT_EQ(out.str(),
            "{\"op\":\"cells\",\"row\":12,\"col\":5,\"colour\":1,\"text\":\"R1 = 47\u03A9\"}\n"
            "{\"op\":\"text\",\"font\":\"Helv Bold 16\",\"x\":71,\"y\":29,\"colour\":3,"
            "\"text\":\"SERIES CIRCUITS\"}\n"
            "{\"op\":\"picture\",\"name\":\"battery\",\"x\":11,\"y\":83}\n"
            "{\"op\":\"tone\",\"hz\":440,\"ms\":250}\n"
            "{\"op\":\"pause\",\"ms\":200}\n"
            "{\"op\":\"window\",\"name\":\"start\",\"row\":38,\"col\":69}\n"
            "{\"op\":\"event\",\"window\":\"start\",\"kind\":\"button\",\"label\":\"READY\"}\n"
            "{\"op\":\"run\",\"name\":\"ZUMEX2\",\"found\":false}\n"
            "{\"op\":\"record\",\"lines\":[\"SERIES CIRCUITS ONE    \",\"ELAPSED TIME = "
            "00:01:02\",\"87.5\",\"printout\"]}\n");
}

TEST(Trace, NegativeNumbersAndEmptyTextsAreWrittenPlainly) {
  std::ostringstream out;
  Trace trace(&out);
  trace.cells(-1, -3, 0, "");
  trace.event("yes or no", "none", "");
  trace.run("x", true);
  trace.record({});
  EXPECT_EQ(out.str(),
            "{\"op\":\"cells\",\"row\":-1,\"col\":-3,\"colour\":0,\"text\":\"\"}\n"
            "{\"op\":\"event\",\"window\":\"yes or no\",\"kind\":\"none\",\"label\":\"\"}\n"
            "{\"op\":\"run\",\"name\":\"x\",\"found\":true}\n"
            "{\"op\":\"record\",\"lines\":[]}\n");
}

TEST(Trace, WithoutAStreamNothingIsRecorded) {
  // A default Trace has a null writer, which is what enabled() tests.
  Trace trace;
  EXPECT_FALSE(trace.enabled());
  trace.cells(0, 0, 0, "x");  // must not crash
  trace.record({"a"});
}

TEST(JsonString, EscapesQuotesBackslashesAndControls) {
  struct Case {
    std::string pc;
    std::string json;
  };
  // "\xE6" ends its literal before the "A" because a hex escape takes in every hex digit that
  // follows: "\xE6A" would be one escape.
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"say \"on-screen\"", "\"say \\\"on-screen\\\"\""},
      {"SYSTEM\\BLACKBOX\\", "\"SYSTEM\\\\BLACKBOX\\\\\""},
      {"a\r\nb\tc", "\"a\\r\\nb\\tc\""},
      {std::string("x\0y", 3), "\"x\\u0000y\""},
      {"\x01\x7F", "\"\u263A\u2302\""},  // the other low codes are the font's symbols
      {"4.7 k\xEA \xE6"
       "A \xEC \xE9",
       "\"4.7 k\u03A9 \u00B5A \u221E \u0398\""},
  };
  for (const Case& c : cases) EXPECT_EQ(json_string(c.pc), c.json) << c.pc;
}

}  // namespace
}  // namespace platform
