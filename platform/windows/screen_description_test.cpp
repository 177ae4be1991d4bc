// The screen description: what a screen reader is given of a screen drawn through the screen
// layer, in reading order, with the blanks named by their labels.
#include "platform/windows/screen_description.h"

#include <gtest/gtest.h>

#include <sstream>

#include <string>
#include <vector>

#include "platform/screen/pc_chars.h"
#include "platform/windows/window_service.h"
#include "platform/windows/window_test_fixture.h"

namespace platform {
namespace {

using test_support::ScriptedBackend;

struct Read {
  ItemKind kind;
  std::string text;
  std::string context = {};
  friend bool operator==(const Read&, const Read&) = default;
};

std::ostream& operator<<(std::ostream& out, const Read& r) {
  return out << static_cast<int>(r.kind) << " \"" << r.text << "\" [" << r.context << "]";
}

// Everything read, group after group.
std::vector<Read> reads(const ScreenDescription& d) {
  std::vector<Read> all;
  for (const DescribedGroup& g : d.groups) {
    for (const DescribedItem& i : g.items) all.push_back({i.kind, i.text, i.context});
  }
  return all;
}

class Description : public ::testing::Test {
 protected:
  // The screen keeps its notes only while somebody reads the description: here a trace that asks
  // for it.
  Description() : m_screen(m_backend, m_trace) {
    m_trace.set_describing(true);
    m_screen.setup_screen(0, 0, 0);
  }
  ScreenDescription describe(const WindowView* view = nullptr) {
    return describe_screen(m_screen.notes(), view);
  }
  ScriptedBackend m_backend;
  std::ostringstream m_trace_text;
  Trace m_trace{&m_trace_text};
  Screen m_screen;
};

TEST_F(Description, CellTextsReadRowByRowAndFourBlanksPartThem) {
  struct Line {
    int row, col;
    std::string_view text;
  };
  struct Case {
    std::vector<Line> drawn;
    std::vector<std::string> read;
  };
  const Case cases[] = {
      // Rows first, then left to right.
      {{{6, 2, "below"}, {5, 40, "right"}, {5, 2, "left"}}, {"left", "right", "below"}},
      // Fewer than four blanks join the words with one; four or more part them.
      {{{5, 2, "IR1=  0.211  A"}}, {"IR1= 0.211 A"}},
      {{{5, 2, "[1] R1 is shorted    [6] R2 is open"}}, {"[1] R1 is shorted", "[6] R2 is open"}},
      // Cells where nothing was written count as blanks, alone and with written ones.
      {{{5, 2, "R1"}, {5, 7, "R2"}}, {"R1 R2"}},
      {{{5, 2, "R1"}, {5, 8, "R2"}}, {"R1", "R2"}},
      {{{5, 2, "R1  "}, {5, 8, "R2"}}, {"R1", "R2"}},
      {{{5, 2, "R1 "}, {5, 7, "R2"}}, {"R1 R2"}},
      // A long line goes on in the line below that starts in its column; short lines do not.
      {{{5, 2, "Type your answers in the blanks provided."}, {6, 2, "Items can be answered in any order."}},
       {"Type your answers in the blanks provided. Items can be answered in any order."}},
      {{{5, 2, "YOUR"}, {6, 2, "ANSWERS"}}, {"YOUR", "ANSWERS"}},
  };
  for (const Case& c : cases) {
    m_screen.setup_screen(0, 0, 0);
    for (const Line& line : c.drawn) m_screen.write_cell_text({line.row, line.col}, line.text);
    std::vector<Read> expected;
    for (const std::string& text : c.read) expected.push_back({ItemKind::Text, text});
    EXPECT_EQ(reads(describe()), expected) << c.read.front();
  }
}

TEST_F(Description, WhatIsClearedIsNoLongerRead) {
  m_screen.write_cell_text({5, 2}, "CORRECT !");
  m_screen.select_font("Helv Normal 16");
  m_screen.write_text({200, 100}, "GRADE");
  m_screen.clear_cells({5, 0, 5, 20});
  m_screen.clear_rect({190, 90, 300, 130});
  EXPECT_TRUE(reads(describe()).empty());
}

// Texts covered are forgotten where they stand in the notes, and dropped from them once they
// are many: what still stands is read in its order whatever was forgotten around it, and a
// popup's restore gives back what it covered.
TEST_F(Description, ManyTextsCoveredReadWhatStandsInOrder) {
  m_screen.select_font("Helv Normal 12");
  auto name = [](char column, int row) { return std::string(1, column) + std::to_string(row); };
  for (int row = 0; row < 20; ++row) {
    m_screen.write_text({10, 16 * row}, name('A', row));
    m_screen.write_text({300, 16 * row}, name('B', row));
  }
  m_screen.clear_rect({0, 0, 639, 16 * 14 - 1});   // rows 0 to 13 of both columns
  m_screen.write_text({300, 16 * 3}, "C3");          // a text written where one was covered
  m_screen.write_text({10, 16 * 15}, "D15");         // and one written over one that stands
  m_screen.save_cells({30, 0, 33, 79});             // a popup over rows 15 to 16 ...
  m_screen.clear_cells({30, 0, 33, 79});
  m_screen.restore_cells();                          // ... gone again
  std::vector<Read> expected = {{ItemKind::Text, "C3"}};
  for (int row = 14; row < 20; ++row) {
    expected.push_back({ItemKind::Text, row == 15 ? "D15" : name('A', row)});
    expected.push_back({ItemKind::Text, name('B', row)});
  }
  EXPECT_EQ(reads(describe()), expected);
}

TEST_F(Description, TallTextsAreHeadingsAndStackedLinesOneHeading) {
  m_screen.select_font("Helv Normal 16");
  m_screen.write_text({452, 130}, "TYPE");
  m_screen.write_text({451, 150}, "YOUR");
  m_screen.write_text({435, 169}, "ANSWER");
  // Lines read as they stand and lines read the long way (two blanks together) join alike.
  m_screen.write_text({100, 200}, "PICK");
  m_screen.write_text({100, 220}, "ONE  OF");
  m_screen.write_text({100, 240}, "THESE");
  m_screen.select_font("Helv Normal 36");
  // The second copy of a title drawn over the first is the same title.
  m_screen.write_text({71, 29}, "SERIES CIRCUITS");
  m_screen.write_text({69, 27}, "SERIES CIRCUITS");
  EXPECT_EQ(reads(describe()), (std::vector<Read>{{ItemKind::Heading, "SERIES CIRCUITS"},
                                                  {ItemKind::Heading, "TYPE YOUR ANSWER"},
                                                  {ItemKind::Heading, "PICK ONE OF THESE"}}));
}

// A text is read alike whether it is looked through a character or eight at a time: two blanks
// together wherever they stand, a blank at an end, and a character to look at each send it the
// long way, which makes them one blank, drops them, or makes it UTF-8.
TEST_F(Description, PixelTextsOfAnyLengthAreReadAlike) {
  struct Case {
    std::string_view written;
    std::string_view read;  // PC characters
  };
  for (const Case& c : std::initializer_list<Case>{
           {"ONE  TWO THREE", "ONE TWO THREE"},
           {"SEVENCH  ARS AND MORE", "SEVENCH ARS AND MORE"},  // two blanks part the first eight
           {"FOURTEENCHARS  X", "FOURTEENCHARS X"},
           {"SEVENCH  SIXTEEN", "SEVENCH SIXTEEN"},  // two blanks where its halves meet
           {"ESC FOR OPTIONS", "ESC FOR OPTIONS"},  // one blank where they overlap
           {"ABC  DE", "ABC DE"},
           {"THE LAST TWO  ", "THE LAST TWO"},
           {" LEADING BLANK", "LEADING BLANK"},
           {"  BOTH ENDS  AND BETWEEN ", "BOTH ENDS AND BETWEEN"},
           {"LINE \xB3 DRAWN", "LINE \xB3 DRAWN"},
           {"ALL OF IT\x7F", "ALL OF IT\x7F"},
           {"A\x07" "BELL RUNG", "A\x07" "BELL RUNG"},
           {"AB  C", "AB C"},
           {"AS IT STANDS", "AS IT STANDS"},
       }) {
    m_screen.setup_screen(0, 0, 0);
    m_screen.write_text({100, 100}, c.written);
    EXPECT_EQ(reads(describe()), (std::vector<Read>{{ItemKind::Text, pc_to_utf8(c.read)}})) << c.written;
  }
}

// A card with one labelled blank, as dcsolve draws it: "It =", the blank, "ma", and after
// grading the correct value beside it.
TEST_F(Description, LabelNamesTheBlankAndTheTextsOfItsRow) {
  m_screen.write_cell_text({7, 49}, "It =");
  m_screen.write_cell_text({7, 64}, "ma");
  m_screen.notes().label({7, 48, 7, 65}, "I T, milliamperes");
  values::Text typed{10, "19.3"};
  double number = 0;
  Window window{"card", 3, 10, {converted_field("text it", typed, number, 0, 0, 9)}};
  WindowService windows(m_screen);
  windows.show_window(window, 7, 54);
  const WindowView view = window_view(m_screen, window, {7, 54}, 0);
  const ScreenDescription running = describe(&view);
  ASSERT_EQ(reads(running), (std::vector<Read>{{ItemKind::TextBox, "I T, milliamperes"}}));
  EXPECT_EQ(running.groups[0].items[0].value, "19.3");
  EXPECT_TRUE(running.groups[0].items[0].focused);
  // The run is over: what the blank holds and what grading wrote are read with the label.
  m_screen.write_cell_text({7, 67}, "RIGHT !");
  EXPECT_EQ(reads(describe()), (std::vector<Read>{{ItemKind::Text, "19.3", "I T, milliamperes"},
                                                  {ItemKind::Text, "RIGHT !", "I T, milliamperes"}}));
}

// A row in which nothing was read (a label's own words) is passed while it stands as it was, and
// read again once anything in it changes, even where its characters stay the same.
TEST_F(Description, RowThatReadNothingIsReadAgainOnceItChanges) {
  m_screen.write_cell_text({7, 2}, "VOLTS");
  m_screen.notes().label({7, 2, 7, 6}, "E T, volts");
  EXPECT_TRUE(reads(describe()).empty());
  EXPECT_TRUE(reads(describe()).empty());
  m_screen.write_cell_text({7, 40}, "12");
  EXPECT_EQ(reads(describe()), (std::vector<Read>{{ItemKind::Text, "12"}}));
  m_screen.clear_cells({7, 40, 7, 41});
  EXPECT_TRUE(reads(describe()).empty());
  // Written again, the words are no longer the label's own.
  m_screen.write_cell_text({7, 2}, "VOLTS");
  EXPECT_EQ(reads(describe()), (std::vector<Read>{{ItemKind::Text, "VOLTS"}}));
}

// Rows kept as unread while their cells change in size, past what every row of the screen holds
// at once: each is read as it stands at every description.
TEST_F(Description, RowsThatReadNothingAreReadAfreshWhenKeptOftenAndLonger) {
  for (int round = 1; round <= 3; ++round) {
    for (int row = 0; row < text_rows; ++row) {
      m_screen.clear_cells({row, 0, row, text_columns - 1});
      const std::string words(static_cast<std::size_t>(round * 20 + row % 20), 'W');
      m_screen.write_cell_text({row, 0}, words);
      m_screen.notes().label({row, 0, row, static_cast<int>(words.size()) - 1}, "label");
    }
    EXPECT_TRUE(reads(describe()).empty()) << round;
    EXPECT_TRUE(reads(describe()).empty()) << round;
    // A character written over one of a kept row's: it is read, with the label.
    m_screen.write_cell_text({round, 5}, "7");
    EXPECT_EQ(reads(describe()), (std::vector<Read>{{ItemKind::Text, "7", "label"}})) << round;
  }
}

// A card may hold more labels than a cell can mark by their places: a text in the span of any of
// them is read with its name, and where two spans meet, with the one given last.
TEST_F(Description, TextIsReadWithTheLabelOfItsSpanHoweverManyLabelsTheCardHas) {
  const auto name = [](int row, int col) { return "label " + std::to_string(row) + " " + std::to_string(col); };
  for (int row = 0; row < text_rows; ++row) {
    for (int col = 0; col < text_columns; col += 10) m_screen.notes().name_blank({row, col, row, col + 9}, name(row, col));
  }
  m_screen.notes().name_blank({42, 76, 42, 78}, "the last");  // over part of "label 42 70"
  m_screen.write_cell_text({1, 3}, "1");
  m_screen.write_cell_text({40, 63}, "2");
  m_screen.write_cell_text({42, 71}, "3");
  m_screen.write_cell_text({42, 77}, "4");
  EXPECT_EQ(reads(describe()), (std::vector<Read>{{ItemKind::Text, "1", "label 1 0"},
                                                  {ItemKind::Text, "2", "label 40 60"},
                                                  {ItemKind::Text, "3", "label 42 70"},
                                                  {ItemKind::Text, "4", "the last"}}));
}

TEST_F(Description, BlankWithoutLabelIsNamedByTheWordsBeforeIt) {
  m_screen.write_cell_text({10, 2}, "ENTER THE NUMBER");
  values::Text typed{6};
  Window window{"w", 1, 6, {text_field("integer user answer", typed, 0, 0, 5)}};
  const WindowView view = window_view(m_screen, window, {10, 20}, 0);
  EXPECT_EQ(reads(describe(&view)), (std::vector<Read>{{ItemKind::TextBox, "ENTER THE NUMBER"}}));
  m_screen.notes().name_blank({10, 20, 10, 24}, "the number of the fault");
  // Named otherwise, the words before it are read by themselves.
  EXPECT_EQ(reads(describe(&view)), (std::vector<Read>{{ItemKind::Text, "ENTER THE NUMBER"},
                                                       {ItemKind::TextBox, "the number of the fault"}}));
}

TEST_F(Description, ButtonIsCalledByItsSpokenNameWhereItHasOne) {
  WindowObject times = text_button("times key", "*", 0, 0, 2, 3);
  times.spoken = "times";
  Window window{"keys", 2, 8, {times, text_button("OFF", "OFF", 0, 4, 2, 4)}};
  const WindowView view = window_view(m_screen, window, {10, 20}, 0);
  EXPECT_EQ(reads(describe(&view)),
            (std::vector<Read>{{ItemKind::Button, "times"}, {ItemKind::Button, "OFF"}}));
}

TEST_F(Description, DescribedPictureStandsForTheTextsInItButNotForLabelledValues) {
  m_screen.write_cell_text({5, 10}, "470\xEA");
  m_screen.write_cell_text({9, 10}, "VOLTS");
  m_screen.notes().label({8, 10, 9, 15}, "volts");
  m_screen.write_cell_text({8, 10}, "71V");  // the given, written after its label
  m_screen.draw_picture(picture_named("resistor_h"), {100, 40});
  m_screen.draw_picture(picture_named("right"), {400, 200});
  m_screen.notes().describe({0, 30, 200, 100}, "A resistor of 470 ohms.");
  EXPECT_EQ(reads(describe()), (std::vector<Read>{{ItemKind::Picture, "A resistor of 470 ohms."},
                                                  {ItemKind::Text, "71V", "volts"},
                                                  {ItemKind::Picture, "Cartoon: a happy face, the answer is right."}}));
  // Drawn over, the picture goes with its words.
  m_screen.clear_rect({0, 30, 200, 100});
  EXPECT_EQ(reads(describe()),
            (std::vector<Read>{{ItemKind::Picture, "Cartoon: a happy face, the answer is right."}}));
}

TEST_F(Description, PopupHidesWhatItCoversUntilItIsRestored) {
  m_screen.write_cell_text({10, 2}, "under the popup");
  m_screen.write_cell_text({30, 2}, "beside it");
  m_screen.save_cells({8, 0, 14, 40});
  m_screen.fill_rect({0, 64, 200, 80}, 7);  // covers part of the box only
  m_screen.write_cell_text({9, 30}, "ESC OPTIONS");
  Window window{"yes or no", 2, 12, {text_button("QUIT", "QUIT", 0, 0, 2, 10)}};
  const WindowView view = window_view(m_screen, window, {12, 5}, 0);
  const ScreenDescription d = describe(&view);
  ASSERT_EQ(d.groups.size(), 2u);
  EXPECT_EQ(reads(d), (std::vector<Read>{{ItemKind::Text, "beside it"},
                                         {ItemKind::Text, "ESC OPTIONS"},
                                         {ItemKind::Button, "QUIT"}}));
  EXPECT_TRUE(d.groups[1].popup);
  EXPECT_EQ(d.groups[1].heading, "ESC OPTIONS");
  m_screen.restore_cells();
  EXPECT_EQ(reads(describe()), (std::vector<Read>{{ItemKind::Text, "under the popup"},
                                                  {ItemKind::Text, "beside it"}}));
}

// A popup's labels name its own texts only, and its words are not joined to the card's beside
// it; a save area with nothing to read in it (one under another) makes no group; a popup is
// headed by its first text, else by the name it was given.
TEST_F(Description, PopupTextsAndLabelsStayTheirsAndAnEmptyPopupIsNoGroup) {
  m_screen.save_cells({5, 0, 12, 30});
  m_screen.clear_cells({5, 0, 12, 30});
  m_screen.save_cells({6, 1, 11, 29});
  m_screen.write_cell_text({7, 2}, "DEC.");
  m_screen.notes().label({7, 1, 7, 20}, "decimal");
  m_screen.write_cell_text({7, 24}, "36");
  m_screen.write_cell_text({7, 34}, "The");  // the card's, right of the popup
  m_screen.write_cell_text({20, 2}, "ELAPSED TIME");  // the card's, two blanks from the popup's
  m_screen.save_cells({18, 16, 24, 60});
  m_screen.write_cell_text({20, 16}, "RECORDING");
  m_screen.notes().name_popup("RECORDS");
  const ScreenDescription d = describe();
  EXPECT_EQ(reads(d), (std::vector<Read>{{ItemKind::Text, "The"}, {ItemKind::Text, "ELAPSED TIME"},
                                         {ItemKind::Text, "36", "decimal"}, {ItemKind::Text, "RECORDING"}}));
  ASSERT_EQ(d.groups.size(), 3u);
  EXPECT_FALSE(d.groups[0].popup);
  EXPECT_TRUE(d.groups[1].popup);
  EXPECT_EQ(d.groups[1].heading, "");  // its first text is a labelled value
  EXPECT_EQ(d.groups[2].heading, "RECORDING");  // a title of its own comes before its name
  m_screen.restore_cells();
  m_screen.notes().name_popup("CALCULATOR");
  EXPECT_EQ(describe().groups.back().heading, "CALCULATOR");
}

// A popup is one group, its words before its buttons, whatever frames stand in it; its texts are
// read where it lies over a described picture.
TEST_F(Description, PopupIsOneGroupReadOverThePictureUnderIt) {
  m_screen.write_cell_text({30, 2}, "on the card");
  m_screen.notes().describe({0, 30, 370, 215}, "A schematic.");
  m_screen.save_cells({5, 30, 13, 75});
  m_screen.clear_cells({5, 30, 13, 75});
  m_screen.frame({248, 44, 590, 100});
  m_screen.write_cell_text({6, 33}, " PICK YOUR OPTION.");
  m_screen.write_cell_text({7, 33}, " QUIT  WILL  END IT.");
  Window window{"yes or no", 2, 12, {text_button("QUIT", "QUIT", 0, 0, 2, 10)}};
  const WindowView view = window_view(m_screen, window, {10, 40}, 0);
  const ScreenDescription d = describe(&view);
  ASSERT_EQ(d.groups.size(), 2u);
  EXPECT_EQ(reads(d), (std::vector<Read>{{ItemKind::Picture, "A schematic."},
                                         {ItemKind::Text, "on the card"},
                                         {ItemKind::Text, "PICK YOUR OPTION."},
                                         {ItemKind::Text, "QUIT WILL END IT."},
                                         {ItemKind::Button, "QUIT"}}));
  EXPECT_TRUE(d.groups[1].popup);
  EXPECT_EQ(d.groups[1].heading, "PICK YOUR OPTION.");
}

// Texts the program groups (one column of a list laid out in columns) are read together.
TEST_F(Description, GroupedColumnsAreReadDownOneThenTheOther) {
  for (int i = 0; i < 3; ++i) {
    m_screen.write_cell_text({30 + i, 2}, "[" + std::to_string(i + 1) + "] left");
    m_screen.write_cell_text({30 + i, 30}, "[" + std::to_string(i + 4) + "] right");
  }
  m_screen.notes().group({30, 0, 32, 25});
  m_screen.notes().group({30, 26, 32, 60});
  std::vector<std::string> read;
  for (const Read& r : reads(describe())) read.push_back(r.text);
  EXPECT_EQ(read, (std::vector<std::string>{"[1] left", "[2] left", "[3] left", "[4] right", "[5] right",
                                            "[6] right"}));
}

// A popup as wide as the screen clears whole rows, which the description then passes by; its
// restore gives them back.
TEST_F(Description, WholeRowsClearedAndGivenBackAreReadAgain) {
  m_screen.write_cell_text({10, 2}, "under the popup");
  m_screen.save_cells({8, 0, 14, text_columns - 1});
  m_screen.clear_cells({8, 0, 14, text_columns - 1});
  EXPECT_TRUE(reads(describe()).empty());
  m_screen.write_cell_text({11, 2}, "on the popup");
  EXPECT_EQ(reads(describe()), (std::vector<Read>{{ItemKind::Text, "on the popup"}}));
  m_screen.restore_cells();
  EXPECT_EQ(reads(describe()), (std::vector<Read>{{ItemKind::Text, "under the popup"}}));
}

TEST_F(Description, FramedBoxIsReadAsOneGroupWhereItStarts) {
  m_screen.write_cell_text({2, 2}, "first");
  m_screen.write_cell_text({20, 2}, "boxed one");
  m_screen.write_cell_text({21, 2}, "boxed two");
  m_screen.frame({8, 155, 300, 180});
  m_screen.write_cell_text({20, 50}, "right of the box");
  const ScreenDescription d = describe();
  ASSERT_EQ(d.groups.size(), 3u);
  EXPECT_EQ(reads(d), (std::vector<Read>{{ItemKind::Text, "first"},
                                         {ItemKind::Text, "boxed one"},
                                         {ItemKind::Text, "boxed two"},
                                         {ItemKind::Text, "right of the box"}}));
}

// A card drawn again as it stood before (a drill's next item) is laid out as it was, but read
// with its own words: its popup is headed by its own first text, or else by its own name. One
// that differs only in where a text stands is laid out afresh.
TEST_F(Description, CardDrawnAgainReadsItsOwnWordsAndHeadings) {
  struct Card {
    std::string title;
    int boxed_row;  // in the box (rows 19 to 22) or below it
    std::string popup_name;
    bool labelled;
  };
  auto draw = [&](const Card& card) {
    m_screen.setup_screen(0, 0, 0);
    m_screen.write_cell_text({2, 2}, "ITEM");
    m_screen.write_cell_text({card.boxed_row, 2}, "boxed one");
    m_screen.write_cell_text({21, 2}, "boxed two");
    m_screen.frame({8, 155, 300, 180});
    m_screen.save_cells({5, 30, 13, 75});
    m_screen.clear_cells({5, 30, 13, 75});
    m_screen.write_cell_text({6, 33}, card.title);
    if (card.labelled) m_screen.notes().label({6, 31, 6, 32}, "value");
    m_screen.write_cell_text({8, 33}, "PRESS A KEY");
    m_screen.notes().name_popup(card.popup_name);
    const ScreenDescription d = describe();
    m_screen.restore_cells();
    return d;
  };
  std::vector<Card> cards = {{"ONE", 20, "FIRST", false},
                             {"LONGER TITLE", 20, "SECOND", false},
                             {"TWO", 20, "THIRD", false},  // the first's layout
                             {"TWO", 24, "FOURTH", false},
                             {"LONGER TITLE", 20, "A NAME OF ITS OWN", true}};  // the second's layout
  // Then more layouts than are kept, each other one with the box holding one text only.
  for (int n = 1; n <= 8; ++n) cards.push_back({std::string(static_cast<std::size_t>(n), 'X'), n % 2 == 0 ? 20 : 24, "MORE", false});
  for (const Card& card : cards) {
    const ScreenDescription d = draw(card);
    const Read title{ItemKind::Text, card.title, card.labelled ? "value" : ""};
    const bool boxed = card.boxed_row < 23;
    EXPECT_EQ(reads(d), boxed ? (std::vector<Read>{{ItemKind::Text, "ITEM"}, {ItemKind::Text, "boxed one"},
                                                   {ItemKind::Text, "boxed two"}, title, {ItemKind::Text, "PRESS A KEY"}})
                              : (std::vector<Read>{{ItemKind::Text, "ITEM"}, {ItemKind::Text, "boxed two"},
                                                   {ItemKind::Text, "boxed one"}, title, {ItemKind::Text, "PRESS A KEY"}}));
    ASSERT_EQ(d.groups.size(), boxed ? 3u : 2u) << card.popup_name;
    EXPECT_TRUE(d.groups.back().popup);
    EXPECT_EQ(d.groups.back().heading, card.labelled ? card.popup_name : card.title);
  }
}

// A running window's JSON is written from the describer's own lists, and a text it read as it
// stands goes in without being looked through again: it must still be the JSON of the whole
// description, with a quote or backslash escaped wherever the text it stands in was read from.
TEST_F(Description, RunningWindowsJsonIsTheWholeDescriptionsEscapedAlike) {
  m_screen.write_cell_text({3, 2}, "say \"OK\"");                // read as it stands
  m_screen.write_cell_text({4, 2}, "a\\b  \"c\"");             // two blanks: read the long way
  m_screen.write_cell_text({6, 2}, "Type the answers in the blanks provided, \"left\"");
  m_screen.write_cell_text({7, 2}, "and so\\on");                // prose going on from the line above
  m_screen.select_font("Helv Normal 16");
  m_screen.write_text({300, 200}, "\"TITLE\"");
  m_screen.write_text({300, 218}, "PART\\TWO");                   // one heading with the line above
  m_screen.write_text({300, 260}, "PLAIN");
  m_screen.write_text({300, 300}, "SAID \"NO\" TWICE");              // looked through eight at a time
  values::Text typed{8, "1\"2"};
  double number = 0;
  Window window{"card \"1\"", 1, 8, {converted_field("text x", typed, number, 0, 0, 7)}};
  const WindowView view = window_view(m_screen, window, {20, 40}, 0);
  RunDescription run;
  const std::string json = run.json(m_screen.notes(), view);
  EXPECT_EQ(json, description_json(describe(&view)));
  for (const std::string_view escaped :
       {R"("say \"OK\"")", R"("a\\b \"c\"")", R"(provided, \"left\" and so\\on")",
        R"("\"TITLE\" PART\\TWO")", R"("PLAIN")", R"("SAID \"NO\" TWICE")", R"("value":"1\"2")", R"("window":"card \"1\"")"}) {
    EXPECT_NE(json.find(escaped), std::string::npos) << escaped << " in " << json;
  }
}

// A run's later waits write only the focus and the ends of the blanks that had it or have it,
// each in its place: the JSON must still be the whole description made afresh, whether a part
// written again is as long as it was or not, and the parts after it move with it.
TEST_F(Description, RunningWindowsLaterJsonIsTheWholeDescriptionMadeAfresh) {
  m_screen.write_cell_text({3, 2}, "R1 =");
  m_screen.write_cell_text({5, 2}, "R2 =");
  values::Text first{8, "12"};
  values::Text second{8, "5"};
  double a = 0;
  double b = 0;
  Window window{"card", 1, 8, {converted_field("r1", first, a, 3, 8, 7), converted_field("r2", second, b, 5, 8, 7)}};
  WindowView view = window_view(m_screen, window, {0, 0}, 0);
  RunDescription run;
  EXPECT_EQ(run.json(m_screen.notes(), view), description_json(describe(&view)));
  struct Wait {
    int focus;
    std::string_view value;  // the focused blank's
    int cursor;
  };
  for (const Wait& wait : std::initializer_list<Wait>{{0, "34", 2},     // as long as it was
                                                      {0, "345", 3},    // longer
                                                      {1, "56", 1},     // the focus moves on
                                                      {1, "5", 0},      // shorter
                                                      {0, "345", 1}}) {  // and back
    view.focus = wait.focus;
    for (ControlView& control : view.controls) {
      control.cursor = control.index == wait.focus ? wait.cursor : 0;
      if (control.index == wait.focus) control.value = wait.value;
    }
    EXPECT_EQ(run.json(m_screen.notes(), view), description_json(describe(&view))) << wait.value;
  }
}

TEST(SpelledOut, QuantitySymbolsLetterByLetterNumbersWhole) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"It", "I T"}, {"IR1", "I R 1"}, {"Rt", "R T"}, {"PR12", "P R 12"}, {" XL", "X L"}, {"", ""}};
  for (const auto& [symbol, spoken] : cases) EXPECT_EQ(spelled_out(symbol), spoken) << symbol;
}

TEST(DescriptionJson, ItemsWithTheirControlsAndEscapedTexts) {
  ScreenDescription d;
  d.window = "3 RES CARD";
  d.summary = "a \"quoted\"\nline";
  d.focus = 2;
  DescribedGroup group;
  DescribedItem box{ItemKind::TextBox, "R T, ohms", {}, "12", {432, 38, 511, 49}, 2, true, 2, 9};
  group.items.push_back(box);
  DescribedItem right;
  right.text = "RIGHT !";
  right.context = "I T, milliamperes";
  group.items.push_back(right);
  d.groups.push_back(group);
  EXPECT_EQ(description_json(d),
            "{\"window\":\"3 RES CARD\",\"summary\":\"a \\\"quoted\\\"\\u000aline\",\"focus\":2,\"groups\":["
            "{\"heading\":\"\",\"popup\":false,\"items\":["
            "{\"kind\":\"textbox\",\"text\":\"R T, ohms\",\"control\":2,\"x\":432,\"y\":38,\"w\":80,\"h\":12,"
            "\"focused\":true,\"value\":\"12\",\"width\":9,\"cursor\":2},"
            "{\"kind\":\"text\",\"text\":\"RIGHT !\",\"context\":\"I T, milliamperes\"}]}]}");
}

// Texts are looked through several characters at a time: a character to escape is found
// wherever it stands, and the characters next to those that must be escaped are not.
TEST(DescriptionJson, EscapesWhatMustBeWhereverItStandsAndNothingElse) {
  auto expected_literal = [](std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
      const auto c = static_cast<unsigned char>(ch);
      if (c == '"' || c == '\\') {
        out += '\\';
        out += ch;
      } else if (c < 0x20) {
        constexpr char hex[] = "0123456789abcdef";
        out += "\\u00";
        out += hex[c >> 4];
        out += hex[c & 15];
      } else {
        out += ch;
      }
    }
    return out + "\"";
  };
  const std::string specials[] = {"\"", "\\", "\x01", "\x1f", "\n"};
  const std::string neighbours[] = {" ", "!", "#", "[", "]", "\x7f", "\xc3\xa9"};
  std::vector<std::string> texts = {""};
  for (std::size_t length = 1; length <= 20; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      for (const std::string& c : specials) texts.push_back(std::string(at, 'a') + c + std::string(length - at - 1, 'b'));
    }
    for (const std::string& c : neighbours) texts.push_back(std::string(length, 'x') + c + std::string(length, 'y'));
  }
  for (const std::string& text : texts) {
    ScreenDescription d;
    d.summary = text;
    const std::string json = description_json(d);
    EXPECT_EQ(json, "{\"window\":\"\",\"summary\":" + expected_literal(text) + ",\"focus\":-1,\"groups\":[]}")
        << testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace platform
