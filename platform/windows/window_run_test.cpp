// Window runs as the student works in them: editing fields, moving the focus by keys and
// clicks, selecting buttons, and what the run paints and traces.
#include "platform/windows/window_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/windows/window_test_fixture.h"

namespace platform {
namespace {

using ::testing::HasSubstr;
using namespace test_support;

class WindowRunTest : public ::testing::Test {
 protected:
  WindowRunTest() : screen(backend, trace), service(screen) {
    service.install_button_style(0, 14, 4, 0, 12);
    card.name = "get answers";
    card.rows = 7;
    card.cols = 9;
    card.objects = {converted_field("text a", first, first_number, 0, 0, 9),
                    converted_field("text b", second, second_number, 2, 0, 9),
                    text_button("READY", " READY", 4, 0, 2, 9)};
  }

  void queue(std::initializer_list<std::vector<InputEvent>> groups) {
    for (const auto& group : groups) {
      backend.inputs.insert(backend.inputs.end(), group.begin(), group.end());
    }
  }

  EventRecord run() { return service.run_window(card, card_row, card_col); }

  std::string grid_row(int row, int col, int count) const { return cells_of(screen, row, col, count); }

  ScriptedBackend backend;
  std::ostringstream trace_text;
  Trace trace{&trace_text};
  Screen screen;
  WindowService service;
  values::Text first{10};
  values::Text second{10};
  double first_number = 0;
  double second_number = 0;
  Window card;
};

TEST_F(WindowRunTest, LeavingABlankRunsItsConversion) {
  queue({typed("1,200"), {key(Key::Tab)}, typed("3.5"), {key(Key::Esc)}});
  EXPECT_EQ(run(), EventRecord::none());
  EXPECT_EQ(first.str(), "1,200");
  EXPECT_EQ(first_number, 1200.0);
  // ESC ends the edit too, so the second blank counts when the card is run again elsewhere.
  EXPECT_EQ(second_number, 3.5);
  EXPECT_EQ(grid_row(card_row, card_col, 9), "1,200    ");
  EXPECT_EQ(grid_row(card_row + 2, card_col, 9), "3.5      ");
}

struct EditCase {
  const char* name;
  const char* before;
  std::vector<InputEvent> inputs;
  const char* after;
};

class FieldEditing : public WindowRunTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(FieldEditing, GivesTheExpectedText) {
  first = GetParam().before;
  backend.inputs.assign(GetParam().inputs.begin(), GetParam().inputs.end());
  backend.inputs.push_back(key(Key::Esc));
  run();
  EXPECT_EQ(first.str(), GetParam().after);
}

std::vector<InputEvent> then(std::vector<InputEvent> a, std::vector<InputEvent> b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FieldEditing,
    ::testing::Values(
        EditCase{"TypeOverFromTheStart", "12345", typed("9"), "92345"},
        EditCase{"TypingStopsAtTheWidth", "", typed("123456789012"), "123456789"},
        EditCase{"TypeOverOfTheLastCellOfAFullBlank", "123456789", then({key(Key::End), key(Key::Left)}, typed("0")), "123456780"},
        EditCase{"BackspaceDeletesLeft", "1234", {key(Key::End), key(Key::Backspace)}, "123"},
        EditCase{"BackspaceAtTheStartDoesNothing", "1234", {key(Key::Backspace)}, "1234"},
        EditCase{"DeleteAtTheCursor", "1234", {key(Key::Right), key(Key::Delete)}, "134"},
        EditCase{"DeleteAtTheEndDoesNothing", "1234", {key(Key::End), key(Key::Delete)}, "1234"},
        EditCase{"HomeThenType", "1234", then({key(Key::End), key(Key::Home)}, typed("7")), "7234"},
        EditCase{"RightStopsAtTheEnd", "12", then({key(Key::Right), key(Key::Right), key(Key::Right)}, typed("3")), "123"},
        EditCase{"SpaceTypesABlankInAField", "12", {key(Key::Space)}, " 2"},
        EditCase{"FunctionKeysDoNothing", "12", {key(Key::F5)}, "12"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowRunTest, TypingStopsAtTheTextsCapacity) {
  values::Text short_text{4};  // holds 3 characters, in a blank 9 wide
  card.objects[0].text = &short_text;
  queue({typed("12345"), {key(Key::Esc)}});
  run();
  EXPECT_EQ(short_text.str(), "123");
}

TEST_F(WindowRunTest, ClickOnAButtonEndsTheFieldsEditFirst) {
  queue({typed("42"), {click_cell(card_row + 4, card_col + 3)}});
  EXPECT_EQ(run(), EventRecord::button("get answers", 2));
  EXPECT_EQ(first_number, 42.0);
  EXPECT_THAT(trace_text.str(),
              HasSubstr(R"({"op":"window","name":"get answers","row":5,"col":54})"));
  EXPECT_THAT(trace_text.str(),
              HasSubstr(R"({"op":"event","window":"get answers","kind":"button","label":"READY"})"));
}

TEST_F(WindowRunTest, ClickInABlankPutsTheCursorAtTheCell) {
  second = "abcdef";
  // The third cell of the second blank, then a click beyond its text: the cursor goes to the end.
  queue({typed("7"), {click_cell(card_row + 2, card_col + 2)}, typed("X"),
         {click_cell(card_row + 2, card_col + 8)}, typed("Y"), {key(Key::Esc)}});
  run();
  EXPECT_EQ(first_number, 7.0);
  EXPECT_EQ(second.str(), "abXdefY");
}

TEST_F(WindowRunTest, EveryWaitTellsTheBlanksTheFocusedOneAndItsText) {
  values::Text name{10};
  std::int16_t count = 0;
  card.objects.push_back(text_field("name", name, 6, 0, 5));
  card.objects.push_back(integer_field("count", count, 6, 6, 3));
  // Type in the first blank, then Tab to the second, to READY and to the name blank.
  queue({typed("4"), {key(Key::Tab), key(Key::Tab), key(Key::Tab), key(Key::Esc)}});
  run();
  std::vector<std::pair<int, std::string>> focus;
  for (const auto& wait : backend.seen_fields) focus.emplace_back(wait.focus, wait.text);
  EXPECT_EQ(focus, (std::vector<std::pair<int, std::string>>{
                       {0, ""}, {0, "4"}, {1, ""}, {-1, ""}, {2, ""}}));
  const std::vector<FieldPlace> places = backend.seen_fields.front().places;
  ASSERT_EQ(places.size(), 4u);
  std::vector<std::pair<int, bool>> kinds;
  for (const FieldPlace& place : places) kinds.emplace_back(place.width, place.numeric);
  EXPECT_EQ(kinds, (std::vector<std::pair<int, bool>>{{9, true}, {9, true}, {5, false}, {3, true}}));
  // The page taps the middle of a place to reach its blank: here the integer blank's.
  const PixelRect& last = places[3].rect;
  EXPECT_LE(last.x1, (card_col + 6) * cell_size);
  EXPECT_GE(last.x2, (card_col + 9) * cell_size - 1);
  queue({{click((last.x1 + last.x2) / 2, (last.y1 + last.y2) / 2)}, typed("7"), {key(Key::Esc)}});
  run();
  EXPECT_EQ(count, 7);
}

TEST_F(WindowRunTest, ClickOutsideEveryObjectDoesNothing) {
  queue({{click(0, 0)}, typed("5"), {key(Key::Esc)}});
  run();
  EXPECT_EQ(first.str(), "5");
}

TEST_F(WindowRunTest, EnterMovesOnFromABlankAndSelectsTheFocusedButton) {
  queue({typed("5"), {key(Key::Enter)}, typed("7"), {key(Key::Enter), key(Key::Enter)}});
  EXPECT_EQ(run(), EventRecord::button("get answers", 2));
  EXPECT_EQ(first_number, 5.0);
  EXPECT_EQ(second_number, 7.0);
}

TEST_F(WindowRunTest, FocusWrapsAroundBothWays) {
  // BackTab from the first blank goes to READY; Space selects it.
  queue({{key(Key::BackTab), key(Key::Space)}});
  EXPECT_EQ(run(), EventRecord::button("get answers", 2));
  // Three steps forward come back to the first blank.
  queue({{key(Key::Tab), key(Key::Tab), key(Key::Tab)}, typed("9"), {key(Key::Esc)}});
  run();
  EXPECT_EQ(first.str(), "9");
}

// HELP stands right of READY but last in the list: the cursor keys go where they point, Tab
// and Shift+Tab through the list; a key that points at nothing leaves the focus where it is.
TEST_F(WindowRunTest, CursorKeysMoveOnTheScreenAndTabThroughTheList) {
  card.objects.push_back(text_button("HELP", " HELP", 4, 12, 2, 9));
  queue({{key(Key::Down), key(Key::Down), key(Key::Right), key(Key::Space)}});
  EXPECT_EQ(run(), EventRecord::button("get answers", 3));
  queue({{key(Key::Up), key(Key::Left), key(Key::Down), key(Key::Down), key(Key::Space)}});
  EXPECT_EQ(run(), EventRecord::button("get answers", 2));  // Left edits in the blank
  queue({{key(Key::BackTab), key(Key::Space)}});
  EXPECT_EQ(run(), EventRecord::button("get answers", 3));
  queue({{key(Key::BackTab), key(Key::Left), key(Key::Space)}});
  EXPECT_EQ(run(), EventRecord::button("get answers", 2));
}

TEST_F(WindowRunTest, TypedBlankOnAButtonSelectsItLikeTheSpaceKey) {
  // A window delivers the space bar as a typed blank.
  queue({{key(Key::BackTab)}, typed(" ")});
  EXPECT_EQ(run(), EventRecord::button("get answers", 2));
}

TEST_F(WindowRunTest, EnterInAWindowWithoutButtonsEndsWithAKey) {
  card.objects.pop_back();
  queue({typed("8"), {key(Key::Enter)}});
  EXPECT_EQ(run(), EventRecord::key());
  EXPECT_EQ(first_number, 8.0);
  EXPECT_THAT(trace_text.str(),
              HasSubstr(R"({"op":"event","window":"get answers","kind":"key","label":""})"));
}

TEST_F(WindowRunTest, ScriptSelectsAButtonByItsTrimmedLabelIgnoringCase) {
  queue({typed("3"), {select_button("  ready ", 4)}});
  EXPECT_EQ(run(), EventRecord::button("get answers", 2));
  EXPECT_EQ(first_number, 3.0);
}

TEST_F(WindowRunTest, ScriptNamingAnUnknownButtonIsAnErrorOnItsLine) {
  queue({{select_button("QUIT", 7)}});
  try {
    run();
    FAIL() << "expected a script error";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.line(), 7);
    EXPECT_STREQ(error.what(), "script line 7: the window \"get answers\" has no button \"QUIT\"");
  }
}

TEST_F(WindowRunTest, ClosingTheWindowIsReported) {
  InputEvent close;
  close.kind = InputKind::Close;
  queue({{close}});
  EXPECT_THROW(run(), CloseRequested);
}

TEST_F(WindowRunTest, FocusIsMarkedInTheFocusColoursWhileTheRunLasts) {
  const int frame_x = card_col * cell_size - 5;
  const int first_frame_y = card_row * cell_size - 2;
  const int second_frame_y = (card_row + 2) * cell_size - 2;
  const int cursor_y = card_row * cell_size + cell_size - 1;
  const int button_x = (card_col + 8) * cell_size + 3;  // inside READY, right of the label
  const int button_y = (card_row + 4) * cell_size + 3;
  queue({{key(Key::BackTab), key(Key::Esc)}});
  run();
  ASSERT_EQ(backend.seen.size(), 2u);
  const Framebuffer& on_blank = backend.seen[0];
  EXPECT_EQ(on_blank.at(frame_x, first_frame_y), 12);
  EXPECT_EQ(on_blank.at(card_col * cell_size, cursor_y), 12);
  EXPECT_EQ(on_blank.at(frame_x, second_frame_y), 0);
  EXPECT_EQ(on_blank.at(button_x, button_y), 14);
  const Framebuffer& on_button = backend.seen[1];
  EXPECT_EQ(on_button.at(frame_x, first_frame_y), 0);
  EXPECT_EQ(on_button.at(button_x, button_y), 12);
  // A run that ends in a blank leaves neither its focus frame nor its cursor behind.
  queue({{key(Key::Esc)}});
  run();
  EXPECT_EQ(screen.framebuffer().at(frame_x, first_frame_y), 0);
  EXPECT_EQ(screen.framebuffer().at(card_col * cell_size, cursor_y), 15);
}

TEST_F(WindowRunTest, ABlankWhoseFrameTheCardDrawsShowsTheFocusAndGetsTheFrameBack) {
  const PixelRect second_frame{card_col * cell_size - 5, (card_row + 2) * cell_size - 2,
                               (card_col + 9) * cell_size + 4, (card_row + 2) * cell_size + 9};
  card.objects[1].framed = false;
  screen.set_colour(1);
  screen.frame(second_frame);
  screen.set_colour(0);
  queue({{key(Key::Tab), key(Key::Tab), key(Key::Tab), key(Key::Esc)}});
  run();
  ASSERT_EQ(backend.seen.size(), 4u);
  EXPECT_EQ(backend.seen[0].at(second_frame.x1, second_frame.y1), 1);
  EXPECT_EQ(backend.seen[1].at(second_frame.x1, second_frame.y1), 12);
  EXPECT_EQ(backend.seen[1].at(second_frame.x2, second_frame.y2), 12);
  EXPECT_EQ(backend.seen[2].at(second_frame.x1, second_frame.y1), 1);
  EXPECT_EQ(backend.seen[2].at(second_frame.x2, second_frame.y2), 1);
}

TEST_F(WindowRunTest, AWindowThatKeepsItsFocusStartsAgainInTheSameBlank) {
  queue({{key(Key::Tab), key(Key::Esc)}, typed("5"), {key(Key::Esc)}});
  run();
  run();
  EXPECT_EQ(first.str(), "5");  // an ordinary window starts on its first blank

  card.keep_focus = true;
  queue({{key(Key::Tab), key(Key::Esc)}, typed("7"), {key(Key::Esc)}});
  run();
  run();
  EXPECT_EQ(first.str(), "5");
  EXPECT_EQ(second.str(), "7");
}

// A blank that ends the run when its edit ends with a changed text (the menu's name): Tab
// ends it on the next object, a Tab that changed nothing does not, a click on no object ends
// it in the blank, and the run that follows goes on typing where the cursor was.
TEST_F(WindowRunTest, ABlankThatEndsTheRunWhenItsEditChangedIt) {
  card.objects[0].ends_run_when_edited = true;
  card.keep_focus = true;
  queue({typed("Ann"), {key(Key::Tab)}});
  EXPECT_EQ(run(), EventRecord::key());
  EXPECT_EQ(card.field_end, Window::FieldEnd::Edited);
  EXPECT_EQ(card.last_focus, 1);
  queue({{key(Key::BackTab), key(Key::Tab), key(Key::Esc)}});
  EXPECT_EQ(run(), EventRecord::none());  // in and out again, nothing changed
  EXPECT_EQ(card.field_end, Window::FieldEnd::None);
  queue({{key(Key::BackTab)}, typed("ie"), {click(2, 2)}});
  EXPECT_EQ(run(), EventRecord::key());
  EXPECT_EQ(card.last_focus, 0);
  queue({typed("!"), {key(Key::Esc)}});
  run();
  EXPECT_EQ(first.str(), "ie!");
}

// A blank full to its width refuses the next character and ends the run saying so; the text
// stays as it was and the next run types on at its end.
TEST_F(WindowRunTest, ABlankThatEndsTheRunSaysWhenACharacterDoesNotFit) {
  card.objects[0].ends_run_when_edited = true;
  card.objects[0].cols = 4;
  card.keep_focus = true;
  queue({typed("abcde")});
  EXPECT_EQ(run(), EventRecord::key());
  EXPECT_EQ(card.field_end, Window::FieldEnd::Full);
  EXPECT_EQ(first.str(), "abcd");
  queue({{key(Key::Backspace)}, typed("x"), {key(Key::Esc)}});
  EXPECT_EQ(run(), EventRecord::none());
  EXPECT_EQ(first.str(), "abcx");
}

// A remembered text is replaced by the first character typed, unless a key that edits comes
// first.
TEST_F(WindowRunTest, TypingReplacesTheTextUnlessAnEditingKeyCameFirst) {
  card.objects[0].typing_replaces = true;
  first = "Old";
  queue({typed("Ne"), {key(Key::Esc)}});
  run();
  EXPECT_EQ(first.str(), "Ne");
  first = "Old";
  queue({{key(Key::End)}, typed("er"), {key(Key::Esc)}});
  run();
  EXPECT_EQ(first.str(), "Older");
}

// Enter pressed while the program pauses (the grading) must not answer the next window.
TEST_F(WindowRunTest, KeysPressedWhileNoWindowRanAreDropped) {
  Window last{"last", 3, 7, {text_button("READY", "READY", 0, 0, 2, 7)}};
  backend.pressed_during_pauses = {key(Key::Enter)};
  screen.pause(500);
  queue({{key(Key::Esc)}});
  EXPECT_EQ(service.run_window(last, 38, 69), EventRecord::none());
}

TEST_F(WindowRunTest, ButtonLabelStandsInTheTextGrid) {
  service.show_window(card, card_row, card_col);
  EXPECT_EQ(grid_row(card_row + 5, card_col, 9), "  READY  ");
}

// The label stands in the middle of a two-row button, clear of its border above and below.
TEST_F(WindowRunTest, ButtonLabelIsCentredInTheButton) {
  service.show_window(card, card_row, card_col);
  const int top = (card_row + 4) * cell_size;
  const int bottom = top + 2 * cell_size - 1;
  int first_ink = bottom;
  int last_ink = top;
  for (int y = top + 1; y < bottom; ++y) {
    for (int x = card_col * cell_size + 1; x < (card_col + 9) * cell_size - 1; ++x) {
      if (screen.framebuffer().at(x, y) != 0) continue;
      first_ink = std::min(first_ink, y);
      last_ink = std::max(last_ink, y);
    }
  }
  ASSERT_LT(first_ink, last_ink);
  EXPECT_LE(std::abs((first_ink - top) - (bottom - last_ink)), 1);
}

}  // namespace
}  // namespace platform
