#include "platform/screen/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "assets/assets.h"

namespace platform {
namespace {

bool glyph_is_blank(const Font& font, std::uint8_t code) {
  for (int y = 0; y < font.height(); ++y) {
    for (int x = 0; x < font.advance(code); ++x) {
      if (font.pixel(code, x, y)) return false;
    }
  }
  return true;
}

TEST(StandardFont, HasEveryCodeInAnEightByEightCell) {
  const Font& font = standard_font();
  EXPECT_EQ(font.height(), 8);
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(font.has_glyph(static_cast<std::uint8_t>(code)));
    EXPECT_EQ(font.advance(static_cast<std::uint8_t>(code)), 8);
  }
}

TEST(StandardFont, OnlyNulBlankAndNoBreakSpaceAreBlank) {
  const Font& font = standard_font();
  for (int code = 0; code < 256; ++code) {
    const bool blank_by_design = code == 0x00 || code == 0x20 || code == 0xFF;
    EXPECT_EQ(glyph_is_blank(font, static_cast<std::uint8_t>(code)), blank_by_design) << code;
  }
}

TEST(StandardFont, TheSignsOfTheExercisesDifferFromEachOther) {
  // ohm EAh, micro E6h, infinity ECh, capital theta E9h must each read as their own sign.
  const Font& font = standard_font();
  const std::uint8_t signs[] = {0xEA, 0xE6, 0xEC, 0xE9, 'O', 'u'};
  auto bitmap = [&](std::uint8_t code) {
    std::string bits;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) bits += font.pixel(code, x, y) ? '#' : '.';
    }
    return bits;
  };
  for (const std::uint8_t a : signs) {
    for (const std::uint8_t b : signs) {
      if (a != b) {
        EXPECT_NE(bitmap(a), bitmap(b)) << int(a) << " and " << int(b);
      }
    }
  }
}

TEST(StandardFont, BoxDrawingLinesMeetTheirNeighbours) {
  // A horizontal line must run to both cell edges, a vertical one to top and bottom, so that
  // frames drawn from these characters close.
  const Font& font = standard_font();
  auto row_full = [&](std::uint8_t code, int y) {
    for (int x = 0; x < 8; ++x) {
      if (!font.pixel(code, x, y)) return false;
    }
    return true;
  };
  auto column_full = [&](std::uint8_t code, int x) {
    for (int y = 0; y < 8; ++y) {
      if (!font.pixel(code, x, y)) return false;
    }
    return true;
  };
  EXPECT_TRUE(row_full(0xC4, 3));     // single horizontal
  EXPECT_TRUE(column_full(0xB3, 3));  // single vertical
  EXPECT_TRUE(row_full(0xCD, 2) && row_full(0xCD, 4));     // double horizontal
  EXPECT_TRUE(column_full(0xBA, 2) && column_full(0xBA, 4));  // double vertical
  EXPECT_TRUE(font.pixel(0xC9, 7, 2) && font.pixel(0xC9, 2, 7));  // double top-left corner
  EXPECT_TRUE(font.pixel(0xDA, 7, 3) && font.pixel(0xDA, 3, 7));  // single top-left corner
}

TEST(StandardFont, OutsideTheCellNothingIsSet) {
  const Font& font = standard_font();
  EXPECT_FALSE(font.pixel(0xDB, 8, 0));
  EXPECT_FALSE(font.pixel(0xDB, 0, 8));
  EXPECT_FALSE(font.pixel(0xDB, -1, 0));
  EXPECT_TRUE(font.pixel(0xDB, 7, 7));
}

struct NamedFontCase {
  const char* name;
  int height;
};

class NamedFonts : public testing::TestWithParam<NamedFontCase> {};

TEST_P(NamedFonts, IsFoundWithTheHeightOfItsName) {
  const Font* font = find_font(GetParam().name);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->name(), GetParam().name);
  EXPECT_EQ(font->height(), GetParam().height);
  EXPECT_GT(font->ascent(), font->height() / 2);
  EXPECT_LT(font->ascent(), font->height());
}

TEST_P(NamedFonts, DrawsPrintableAsciiAndTheSignsOfTheExercises) {
  const Font* font = find_font(GetParam().name);
  ASSERT_NE(font, nullptr);
  for (int code = 32; code < 127; ++code) {
    EXPECT_TRUE(font->has_glyph(static_cast<std::uint8_t>(code))) << code;
    EXPECT_GT(font->advance(static_cast<std::uint8_t>(code)), 0) << code;
  }
  for (const std::uint8_t sign : {0xEA, 0xE6, 0xEC, 0xE9}) {
    EXPECT_TRUE(font->has_glyph(sign)) << int(sign);
    EXPECT_FALSE(glyph_is_blank(*font, sign)) << int(sign);
  }
  EXPECT_TRUE(glyph_is_blank(*font, ' '));
  EXPECT_FALSE(glyph_is_blank(*font, 'W'));
}

// The first and last rows of a glyph that hold ink, {-1, -1} if none.
std::pair<int, int> inked_rows(const Font& font, std::uint8_t code) {
  int first = -1, last = -1;
  for (int y = 0; y < font.height(); ++y) {
    for (int x = 0; x < font.advance(code); ++x) {
      if (!font.pixel(code, x, y)) continue;
      if (first < 0) first = y;
      last = y;
    }
  }
  return {first, last};
}

TEST_P(NamedFonts, CapitalsStartOneRowBelowTheLineBoxTop) {
  // So a text placed at y has its capitals from y + 1 on, as the screens' positions expect.
  const Font* font = find_font(GetParam().name);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(inked_rows(*font, 'H').first, 1);
}

// Whether glyph b set right after glyph a has a pixel among the eight neighbours of one of a's.
bool run_together(const Font& font, std::uint8_t a, std::uint8_t b) {
  const int width = font.advance(a);
  for (int y = 0; y < font.height(); ++y) {
    for (int x = 0; x < width; ++x) {
      if (!font.pixel(a, x, y)) continue;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (x + dx >= width && font.pixel(b, x + dx - width, y + dy)) return true;
        }
      }
    }
  }
  return false;
}

// The figures and the point of a number read one by one: no two of them touch side by side
// ("9.75000" in the drills' small face ran together).
TEST_P(NamedFonts, TheFiguresOfANumberDoNotRunTogether) {
  const Font* font = find_font(GetParam().name);
  ASSERT_NE(font, nullptr);
  const std::string_view signs = "0123456789.";
  std::string touching;
  for (char a : signs) {
    for (char b : signs) {
      if (run_together(*font, static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b))) {
        touching += std::string{a, b, ' '};
      }
    }
  }
  EXPECT_EQ(touching, "");
}

INSTANTIATE_TEST_SUITE_P(
    AllNamedFonts, NamedFonts,
    testing::Values(NamedFontCase{"Helv Normal 12", 12}, NamedFontCase{"Helv Normal 16", 16},
                    NamedFontCase{"Helv Normal 18", 18}, NamedFontCase{"Helv Normal 36", 36},
                    NamedFontCase{"Helv Narrow 12", 12}, NamedFontCase{"Helv Narrow 18", 18},
                    NamedFontCase{"Helv Narrow 24", 24}, NamedFontCase{"Helv Bold 12", 12},
                    NamedFontCase{"Helv Bold 16", 16}, NamedFontCase{"Tms Rmn Norm 8", 8},
                    NamedFontCase{"Tms Rmn Norm 16", 16}, NamedFontCase{"Old English 36", 36},
                    NamedFontCase{"Parthenon 24", 24}));

TEST(NamedFont, IsProportional) {
  const Font* font = find_font("Helv Normal 16");
  ASSERT_NE(font, nullptr);
  EXPECT_GT(font->advance('W'), font->advance('i'));
}

TEST(NamedFont, LargeCapitalsRunFromTheRowBelowThePositionToTheBaseline) {
  const Font* font = find_font("Helv Normal 36");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(inked_rows(*font, 'H'), std::make_pair(1, font->ascent() - 1));
  EXPECT_EQ(inked_rows(*font, 'E'), std::make_pair(1, font->ascent() - 1));
}

TEST(NamedFont, TextWidthIsTheSumOfTheAdvances) {
  const Font* font = find_font("Helv Bold 16");
  ASSERT_NE(font, nullptr);
  const std::string text = "R1 = 47 \xEA";
  int sum = 0;
  for (const char c : text) sum += font->advance(static_cast<std::uint8_t>(c));
  EXPECT_EQ(font->text_width(text), sum);
  EXPECT_EQ(font->text_width(""), 0);
  EXPECT_EQ(standard_font().text_width("READY"), 40);
}

TEST(NamedFont, ACodeItLacksIsDrawnAsAQuestionMark) {
  const Font* font = find_font("Helv Normal 16");
  ASSERT_NE(font, nullptr);
  ASSERT_FALSE(font->has_glyph(0x01));  // the named fonts carry no pictures of codes 1..31
  EXPECT_EQ(font->advance(0x01), font->advance('?'));
  for (int y = 0; y < font->height(); ++y) {
    for (int x = 0; x < font->advance('?'); ++x) {
      EXPECT_EQ(font->pixel(0x01, x, y), font->pixel('?', x, y));
    }
  }
}

// "Tms Rmn Norm 8" has letters drawn by hand: its capitals are 5 pixels high, too few for the
// source face's outlines, which rendered A and M as scribbles. The drawn letters keep the
// rendered metrics, so its texts stay where they are placed.
TEST(SmallSerifFont, LettersAndDigitsStandOnTheBaselineUnderTheLineBoxTop) {
  const Font* font = find_font("Tms Rmn Norm 8");
  ASSERT_NE(font, nullptr);
  ASSERT_EQ(font->ascent(), 6);
  const int baseline_row = font->ascent() - 1;
  for (const char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
    EXPECT_EQ(inked_rows(*font, c), std::make_pair(1, baseline_row)) << c;
  }
  const std::string descenders = "gjpqy";
  for (char c = 'a'; c <= 'z'; ++c) {
    const auto [top, bottom] = inked_rows(*font, c);
    EXPECT_GE(top, 0) << c;
    if (descenders.find(c) == std::string::npos) {
      EXPECT_EQ(bottom, baseline_row) << c;
    } else {
      EXPECT_GT(bottom, baseline_row) << c;
    }
  }
}

// Letters and digits whose shape is its own mirror image must be drawn so, column for column
// across their ink: a scribbled A or M is not.
TEST(SmallSerifFont, SymmetricLettersAreTheirOwnMirrorImage) {
  const Font* font = find_font("Tms Rmn Norm 8");
  ASSERT_NE(font, nullptr);
  for (const char c : std::string("AHIMOTUVWXYovwx08\xEA\xE9")) {
    const auto code = static_cast<std::uint8_t>(c);
    int left = font->advance(code), right = -1;
    for (int y = 0; y < font->height(); ++y) {
      for (int x = 0; x < font->advance(code); ++x) {
        if (!font->pixel(code, x, y)) continue;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    ASSERT_LE(left, right) << c << " is blank";
    for (int y = 0; y < font->height(); ++y) {
      for (int x = left; x <= right; ++x) {
        EXPECT_EQ(font->pixel(code, x, y), font->pixel(code, left + right - x, y))
            << c << " at " << x << ", " << y;
      }
    }
  }
}

TEST(FindFont, NamesMustMatchExactly) {
  EXPECT_EQ(find_font("Helv Normal 14"), nullptr);
  EXPECT_EQ(find_font("helv normal 16"), nullptr);
  EXPECT_EQ(find_font("Helv Normal 16 "), nullptr);
  EXPECT_EQ(find_font(""), nullptr);
}

TEST(FindFont, TheStandardFontIsAmongTheFonts) {
  EXPECT_EQ(find_font(assets::standard_font_name), &standard_font());
}

}  // namespace
}  // namespace platform
