/*
 * Checks the key table in three ways: its layout, its names, and the events its keys produce. The
 * layout and name tests read the table or the window built from it. The keyboard tests instead
 * queue an input, run the window and turn the resulting event back into a label, so they cover the
 * whole path from a typed character to a key.
 */
#include "calculator/keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "frame/test_program.h"

namespace calculator {
namespace {

// The keys as the face shows them, row by row, left to right.
std::string grid_reading() {
  // The map orders by row and then column, while the table runs mostly down the columns. Two keys
  // at one place would leave a single entry, and the reading would lack a label.
  std::map<std::pair<int, int>, std::string_view> by_place;
  for (const CalcButton& key : calc_buttons) by_place[{key.row, key.col}] = key.label;
  std::string reading;
  int row = -1;
  for (const auto& [place, label] : by_place) {
    // The row starts at -1, so no slash comes before the first row.
    if (row >= 0 && place.first != row) reading += " /";
    row = place.first;
    const std::size_t first = label.find_first_not_of(' ');
    reading += (reading.empty() ? "" : " ") + std::string(label.substr(first));
  }
  return reading;
}

TEST(CalcButtons, ThirtyOneKeysInTheirGrid) {
  EXPECT_EQ(grid_reading(),
            "7 8 9 * CLR ATN e^X ln / 4 5 6 / CE TAN SQR STO / 1 2 3 - +/- COS X^2 RCL / "
            "0 . + = SIN 1/X OFF");
  const platform::Window window = calc_buttons_window();
  ASSERT_EQ(window.objects.size(), 31u);
  EXPECT_EQ(window.name, "CALC BUTTONS");
  // These two entries pin both the stored blanks and the table order that event indexes depend on.
  EXPECT_EQ(window.objects[9].label, " 0");
  EXPECT_EQ(window.objects[29].label, " =");
}

// In the frame the keys cover text rows 8 to 15 and columns 1 to 33, and none overlaps another.
TEST(CalcButtons, CoverRowsEightToFifteenWithoutOverlapping) {
  // One cell for each frame row 0 to 17 and column 0 to 35, holding the index of the key on it, or
  // -1 while free.
  std::vector<std::vector<int>> owner(18, std::vector<int>(36, -1));
  int top = 99, bottom = 0, left = 99, right = 0;
  for (std::size_t i = 0; i < calc_buttons.size(); ++i) {
    const CalcButton& key = calc_buttons[i];
    const int row1 = key_set_origin.row + key.row, col1 = key_set_origin.col + key.col;
    // Both ends are inclusive, hence the -1. "OFF" at row 8, column 28, sized 5 by 2, covers frame
    // rows 14 to 15 and columns 29 to 33.
    const int row2 = row1 + key.height - 1, col2 = col1 + key.width - 1;
    top = std::min(top, row1), bottom = std::max(bottom, row2);
    left = std::min(left, col1), right = std::max(right, col2);
    for (int r = row1; r <= row2; ++r) {
      for (int c = col1; c <= col2; ++c) {
        EXPECT_EQ(owner[r][c], -1) << key.label << " overlaps at " << r << "," << c;
        owner[r][c] = static_cast<int>(i);
      }
    }
  }
  EXPECT_EQ(top, 8);
  EXPECT_EQ(bottom, 15);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 33);
}

// A screen reader says a sign in words only where its punctuation level allows ("-" and "." are
// said as nothing at the usual level): every key has a name with a letter or digit, and no two
// keys sound alike.
TEST(CalcButtons, EveryKeyIsCalledByWordsAScreenReaderSays) {
  std::map<std::string, std::string> named;  // the name a reader gets, by trimmed label
  for (const platform::WindowObject& key : calc_buttons_window().objects) {
    const std::string label = key.label.substr(key.label.find_first_not_of(' '));
    const std::string name = key.spoken.empty() ? label : key.spoken;
    EXPECT_TRUE(std::any_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c); }))
        << label;
    // Compared before its own name is stored, so a key is not checked against itself.
    for (const auto& [other, other_name] : named) EXPECT_NE(name, other_name) << label << " and " << other;
    named[label] = name;
  }
  const std::map<std::string, std::string> some{
      {"*", "times"}, {"/", "divided by"}, {"-", "minus"}, {".", "point"}, {"=", "equals"},
      {"+/-", "change sign"}, {"SQR", "square root"}, {"1/X", "one over X"}, {"7", "7"}, {"OFF", "OFF"}};
  // A label missing from the map yields an empty name here, which fails the comparison.
  for (const auto& [label, name] : some) EXPECT_EQ(named[label], name) << label;
}

TEST(CalcButtons, ScriptsReachEveryKeyByItsTrimmedLabel) {
  // "x^2" is stored as "X^2", so finding it needs a lookup that ignores case.
  for (std::string_view label : {"0", "=", "+/-", "e^X", "x^2", "ln", "OFF"}) {
    EXPECT_NE(key_of(key_event(label)), nullptr) << label;
  }
  EXPECT_EQ(key_of(key_event("MR")), nullptr);
  EXPECT_EQ(key_of(platform::EventRecord::none()), nullptr);
  // Index 0 would be a valid key, so only the window's name rules this event out.
  EXPECT_EQ(key_of(platform::EventRecord::button("yes or no", 0)), nullptr);
}

class KeyboardOnTheKeys : public ::testing::Test, protected frame::test_support::TestProgram {
 protected:
  // Runs the window for one input and gives the pressed key's label as stored, blanks included, or
  // "none" when the event stands for no key.
  std::string pressed(platform::InputEvent input) {
    queue({std::move(input)});
    const platform::EventRecord event = m_windows.run_window(m_keys, 26, 5);
    const CalcButton* key = key_of(event);
    return key == nullptr ? "none" : std::string(key->label);
  }
  static platform::InputEvent typed(char c) {
    platform::InputEvent input;
    input.character = static_cast<std::uint8_t>(c);
    return input;
  }
  static platform::InputEvent key(platform::Key k) {
    platform::InputEvent input;
    input.key = k;
    return input;
  }
  platform::Window m_keys = calc_buttons_window();
};

TEST_F(KeyboardOnTheKeys, DigitsPointAndOperatorsPressTheirKeysAndEnterIsEquals) {
  // The std::string leaves out the literal's closing NUL, which a loop over the literal itself
  // would also type.
  for (char c : std::string("0123456789.+-*/")) {
    const std::string label = pressed(typed(c));
    EXPECT_EQ(label.substr(label.find_first_not_of(' ')), std::string(1, c));
  }
  EXPECT_EQ(pressed(typed('=')), " =");
  // Enter arrives as a key and not as a character; it matches the "\r" in the keyboard text of "
  // =".
  EXPECT_EQ(pressed(key(platform::Key::Enter)), " =");
  EXPECT_EQ(pressed(key(platform::Key::Esc)), "none");
  // The space bar presses the focused key, the first one: "7".
  EXPECT_EQ(pressed(key(platform::Key::Space)), "7");
}

}  // namespace
}  // namespace calculator
