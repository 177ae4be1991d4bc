// Whole Ohm's law and power drills, headless: 25 circuits drawn from a fixed tick count, answers
// typed right, wrong, empty or 0, each judged at once, the score card and the status after every
// item, the TOTAL card and the record; the ESC options from an answer window; the 7 % edges on
// circuits whose values are known. The drawn values come from the shared generator run on the
// same tick count; the answers are worked out here with the formulas of each drill.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "convert/number_to_text.h"
#include "convert/random_integers.h"
#include "tests/run_program.h"
#include "tests/trace_lines.h"

namespace e2e {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr int items_per_drill = 25;

// One item's draws: volts, ohms, amps, question type, in that order.
struct Item {
  int volts;
  int ohms;
  int amps;
  int type;
};

std::vector<Item> drawn_items(std::uint32_t ticks) {
  convert::RandomIntegers random([ticks] { return ticks; });
  std::vector<Item> items;
  for (int i = 0; i < items_per_drill; ++i) {
    Item item{};
    item.volts = random.draw(90) + 10;
    item.ohms = random.draw(300) + 50;
    item.amps = random.draw(9) + 1;
    item.type = random.draw(3) + 1;
    items.push_back(item);
  }
  return items;
}

// Ohm's law asks volts, amps, ohms by type; the power drill asks watts from ohms and amps,
// volts and ohms, volts and amps.
double expected_of(int exercise, const Item& i) {
  const double v = i.volts, r = i.ohms, a = i.amps;
  if (exercise == 1) return i.type == 1 ? a * r : i.type == 2 ? v / r : v / a;
  return i.type == 1 ? r * a * a : i.type == 2 ? (v * v) / r : v * a;
}

enum class Answer { Right, Wrong, Empty, Zero, Letters };

// A right answer as a student would type it: five decimals, as many characters as the entry
// holds (11); a wrong one half as large again.
std::string typed_text(Answer answer, double expected) {
  char text[64];
  switch (answer) {
    case Answer::Right: std::snprintf(text, sizeof text, "%.5f", expected); break;
    case Answer::Wrong: std::snprintf(text, sizeof text, "%.5f", expected * 1.5); break;
    case Answer::Empty: return "";
    case Answer::Zero: return "0";
    case Answer::Letters: return "volts";
  }
  return std::string(text).substr(0, 11);
}

std::string window_of(int exercise, const Item& item) {
  if (exercise == 2) return "watt answer";
  return item.type == 1 ? "get volts" : item.type == 2 ? "get amps" : "get ohms";
}

std::string tail_of(int exercise) { return "0,0,0," + std::to_string(exercise); }

std::string item_script(const std::string& typed) {
  return (typed.empty() ? "" : "type " + typed + "\n") + "key Enter\n";
}

// The value of a trace line's "text" (the texts here are plain ASCII).
std::string text_of(const std::string& line) {
  const std::size_t at = line.find("\"text\":\"");
  if (at == std::string::npos) return "";
  const std::size_t start = at + 8;
  return line.substr(start, line.rfind("\"}") - start);
}

bool has(const std::string& line, std::string_view part) { return line.find(part) != std::string::npos; }

// The trace cut at the drill's windows: item k runs from the end of the window before it to the
// CONTINUE of its score card; its status follows that CONTINUE up to the next window.
class DrillTrace {
 public:
  explicit DrillTrace(std::vector<std::string> trace) : m_trace(std::move(trace)) {
    for (int i = 0; i < static_cast<int>(m_trace.size()); ++i) {
      if (has(m_trace[i], R"({"op":"event","window":"go ahead")")) m_go_ahead.push_back(i);
      if (has(m_trace[i], R"({"op":"event","window":"start")")) m_start = i;
    }
  }

  int items() const { return static_cast<int>(m_go_ahead.size()); }

  std::vector<std::string> item_lines(int k) const {
    const int from = k == 1 ? m_start : m_go_ahead[k - 2];
    return {m_trace.begin() + from + 1, m_trace.begin() + m_go_ahead[k - 1]};
  }

  std::vector<std::string> after_item(int k) const {
    std::vector<std::string> lines;
    for (int i = m_go_ahead[k - 1] + 1; i < static_cast<int>(m_trace.size()); ++i) {
      if (has(m_trace[i], R"({"op":"window")")) break;
      lines.push_back(m_trace[i]);
    }
    return lines;
  }

  // The texts of a font at a pixel place (or anywhere when `place` is empty) among the lines.
  static std::vector<std::string> texts(const std::vector<std::string>& lines, std::string_view font,
                                        std::string_view place = "") {
    std::vector<std::string> found;
    const std::string in_font = "\"font\":\"" + std::string(font) + "\"," + std::string(place);
    for (const std::string& line : lines) {
      if (has(line, R"("op":"text")") && has(line, in_font)) found.push_back(text_of(line));
    }
    return found;
  }

  // Does a text stand at a cell among the lines?
  static bool cells(const std::vector<std::string>& lines, int row, int col, std::string_view text) {
    const std::string place = "\"row\":" + std::to_string(row) + ",\"col\":" + std::to_string(col) + ",";
    for (const std::string& line : lines) {
      if (has(line, R"("op":"cells")") && has(line, place) && text_of(line) == text) return true;
    }
    return false;
  }

  const std::vector<std::string>& all() const { return m_trace; }

 private:
  std::vector<std::string> m_trace;
  std::vector<int> m_go_ahead;
  int m_start = 0;
};

// A whole drill: which items get which wrong answer (the others are typed right) and the status
// expected after some of the items (an empty list: none).
struct DrillCase {
  const char* name;
  int exercise;
  std::uint32_t ticks;
  std::map<int, Answer> wrong;
  std::map<int, std::vector<std::string>> statuses;
  const char* record_name;
  const char* score;
};

const DrillCase drill_cases[] = {
    {"OhmsLawNoviceThenNoneAt22Of25", 1, 4,
     {{6, Answer::Wrong}, {7, Answer::Empty}, {8, Answer::Zero}},
     {{4, {}}, {5, {"BEGINNER"}}, {12, {"NOVICE"}}, {20, {}}, {25, {}}},
     "OHMS LAW               ", "88.0"},
    {"PowerUpToAdvancedChampion", 2, 4,
     {{6, Answer::Letters}, {7, Answer::Wrong}},
     {{5, {"BEGINNER"}}, {12, {"NOVICE"}}, {15, {"ADVANCED", "   NOVICE"}}, {20, {"CHAMPION"}},
      {25, {"ADVANCED", "CHAMPION"}}},
     "POWER CALCULATIONS     ", "92.0"},
    {"OhmsLawFourWrongOfTwelveShowsNone", 1, 77,
     {{2, Answer::Wrong}, {4, Answer::Zero}, {5, Answer::Empty}, {6, Answer::Wrong}},
     {{5, {}}, {10, {}}, {12, {}}, {25, {}}},
     "OHMS LAW               ", "84.0"},
};

class WholeDrill : public ::testing::TestWithParam<DrillCase> {
 protected:
  // Every item answered; the clock moves on by 1 h 2 min 5 s before the last CONTINUE.
  std::string script() const {
    const DrillCase& c = GetParam();
    std::string script = "button READY\n";
    const std::vector<Item> items = drawn_items(c.ticks);
    for (int k = 1; k <= items_per_drill; ++k) {
      auto wrong = c.wrong.find(k);
      const Answer answer = wrong == c.wrong.end() ? Answer::Right : wrong->second;
      script += item_script(typed_text(answer, expected_of(c.exercise, items[k - 1])));
      if (k == items_per_drill) script += "clock 09:02:05\n";
      script += "button CONTINUE\n";
    }
    // The text cells under the completion card.
    return script + "text " + m_folder.path("end.txt") + "\nbutton READY\n";
  }

  DrillTrace run() {
    const DrillCase& c = GetParam();
    ScriptedRun run = run_scripted(m_folder, "dcdrill", script(),
                                   {"--ticks=" + std::to_string(c.ticks), "--clock=08:00:00", tail_of(c.exercise)});
    EXPECT_EQ(run.result.exit_code, 0) << run.result.err;
    m_out = run.result.out;
    return DrillTrace(std::move(run.trace));
  }

  TempFolder m_folder;
  std::string m_out;
};

INSTANTIATE_TEST_SUITE_P(Drills, WholeDrill, ::testing::ValuesIn(drill_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each item runs the answer window of its type once, is judged once (RIGHT ! ! or INCORRECT
// ANSWER with the computed answer cut to five decimals) and shows the running score.
TEST_P(WholeDrill, EveryItemIsJudgedOnceAndScored) {
  const DrillCase& c = GetParam();
  const DrillTrace trace = run();
  ASSERT_EQ(trace.items(), items_per_drill);
  const std::vector<Item> items = drawn_items(c.ticks);
  int right = 0, wrong = 0;
  for (int k = 1; k <= items_per_drill; ++k) {
    SCOPED_TRACE("item " + std::to_string(k));
    const std::vector<std::string> lines = trace.item_lines(k);
    const double expected = expected_of(c.exercise, items[k - 1]);
    EXPECT_EQ(count_lines(lines, "{\"op\":\"window\",\"name\":\"" + window_of(c.exercise, items[k - 1])), 1);
    const bool is_right = !c.wrong.contains(k);
    (is_right ? right : wrong) += 1;
    EXPECT_EQ(DrillTrace::texts(lines, "Helv Normal 36", R"("x":84,"y":269)").size(), is_right ? 1u : 0u);
    EXPECT_EQ(DrillTrace::texts(lines, "Helv Normal 16", R"("x":101,"y":247)").size(), is_right ? 0u : 1u);
    if (!is_right) {
      EXPECT_THAT(DrillTrace::texts(lines, "Helv Bold 12", R"("x":298,"y":281)"),
                  ElementsAre(convert::format_decimal(expected, 5)));
    }
    EXPECT_THAT(DrillTrace::texts(lines, "Helv Narrow 18", R"("x":598,"y":5)"), ElementsAre(std::to_string(right)));
    EXPECT_THAT(DrillTrace::texts(lines, "Helv Narrow 18", R"("x":599,"y":18)"), ElementsAre(std::to_string(wrong)));
    EXPECT_THAT(DrillTrace::texts(lines, "Helv Narrow 18", R"("x":599,"y":31)"),
                ElementsAre(std::to_string(right * 100 / k)));
  }
  // After the 25th item there is no 26th: the TOTAL card, then the completion card.
  int answer_windows = 0;
  for (const char* name : {"get volts", "get amps", "get ohms", "watt answer"}) {
    answer_windows += count_lines(trace.all(), std::string(R"({"op":"window","name":")") + name + "\"");
  }
  EXPECT_EQ(answer_windows, items_per_drill);
  EXPECT_EQ(count_lines(trace.all(), R"({"op":"window","name":"last")"), 1);
}

// The status stands after the item's CONTINUE in the blackletter font, or nothing does.
TEST_P(WholeDrill, StatusAfterTheItemsAtTheEdges) {
  const DrillCase& c = GetParam();
  const DrillTrace trace = run();
  ASSERT_EQ(trace.items(), items_per_drill);
  for (const auto& [k, status] : c.statuses) {
    EXPECT_EQ(DrillTrace::texts(trace.after_item(k), "Old English 36"), status) << "after item " << k;
    EXPECT_EQ(count_lines(trace.after_item(k), R"("text":"STATUS")"), status.empty() ? 0 : 1)
        << "after item " << k;
  }
}

// The drill of 1 h 2 min 5 s ends with the TOTAL card's whole numbers and the record.
TEST_P(WholeDrill, TotalCardAndRecord) {
  const DrillCase& c = GetParam();
  const DrillTrace trace = run();
  const std::vector<std::string> end = trace.after_item(items_per_drill);
  EXPECT_TRUE(DrillTrace::cells(end, 8, 53, "  TOTAL HOURS---"));
  EXPECT_TRUE(DrillTrace::cells(end, 10, 53, "  TOTAL MINUTES-"));
  EXPECT_TRUE(DrillTrace::cells(end, 12, 53, "  TOTAL SECONDS-"));
  EXPECT_TRUE(DrillTrace::cells(end, 8, 70, "1"));
  EXPECT_TRUE(DrillTrace::cells(end, 10, 70, "2"));
  EXPECT_TRUE(DrillTrace::cells(end, 12, 70, "5"));
  EXPECT_EQ(m_out, record_of(c.record_name, "01:02:05", c.score));
}

// The completion card (its title on rows 21 and 22 from column 41) stands on cleared cells: the
// last answer of the power drill, its entry on row 22 with " WATTS" beside it, is gone.
TEST_P(WholeDrill, CompletionCardCoversNoAnswer) {
  run();
  const std::vector<std::string> cells = read_lines(m_folder.path("end.txt"));
  ASSERT_EQ(cells.size(), 43u);
  EXPECT_EQ(cells[21].substr(40), std::string(40, ' '));
  EXPECT_EQ(cells[22].substr(40), std::string(40, ' '));
  EXPECT_THAT(cells[23], HasSubstr("SELECT  READY TO  CONTINUE TO SCORE"));
  EXPECT_THAT(cells[24], HasSubstr("RECORDING AND CERTIFICATE PRINTING."));
}

// The values shown with each item: in the answer window's fields (Ohm's law), or at their
// places with their units beside them (power).
TEST_P(WholeDrill, GivenValuesStandBesideTheirSymbols) {
  const DrillCase& c = GetParam();
  const DrillTrace trace = run();
  const std::vector<Item> items = drawn_items(c.ticks);
  for (int k = 1; k <= items_per_drill; ++k) {
    const std::vector<std::string> lines = trace.item_lines(k);
    const Item& i = items[k - 1];
    const std::string volts = std::to_string(i.volts), ohms = std::to_string(i.ohms), amps = std::to_string(i.amps);
    if (c.exercise == 1) {
      const bool shows_volts = i.type != 1, shows_ohms = i.type != 3, shows_amps = i.type != 2;
      EXPECT_EQ(DrillTrace::cells(lines, 15, 7, volts), shows_volts) << "item " << k;
      EXPECT_EQ(DrillTrace::cells(lines, 15, 40, ohms), shows_ohms) << "item " << k;
      EXPECT_EQ(DrillTrace::cells(lines, 24, 22, amps), shows_amps) << "item " << k;
      EXPECT_TRUE(DrillTrace::cells(lines, 17, 7, "VOLTS") && DrillTrace::cells(lines, 26, 22, "AMPS"));
    } else {
      const bool shows_volts = i.type != 1, shows_ohms = i.type != 3, shows_amps = i.type != 2;
      EXPECT_EQ(DrillTrace::cells(lines, 15, 7, volts) && DrillTrace::cells(lines, 17, 7, "VOLTS"), shows_volts)
          << "item " << k;
      EXPECT_EQ(DrillTrace::cells(lines, 15, 40, ohms) && DrillTrace::cells(lines, 15, 45, "\xCE\xA9"), shows_ohms)
          << "item " << k;
      EXPECT_EQ(DrillTrace::cells(lines, 23, 22, amps) && DrillTrace::cells(lines, 25, 22, "AMPS"), shows_amps)
          << "item " << k;
      EXPECT_TRUE(DrillTrace::cells(lines, 22, 68, " WATTS")) << "item " << k;
    }
  }
}

// ESC in an answer window: CONTINUE and CALCULATOR bring the same window back with the same
// values and the item is judged once; QUIT during the third item records 333.0 and no time.
class DrillEscOptions : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Drills, DrillEscOptions, ::testing::Values(1, 2));

TEST_P(DrillEscOptions, ContinueAndCalculatorReturnQuitRecords333) {
  const int exercise = GetParam();
  const std::vector<Item> items = drawn_items(4);
  std::string script = "button READY\n";
  script += "key Esc\nbutton CONTINUE\n" + item_script(typed_text(Answer::Right, expected_of(exercise, items[0])));
  script += "button CONTINUE\n";
  script += "key Esc\nbutton CALCULATOR\nbutton OFF\n" + item_script(typed_text(Answer::Wrong, expected_of(exercise, items[1])));
  script += "button CONTINUE\n";
  script += "key Esc\nbutton QUIT\n";
  TempFolder folder;
  ScriptedRun run = run_scripted(folder, "dcdrill", script, {"--ticks=4", "--clock=08:00:00", tail_of(exercise)});
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;

  std::vector<std::string> windows;
  for (const std::string& line : run.trace) {
    if (has(line, R"({"op":"window","name":")")) windows.push_back(line.substr(23, line.find('"', 23) - 23));
  }
  const std::string first = window_of(exercise, items[0]), second = window_of(exercise, items[1]),
                    third = window_of(exercise, items[2]);
  EXPECT_THAT(windows, ElementsAre("start", first, "yes or no", first, "go ahead", second, "yes or no",
                                   "CALC BUTTONS", second, "go ahead", third, "yes or no"));
  EXPECT_EQ(count_lines(run.trace, R"("text":"RIGHT ! !")"), 1);
  EXPECT_EQ(count_lines(run.trace, R"("text":"INCORRECT ANSWER")"), 1);
  // CALCULATOR found the calculator beside the program, which OFF closed.
  EXPECT_EQ(count_lines(run.trace, R"({"op":"run","name":"ZUMEX2","found":true)"), 1);
  EXPECT_EQ(count_lines(run.trace, R"({"op":"end","name":"ZUMEX2")"), 1);
  EXPECT_EQ(run.result.out, record_of(exercise == 1 ? "OHMS LAW               " : "POWER CALCULATIONS     ", "", "333.0"));
}

// The edges of the 7 % on circuits whose first item is known: 20 V over 1 A asks 20 ohms, 1 A
// through 100 ohms asks 100 volts, 10 V at 1 A uses 10 watts.
struct EdgeCase {
  int exercise;
  std::uint32_t ticks;
  Item first;
  const char* typed;
  bool right;
};

constexpr Item twenty_ohms{20, 252, 1, 3};
constexpr Item hundred_volts{25, 100, 1, 1};
constexpr Item ten_watts{10, 265, 1, 3};

const EdgeCase edge_cases[] = {
    {1, 1132, twenty_ohms, "18.7", true},   {1, 1132, twenty_ohms, "21.5", true},
    {1, 1132, twenty_ohms, "18.6", false},  {1, 1132, twenty_ohms, "21.6", false},
    {1, 1747, hundred_volts, "93.5", true}, {1, 1747, hundred_volts, "107.5", true},
    {1, 1747, hundred_volts, "93.4", false}, {1, 1747, hundred_volts, "107.6", false},
    {2, 23, ten_watts, "9.35", true},       {2, 23, ten_watts, "10.75", true},
    {2, 23, ten_watts, "9.34", false},      {2, 23, ten_watts, "10.76", false},
};

TEST(DrillJudging, SevenPercentOfTheTypedAnswer) {
  TempFolder folder;
  for (const EdgeCase& c : edge_cases) {
    SCOPED_TRACE(std::string("typed ") + c.typed);
    const Item first = drawn_items(c.ticks)[0];
    ASSERT_EQ((std::vector<int>{first.volts, first.ohms, first.amps, first.type}),
              (std::vector<int>{c.first.volts, c.first.ohms, c.first.amps, c.first.type}));
    const std::string script = "button READY\n" + item_script(c.typed) + "button CONTINUE\nkey Esc\nbutton QUIT\n";
    ScriptedRun run = run_scripted(folder, "dcdrill", script,
                                   {"--ticks=" + std::to_string(c.ticks), "--clock=08:00:00", tail_of(c.exercise)});
    ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
    EXPECT_EQ(count_lines(run.trace, R"("text":"RIGHT ! !")"), c.right ? 1 : 0);
    EXPECT_EQ(count_lines(run.trace, R"("text":"INCORRECT ANSWER")"), c.right ? 0 : 1);
  }
}

// The instruction card of each drill: its title twice, the formulas, the 4 % note and the
// "Component values" note.
TEST(DrillInstructionCards, TitleFormulasAndNotes) {
  TempFolder folder;
  struct Card {
    int exercise;
    const char* title;
    const char* formulas;
  };
  for (const Card& card : {Card{1, R"("x":146,"y":13,"colour":3,"text":"OHMS  LAW")",
                                R"("text":"I = -------")"},
                           Card{2, R"("x":208,"y":11,"colour":3,"text":"POWER")",
                                R"("text":"P = I  R")"}}) {
    ScriptedRun run = run_scripted(folder, "dcdrill", "key Esc\nkey Esc\nbutton QUIT\n",
                                   {"--ticks=4", tail_of(card.exercise)});
    ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
    EXPECT_EQ(count_lines(run.trace, card.title), 1);
    EXPECT_EQ(count_lines(run.trace, R"("font":"Helv Narrow 24","x":88,"y":127,"colour":1)"), 1);
    EXPECT_EQ(count_lines(run.trace, R"("font":"Helv Narrow 24","x":291,"y":114,"colour":1,"text":" E")"), 1);
    EXPECT_EQ(count_lines(run.trace, card.formulas), 1);
    EXPECT_EQ(count_lines(run.trace, "Answers within  approximately  4 %  of the computers"), 1);
    EXPECT_EQ(count_lines(run.trace, "Component values"), 1);
  }
}

}  // namespace
}  // namespace e2e
