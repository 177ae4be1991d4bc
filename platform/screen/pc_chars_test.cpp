#include "platform/screen/pc_chars.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(PcChars, EveryCodeSurvivesTheWayToUtf8AndBack) {
  for (int code = 0; code < 256; ++code) {
    const std::string pc(1, static_cast<char>(code));
    EXPECT_EQ(utf8_to_pc(pc_to_utf8(pc)), pc) << "code " << code;
  }
}

TEST(PcChars, TheSignsOfTheExercisesHaveTheirPcCodes) {
  struct Case {
    const char* utf8;
    std::uint8_t code;
  };
  const Case cases[] = {
      {"\u03A9", 0xEA},  // capital omega, the ohm sign of the PC set
      {"\u2126", 0xEA},  // the ohm sign typed as such
      {"\u00B5", 0xE6},  // micro
      {"\u03BC", 0xE6},  // Greek small mu
      {"\u221E", 0xEC},  // infinity
      {"\u0398", 0xE9},  // capital theta
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8_to_pc(c.utf8), std::string(1, static_cast<char>(c.code))) << c.utf8;
  }
  EXPECT_EQ(pc_to_utf8("\xEA\xE6\xEC\xE9"), "\u03A9\u00B5\u221E\u0398");
}

TEST(PcChars, TableGivesTheSymbolsOfTheFont) {
  EXPECT_EQ(pc_to_unicode(0x00), U'\0');
  EXPECT_EQ(pc_to_unicode(0x01), U'\u263A');
  EXPECT_EQ(pc_to_unicode(0x0D), U'\u266A');
  EXPECT_EQ(pc_to_unicode('A'), U'A');
  EXPECT_EQ(pc_to_unicode(0x7F), U'\u2302');
  EXPECT_EQ(pc_to_unicode(0xB3), U'\u2502');
  EXPECT_EQ(pc_to_unicode(0xFF), U'\u00A0');
}

TEST(PcChars, LineEndsAndTabStayControlsInUtf8) {
  EXPECT_EQ(pc_to_utf8("a\r\n\tb\x01"), "a\r\n\tb\u263A");
  EXPECT_EQ(utf8_to_pc("a\r\n\tb"), "a\r\n\tb");
}

TEST(PcChars, UnknownCharactersBecomeQuestionMarks) {
  EXPECT_EQ(utf8_to_pc("5 \u20AC"), "5 ?");    // euro sign
  EXPECT_EQ(utf8_to_pc("\U0001F600x"), "?x");  // a four-byte character
}

TEST(PcChars, InvalidUtf8BytesAreTakenAsLatin1) {
  EXPECT_EQ(utf8_to_pc("caf\xE9"), "caf\x82");         // a lone é byte at the end
  EXPECT_EQ(utf8_to_pc("\xB5V"), "\xE6V");             // a lone Latin-1 micro sign
  EXPECT_EQ(utf8_to_pc("\xE4("), "\x84(");             // lead byte without its follower: ä
  EXPECT_EQ(utf8_to_pc("\xC0\xAF"), "??");             // an overlong slash is not a slash
  EXPECT_EQ(utf8_to_pc("\xED\xA0\x80"), "\xA1\xFF?");  // a surrogate half: í, no-break space, ?
}

}  // namespace
}  // namespace platform
