// The service layer apart from runs: clearing a window, event records, finding buttons and
// the number display.
#include "platform/windows/window_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "convert/number_to_text.h"
#include "platform/windows/window_test_fixture.h"

namespace platform {
namespace {

using ::testing::HasSubstr;
using namespace test_support;

// The converted field binds two variables, so the text and its number must both be cleared; the
// number field's variable goes to zero too, although the student cannot edit it.
TEST(WindowService, ClearWindowEmptiesEveryBoundVariable) {
  values::Text text{10, "12"};
  double number = 12;
  double shown = 3;
  std::int16_t whole = 4;
  Window window{"w", 3, 10,
                {converted_field("t", text, number, 0, 0, 9), number_field("n", shown, 0, 1, 0, 9),
                 integer_field("i", whole, 2, 0, 4)}};
  WindowService::clear_window(window);
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(number, 0.0);
  EXPECT_EQ(shown, 0.0);
  EXPECT_EQ(whole, 0);
}

// Buttons must agree in window name and object index. The reset marker equals a key event because
// both are stored as the same kind.
TEST(EventRecord, EqualityRules) {
  const EventRecord ready = EventRecord::button("start", 2);
  EXPECT_EQ(EventRecord::none(), EventRecord::none());
  EXPECT_EQ(ready, EventRecord::button("start", 2));
  EXPECT_NE(ready, EventRecord::button("start", 3));
  EXPECT_NE(ready, EventRecord::button("last", 2));
  EXPECT_EQ(EventRecord::reset_marker(), EventRecord::key());
  EXPECT_EQ(EventRecord::reset_marker(), EventRecord::reset_marker());
  EXPECT_NE(EventRecord::reset_marker(), EventRecord::none());
  EXPECT_NE(ready, EventRecord::reset_marker());
  EXPECT_NE(ready, EventRecord::none());
}

// The stored labels carry leading blanks and capitals, and the picture has no label, so its name
// has to match instead.
TEST(FindButton, ByTrimmedLabelOrPictureName) {
  WindowObject picture;
  picture.kind = ObjectKind::PictureButton;
  picture.name = "Calculator pic";
  Window window{"yes or no", 3, 36,
                {text_button("CALCULATOR", "CALCULATOR", 0, 0, 2, 12),
                 text_button("CONTINUE", " CONTINUE", 0, 12, 2, 12),
                 text_button("QUIT", "   QUIT", 0, 24, 2, 12), picture}};
  EXPECT_EQ(WindowService::find_button(window, "continue"), 1);
  EXPECT_EQ(WindowService::find_button(window, "Quit"), 2);
  EXPECT_EQ(WindowService::find_button(window, "calculator pic"), 3);
  // Only blanks are trimmed, so the extra sign makes the lengths differ, 9 against 8.
  EXPECT_EQ(WindowService::find_button(window, "CONTINUE!"), -1);
}

// The number display, placed at cells and at pixel points.
class NumberDisplay : public ::testing::Test {
 protected:
  NumberDisplay() : screen(backend, trace), service(screen) {}
  std::string grid(int row, int col, int count) const { return cells_of(screen, row, col, count); }
  // The order of these members matters: the screen is built from the backend and the trace, and
  // the service from the screen, so each must be declared after what it uses.
  ScriptedBackend backend;
  std::ostringstream trace_text;
  Trace trace{&trace_text};
  Screen screen;
  WindowService service;
};

TEST_F(NumberDisplay, AtACellFromTheLeftOrEndingThere) {
  using convert::format_word;
  // Three decimals give the six characters 29.240 in columns 10 to 15; the seventh cell read below
  // stays blank.
  service.show_number(29.24, format_word(3, 0), 4, 10);
  service.show_number(29.24, format_word(0, convert::flag::natural | convert::flag::right_align), 6, 28);
  // Right-aligned, the column is where the last character goes: -7 takes columns 1 and 2.
  service.show_whole(-7, format_word(0, convert::flag::right_align), 8, 2);
  EXPECT_EQ(grid(4, 10, 7), "29.240 ");
  EXPECT_EQ(grid(6, 22, 8), "  29.24 ");  // the 4 ends in column 28
  EXPECT_EQ(grid(8, 0, 4), " -7 ");
}

// Five characters ending in column 1 would start in column -3, so 1, 2 and 3 fall off the left
// edge and 45 stays in columns 0 and 1.
TEST_F(NumberDisplay, RightAlignedAtTheLeftEdgeLosesTheLeadingCharacters) {
  service.show_whole(12345, convert::format_word(0, convert::flag::right_align), 3, 1);
  EXPECT_EQ(grid(3, 0, 3), "45 ");
}

TEST_F(NumberDisplay, RightAlignedInPixelsEndsAtThePoint) {
  using convert::flag::pixel;
  using convert::flag::right_align;
  service.show_whole(123, convert::format_word(0, pixel | right_align), 100, 200);
  int width = screen.font().text_width("123");
  // The given point is itself the last pixel column of the text, hence the + 1: a width of 24,
  // say, would start at 177 and fill 177 to 200.
  EXPECT_THAT(trace_text.str(), HasSubstr("\"x\":" + std::to_string(200 - width + 1) + ",\"y\":100"));
}

}  // namespace
}  // namespace platform
