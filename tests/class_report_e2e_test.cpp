// The class report as a teacher gets it: `course --report` over a log of a few hundred results,
// read back from the PDF with pdftotext, and REPORT on the menu's RESULTS card.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/run_program.h"

namespace {

using e2e::RunRequest;
using e2e::TempFolder;

// The menu's exercises in its order, with the column label the grid shows.
struct Column {
  const char* program;
  int number;
  const char* name;
  const char* label;
};
constexpr Column columns[] = {
    {"dcsolve", 1, "SERIES CIRCUITS ONE", "1"},          {"dcsolve", 2, "SERIES CIRCUITS TWO", "2"},
    {"dcsolve", 3, "PARALLEL CIRCUITS ONE", "3"},        {"dcsolve", 4, "PARALLEL CIRCUITS TWO", "4"},
    {"dcsolve", 5, "COMBINATION CIRCUITS ONE", "5"},     {"dcsolve", 6, "COMBINATION CIRCUITS TWO", "6"},
    {"dcsolve", 7, "SERIES CIRCUITS THREE", "7"},        {"dcsolve", 8, "COMBINATION CIRCUITS THREE", "8"},
    {"dcsolve", 9, "SERIES RC CIRCUITS", "9"},           {"dcsolve", 10, "SERIES RL CIRCUITS", "10"},
    {"dcsolve", 11, "SERIES RLC CIRCUITS", "11"},        {"dcsolve", 12, "PARALLEL RLC CIRCUITS", "12"},
    {"dcsolve", 13, "PARALLEL RC CIRCUITS", "13"},       {"dcsolve", 14, "PARALLEL RL CIRCUITS", "14"},
    {"dcdrill", 1, "OHMS LAW", "D1"},                    {"dcdrill", 2, "POWER CALCULATIONS", "D2"},
    {"dcdrill", 3, "SERIES TROUBLESHOOTING", "D3"},      {"dcdrill", 4, "PARALLEL TROUBLESHOOTING", "D4"},
    {"dcdrill", 5, "COMBO TROUBLESHOOTING", "D5"},
};
constexpr int column_count = sizeof columns / sizeof columns[0];
const std::vector<std::string> students = {"Ada", "Ben", "Cy", "Dee", "Eli", "Fox"};

// What a cell of the grid must show, worked out from the lines as they are written.
struct Expected {
  int attempts = 0;
  double best = -1;
  std::string best_text;
  bool quit = false;
  std::string shown() const { return best >= 0 ? best_text : quit ? "QUIT" : "NONE"; }
};

struct Fixture {
  std::string csv;
  std::map<std::pair<int, int>, Expected> cells;  // (student, column)
  std::vector<int> bad_lines;                     // line numbers, from 1
};

// 300 results over six students, every exercise and ten days, with three lines that are not
// results among them. Ada is written in three letter cases: one student.
Fixture make_fixture() {
  Fixture f;
  f.csv = "date_time,student,program,exercise,exercise_name,elapsed_time,result\n";
  int line = 1;
  for (int k = 0; k < 300; ++k) {
    if (k == 10 || k == 150 || k == 299) {
      f.csv += k == 150 ? "2026-11-05 10:00:00,Ben,dcsolve\n" : "this is not a result\n";
      f.bad_lines.push_back(++line);
    }
    const int s = k % 6, c = (k * 7 + k / 19) % column_count;
    std::string name = students[s];
    if (s == 0 && k % 3 == 1) name = "ADA";
    if (s == 0 && k % 3 == 2) name = "ada";
    char when[32];
    std::snprintf(when, sizeof when, "2026-11-%02d %02d:%02d:00", 1 + k % 10, 8 + k % 9, k % 60);
    std::string result, elapsed = "00:05:00";
    Expected& e = f.cells[{s, c}];
    ++e.attempts;
    if (k % 11 == 0) {
      result = "quit", elapsed = "";
      e.quit = true;
    } else if (k % 17 == 0) {
      result = "no result", elapsed = "";
    } else {
      const double value = 30 + (k * 13) % 71 + (k % 2 ? 0.6 : 0.0);
      char text[16];
      std::snprintf(text, sizeof text, "%.1f", value > 100 ? 100.0 : value);
      result = text;
      if (std::stod(text) > e.best) e.best = std::stod(text), e.best_text = text;
    }
    f.csv += std::string(when) + "," + name + "," + columns[c].program + "," + std::to_string(columns[c].number) +
             "," + columns[c].name + "," + elapsed + "," + result + "\n";
    ++line;
  }
  return f;
}

std::string run_text(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
  ::pclose(pipe);
  return out;
}

// A word of the PDF and where it stands, as pdftotext -bbox gives them.
struct Word {
  double x0, y0, x1, y1;
  std::string text;
  double centre() const { return (x0 + x1) / 2; }
};

std::vector<std::vector<Word>> pdf_pages(const std::string& pdf) {
  const std::string html = run_text("pdftotext -bbox '" + pdf + "' - 2>&1");
  std::vector<std::vector<Word>> pages;
  static const std::regex word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::istringstream lines(html);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("<page ") != std::string::npos) pages.emplace_back();
    std::smatch m;
    if (!pages.empty() && std::regex_search(line, m, word)) {
      pages.back().push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
    }
  }
  return pages;
}

// The first page drawn at 72 dots an inch, so that a pixel is a point: its colour at (x, y).
class PagePicture {
 public:
  explicit PagePicture(const std::string& pdf) {
    m_bytes = run_text("pdftoppm -r 72 -f 1 -l 1 '" + pdf + "'");
    std::istringstream head(m_bytes);
    std::string magic;
    int max = 0;
    head >> magic >> m_width >> m_height >> max;
    m_data = static_cast<std::size_t>(head.tellg()) + 1;
  }
  unsigned rgb(double x, double y) const {
    const std::size_t at = m_data + 3 * (static_cast<std::size_t>(y) * m_width + static_cast<std::size_t>(x));
    if (at + 2 >= m_bytes.size()) return 0;
    auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(m_bytes[i])); };
    return byte(at) << 16 | byte(at + 1) << 8 | byte(at + 2);
  }

 private:
  std::string m_bytes;
  std::size_t m_width = 0, m_height = 0, m_data = 0;
};

std::string page_text(const std::vector<Word>& page) {
  std::string text;
  for (const Word& w : page) text += w.text + " ";
  return text;
}

class ClassReport : public testing::Test {
 protected:
  // Writes a file of the test's folder, making the folders on its way.
  std::string write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(m_folder.path(name)).parent_path());
    return m_folder.write(name, text);
  }
  e2e::RunResult report(std::vector<std::string> args) {
    RunRequest request{"course", {"--report"}, "", 20, {"XDG_DATA_HOME=" + m_folder.path("data")}};
    request.args.insert(request.args.end(), args.begin(), args.end());
    return e2e::run_program(request);
  }
  TempFolder m_folder;
};

// Every cell of the grid shows the student's best result and the number of attempts, or QUIT or
// NONE where no attempt came to a result; the report has the grid, a page a group and a page a
// student, and names the lines it skipped.
TEST_F(ClassReport, TheGridShowsEveryStudentsBestResultAndAttempts) {
  const Fixture fixture = make_fixture();
  const std::string log = m_folder.write("results.csv", fixture.csv);
  const std::string pdf = m_folder.path("report.pdf");
  const e2e::RunResult run = report({"--results=" + log, "--output=" + pdf});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "The class report is in " + pdf + "\n");
  const auto pages = pdf_pages(pdf);
  ASSERT_EQ(pages.size(), 1u + 3u + students.size());
  const std::vector<Word>& grid = pages[0];
  EXPECT_NE(page_text(grid).find("300 results of 6 students from 1 file."), std::string::npos);
  EXPECT_NE(page_text(grid).find("3 lines were skipped, not results: " + log + " line " +
                                 std::to_string(fixture.bad_lines[0]) + ", " + std::to_string(fixture.bad_lines[1]) +
                                 ", " + std::to_string(fixture.bad_lines[2])),
            std::string::npos)
      << page_text(grid);

  // The columns stand where their labels stand, in the row of STUDENT.
  double header_y = -1;
  for (const Word& w : grid) if (w.text == "STUDENT") header_y = w.y0;
  ASSERT_GT(header_y, 0);
  std::vector<double> centres(column_count, -1);
  for (const Word& w : grid) {
    if (std::abs(w.y0 - header_y) > 1) continue;
    for (int c = 0; c < column_count; ++c) if (w.text == columns[c].label) centres[c] = w.centre();
  }
  for (int c = 0; c < column_count; ++c) ASSERT_GT(centres[c], 0) << columns[c].label;

  // A cell's colour is its band's: under 70 %, 70 to 90 %, 90 % and more, grey without a result.
  const PagePicture picture(pdf);
  auto band_colour = [](const Expected& e) -> unsigned {
    if (e.best < 0) return 0xEEEEEE;
    return e.best < 70 ? 0xF8C8C8 : e.best < 90 ? 0xF8EBA8 : 0xC4E8C4;
  };
  std::vector<int> under_70(column_count, 0), with_result(column_count, 0);

  for (int s = 0; s < static_cast<int>(students.size()); ++s) {
    double name_y = -1;
    for (const Word& w : grid) if (w.text == students[s] && w.x0 < 60) name_y = w.y0;
    ASSERT_GT(name_y, 0) << students[s];
    std::map<int, std::string> shown, attempts;
    for (const Word& w : grid) {
      if (w.y0 < name_y - 6 || w.y0 > name_y + 9 || w.x0 < 180) continue;
      for (int c = 0; c < column_count; ++c) {
        if (std::abs(w.centre() - centres[c]) < 12) (w.text[0] == 'x' ? attempts : shown)[c] = w.text;
      }
    }
    for (int c = 0; c < column_count; ++c) {
      const auto cell = fixture.cells.find({s, c});
      const std::string where = students[s] + " " + columns[c].label;
      if (cell == fixture.cells.end()) {
        EXPECT_EQ(shown.count(c), 0u) << where;
        continue;
      }
      EXPECT_EQ(shown[c], cell->second.shown()) << where;
      EXPECT_EQ(attempts[c], "x" + std::to_string(cell->second.attempts)) << where;
      EXPECT_EQ(picture.rgb(centres[c] - 11, name_y + 3), band_colour(cell->second)) << where;
      if (cell->second.best >= 0) ++with_result[c], under_70[c] += cell->second.best < 70;
    }
  }
  // Under the grid, each column's count of students with a result and of those under 70 %.
  for (const auto& [label, counts] : {std::pair{"STUDENTS", &with_result}, std::pair{"OF", &under_70}}) {
    double y = -1;
    for (const Word& w : grid) if (w.text == label && w.x0 < 60) y = w.y0;
    ASSERT_GT(y, 0) << label;
    for (int c = 0; c < column_count; ++c) {
      std::string said;
      for (const Word& w : grid) {
        if (std::abs(w.y0 - y) < 2 && std::abs(w.centre() - centres[c]) < 12) said = w.text;
      }
      EXPECT_EQ(said, std::to_string((*counts)[c])) << label << " " << columns[c].label;
    }
  }
  // Ada in three letter cases is one student with one page.
  EXPECT_NE(page_text(pages[4]).find("Ada Results over time"), std::string::npos) << page_text(pages[4]);
}

// Two copies of one log (as from two lab machines) give the report of one.
TEST_F(ClassReport, TwoCopiesOfALogGiveTheReportOfOne) {
  const Fixture fixture = make_fixture();
  const std::string one = write("lab1/results.csv", fixture.csv);
  write("lab2/results.csv", fixture.csv);
  ASSERT_EQ(report({"--results=" + one, "--output=" + m_folder.path("one.pdf")}).exit_code, 0);
  ASSERT_EQ(report({"--results=" + m_folder.path("lab1"), "--results=" + m_folder.path("lab2"),
                    "--output=" + m_folder.path("two.pdf")}).exit_code, 0);
  const auto a = pdf_pages(m_folder.path("one.pdf")), b = pdf_pages(m_folder.path("two.pdf"));
  ASSERT_EQ(a.size(), b.size());
  EXPECT_NE(page_text(b[0]).find("300 results of 6 students from 2 files (300 lines seen twice, counted once)."),
            std::string::npos) << page_text(b[0]);
  for (std::size_t p = 1; p < a.size(); ++p) EXPECT_EQ(page_text(a[p]), page_text(b[p])) << "page " << p + 1;
}

TEST_F(ClassReport, AMissingLogGivesAReportThatSaysSo) {
  const std::string pdf = m_folder.path("empty.pdf");
  const e2e::RunResult run = report({"--results=" + m_folder.path("nowhere.csv"), "--output=" + pdf});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string text = page_text(pdf_pages(pdf)[0]);
  EXPECT_NE(text.find("NO RESULTS TO REPORT."), std::string::npos) << text;
  EXPECT_NE(text.find("NOT READ (MISSING OR NOT A FILE): " + m_folder.path("nowhere.csv")), std::string::npos);
}

TEST_F(ClassReport, BadOptionsAreNamed) {
  const struct {
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {{"--report", "--since=2026-02-30"}, "bad value \"2026-02-30\" for --since"},
      {{"--results=x.csv"}, "--results, --output, --since and --student go with --report"},
      {{"--report", "--output=a.pdf", "--output=b.pdf"}, "--output is given twice"},
      {{"--report", "--student"}, "--student needs a value"},
  };
  for (const auto& c : cases) {
    const e2e::RunResult run = e2e::run_program({"course", c.args, "", 20, {"XDG_DATA_HOME=" + m_folder.path("d")}});
    EXPECT_EQ(run.exit_code, 2) << c.said;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
  }
}

// REPORT on the RESULTS card writes the typed student's report into the data folder and says
// where.
TEST_F(ClassReport, ReportOnTheResultsCardWritesTheStudentsReport) {
  const Fixture fixture = make_fixture();
  write("data/courseware/results.csv", fixture.csv);
  const std::string dump = m_folder.path("card.txt");
  const std::string script = m_folder.write("script", "button READY\ntype Ben\nkey Enter\nbutton RESULTS\n"
                                                      "button REPORT\ntext " + dump + "\nbutton MENU\n");
  const e2e::RunResult run = e2e::run_program(
      {"course", {"--screen=headless", "--script=" + script}, "", 20,
       {"XDG_DATA_HOME=" + m_folder.path("data"), "XDG_STATE_HOME=" + m_folder.path("state")}});
  EXPECT_EQ(run.exit_code, 3) << run.err;  // the script ends on the menu
  const std::string card = e2e::read_bytes(dump);
  const std::string report_name = run_text("cd '" + m_folder.path("data/courseware") + "' && ls class-report-*.pdf");
  ASSERT_FALSE(report_name.empty());
  EXPECT_NE(card.find(report_name.substr(0, report_name.size() - 1)), std::string::npos) << card;
  const auto pages = pdf_pages(m_folder.path("data/courseware/") + report_name.substr(0, report_name.size() - 1));
  ASSERT_EQ(pages.size(), 1u + 3u + 1u) << page_text(pages[0]);  // Ben's row, the groups, Ben's page
  EXPECT_NE(page_text(pages[0]).find("CLASS REPORT: Ben"), std::string::npos);
}

}  // namespace
