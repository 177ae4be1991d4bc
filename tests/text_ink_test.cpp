// The text clearance check on small drawings made with the screen layer itself: what counts as
// a text's own ink, what touches it, and what is left alone.
#include "tests/text_ink.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/screen/screen.h"

namespace e2e {
namespace {

class StillBackend final : public platform::Backend {
 public:
  bool screen_present() const override { return true; }
  void present(const platform::Framebuffer&) override {}
  platform::InputEvent wait_input(const platform::WaitContext& context) override {
    throw platform::ScriptEnded(std::string(context.window_name));
  }
  void tone(int, int) override {}
  void pause(int) override {}
  platform::TimeOfDay time_of_day() override { return {10, 0, 0}; }
  std::uint32_t ticks() override { return 0; }
};

// A screen whose texts are read back from its trace, looked at screen by screen.
class Drawing {
 public:
  Drawing() : m_screen(m_backend, m_trace) { m_screen.setup_screen(0, 0, 0); }
  platform::Screen& screen() { return m_screen; }

  std::string look() {
    std::vector<WrittenText> texts;
    std::istringstream lines(m_trace_text.str());
    for (std::string line; std::getline(lines, line);) {
      if (auto text = written_text(line)) texts.push_back(std::move(*text));
    }
    std::string found;
    for (const std::string& touch : m_clearance.check(m_screen.framebuffer(), texts)) found += touch + "\n";
    return found;
  }

 private:
  StillBackend m_backend;
  std::ostringstream m_trace_text;
  platform::Trace m_trace{&m_trace_text};
  platform::Screen m_screen;
  TextClearance m_clearance;
};

// "AB" in cells 5,10: its glyphs fill pixel rows 40 to 46 and columns 80 to 94.
void write_ab(platform::Screen& screen) {
  screen.set_colour(1);
  screen.write_cell_text({5, 10}, "AB");
}

TEST(TextClearance, InkBesideATextTouchesItAndInkOnePixelFurtherDoesNot) {
  struct Case {
    const char* what;
    platform::PixelPoint from, to;
    bool touches;
  };
  const Case cases[] = {
      {"a rule under the glyphs", {70, 47}, {110, 47}, true},
      {"a rule a blank line lower", {70, 48}, {110, 48}, false},
      {"a wire at the right", {95, 30}, {95, 60}, true},
      {"a wire a blank column further", {96, 30}, {96, 60}, false},
      {"a wire across the text", {85, 30}, {85, 60}, true},
  };
  for (const Case& c : cases) {
    Drawing drawing;
    write_ab(drawing.screen());
    drawing.screen().set_colour(0);
    drawing.screen().line(c.from, c.to, platform::LineStyle::Solid);
    const std::string found = drawing.look();
    if (c.touches) {
      EXPECT_NE(found.find("\"AB\" (cells 5,10, colour 1) touches ink of colour 0"), std::string::npos) << c.what;
    } else {
      EXPECT_EQ(found, "") << c.what;
    }
  }
}

TEST(TextClearance, TwoTextsThatTouchAreNamedBoth) {
  Drawing drawing;
  write_ab(drawing.screen());
  drawing.screen().set_colour(4);
  drawing.screen().select_font("Helv Normal 12");
  drawing.screen().write_text({94, 36}, "9");
  const std::string found = drawing.look();
  EXPECT_NE(found.find("touches text \"AB\" (cells 5,10, colour 1)"), std::string::npos) << found;
}

TEST(TextClearance, TextsSpacedByTheCellFontDoNotTouch) {
  Drawing drawing;
  write_ab(drawing.screen());
  drawing.screen().set_colour(4);
  drawing.screen().write_cell_text({5, 12}, "CD");
  drawing.screen().write_cell_text({6, 10}, "EF");
  EXPECT_EQ(drawing.look(), "");
}

// A text cleared and written anew, or written over with itself, is looked at once: what went
// before is gone.
TEST(TextClearance, TextsWrittenOverOrClearedAreGone) {
  Drawing drawing;
  write_ab(drawing.screen());
  drawing.screen().clear_cells({5, 10, 5, 11});
  drawing.screen().set_colour(2);
  drawing.screen().write_cell_text({5, 10}, "AC");
  write_ab(drawing.screen());
  drawing.screen().clear_cells({5, 10, 5, 11});
  drawing.screen().write_cell_text({5, 10}, "AB");
  EXPECT_EQ(drawing.look(), "");
}

// A large title's second copy lies a pixel or two off the first: the pair is one text.
TEST(TextClearance, ATitleAndItsCopyAreOneText) {
  Drawing drawing;
  drawing.screen().select_font("Helv Normal 36");
  drawing.screen().set_colour(3);
  drawing.screen().write_text({71, 29}, "SERIES");
  drawing.screen().set_colour(4);
  drawing.screen().write_text({69, 27}, "SERIES");
  EXPECT_EQ(drawing.look(), "");
}

// A button's label on its face: the face's edge against the background is no ink, its border
// is.
TEST(TextClearance, ALabelMayReachItsFaceButNotItsBorder) {
  Drawing drawing;
  drawing.screen().fill_rect({80, 40, 95, 46}, 14);
  write_ab(drawing.screen());
  EXPECT_EQ(drawing.look(), "");
  drawing.screen().set_colour(4);
  drawing.screen().frame({79, 39, 95, 47});
  EXPECT_NE(drawing.look().find("touches ink of colour 4"), std::string::npos);
}

// The cursor under the last character of a full blank is an underline one cell wide: it marks
// that character. A rule along the same line is other ink.
TEST(TextClearance, TheBlanksCursorIsTheCharactersOwn) {
  Drawing drawing;
  write_ab(drawing.screen());
  drawing.screen().set_colour(12);
  drawing.screen().line({88, 47}, {95, 47}, platform::LineStyle::Solid);
  EXPECT_EQ(drawing.look(), "");
  drawing.screen().line({80, 47}, {95, 47}, platform::LineStyle::Solid);
  EXPECT_NE(drawing.look().find("touches ink of colour 12"), std::string::npos);
}

// Frames written with box-drawing characters are frames, not text.
TEST(TextClearance, BoxDrawingCharactersAreFrames) {
  Drawing drawing;
  drawing.screen().set_colour(0);
  drawing.screen().write_cell_text({4, 10}, "\xDC\xDC");  // lower half blocks, down to row 39
  drawing.screen().write_cell_text({5, 10}, "AB");
  const std::string found = drawing.look();
  EXPECT_NE(found.find("\"AB\" (cells 5,10, colour 0) touches ink of colour 0"), std::string::npos) << found;
}

// A pop-up opened over a card hides part of a text that was whole before: the text is left
// alone while it is covered. Drawn covered from the start, it is a finding.
TEST(TextClearance, APopupOpenedLaterMayCoverPartOfAText) {
  const auto popup = [](platform::Screen& screen) {
    screen.clear_rect({91, 32, 140, 60});
    screen.set_colour(0);
    screen.frame({91, 32, 140, 60});
  };
  Drawing later;
  write_ab(later.screen());
  EXPECT_EQ(later.look(), "");
  popup(later.screen());
  EXPECT_EQ(later.look(), "");

  Drawing at_once;
  write_ab(at_once.screen());
  popup(at_once.screen());
  const std::string found = at_once.look();
  EXPECT_NE(found.find("touches ink of colour 0"), std::string::npos) << found;
}

}  // namespace
}  // namespace e2e
