#include "course/certificate.h"
#include "course/menu_memory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace course {
namespace {

using ::testing::HasSubstr;

constexpr double inner_border = 38;  // the thin line inside the thick one

// Every line of the page stays inside the border and clear of the lines above and below it,
// whatever the name: the widest name the menu takes (60 of its widest letter) is drawn smaller.
TEST(Certificate, EveryLineStaysInsideTheBorder) {
  Certificate c{"", "COMBINATION CIRCUITS THREE", "30 SEPTEMBER 2026", "01:23:45", "GRADE", "100.0"};
  for (const std::string& name : {std::string("Ann Smith"), std::string(max_name_length, 'W'),
                                  std::string(max_name_length, 'M'), std::string(1, 'W')}) {
    c.student = name;
    const std::vector<LinePlace> lines = certificate_lines(c);
    ASSERT_EQ(lines.size(), 8u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const LinePlace& line = lines[i];
      EXPECT_GT(line.x, inner_border + 10) << name << " line " << i;
      EXPECT_LT(line.x + line.width, certificate_width - inner_border - 10) << name << " line " << i;
      EXPECT_LT(line.top + line.height, certificate_height - inner_border) << name << " line " << i;
      if (i > 0) {
        EXPECT_GT(line.top, lines[i - 1].top + lines[i - 1].height) << name << " line " << i;
      }
    }
  }
}

TEST(Certificate, AShortNameKeepsTheLargeLetters) {
  Certificate c{"Ann Smith", "OHMS LAW", "1 MAY 2026", "00:04:12", "SCORE", "96.0"};
  const double short_pixel = certificate_lines(c)[2].pixel;
  c.student = std::string(max_name_length, 'W');
  const LinePlace long_name = certificate_lines(c)[2];
  EXPECT_LT(long_name.pixel, short_pixel);
  // The smaller name stands in the middle of the same line.
  const LinePlace short_name = [&] {
    c.student = "Ann Smith";
    return certificate_lines(c)[2];
  }();
  EXPECT_DOUBLE_EQ(long_name.top + long_name.height / 2, short_name.top + short_name.height / 2);
}

// What a command prints; the exit status is left out, the output tells.
std::string output_of(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// The page is text in the faces the screen's fonts come from, each embedded: it prints sharp
// and a reader finds the student's name in it. (pdffonts and pdftotext: Debian's poppler-utils.)
TEST(Certificate, IsTextInEmbeddedOutlineFaces) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("certificate_test_" + std::to_string(::getpid()) + ".pdf");
  Certificate c{"Ann Smith", "OHMS LAW", "1 MAY 2026", "00:04:12", "SCORE", "96.0"};
  ASSERT_EQ(write_certificate(path.string(), c), "");
  const std::string fonts = output_of("pdffonts '" + path.string() + "' 2>&1");
  const std::string text = output_of("pdftotext -layout '" + path.string() + "' - 2>&1");
  std::filesystem::remove(path);
  ASSERT_THAT(fonts, HasSubstr("emb sub uni")) << "pdffonts (poppler-utils) is needed: " << fonts;
  for (const char* face : {"BlankenburgUNZ1A", "LiberationSans ", "LiberationSans-Bold", "LiberationSerif"}) {
    EXPECT_THAT(fonts, HasSubstr(face));
  }
  std::istringstream lines(fonts);
  int faces = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("TrueType") == std::string::npos) continue;
    ++faces;
    EXPECT_THAT(line, HasSubstr(" yes yes ")) << "not embedded: " << line;
  }
  EXPECT_GE(faces, 4);
  for (const char* words : {"Certificate", "THIS CERTIFIES THAT", "Ann Smith", "OHMS LAW", "SCORE 96.0 %"}) {
    EXPECT_THAT(text, HasSubstr(words));
  }
}

// Menus printing the same exercise in the same second each keep their certificate: the name
// taken goes to the first, the others get the next free names, and nothing is left beside them.
TEST(Certificate, MenusPrintingAtOnceNeverReplaceOneAnothersCertificate) {
  namespace fs = std::filesystem;
  std::string folder = (fs::temp_directory_path() / "certificates.XXXXXX").string();
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  const std::string path = folder + "/certificate-20261221-101500-dcsolve-1.pdf";
  constexpr int menus = 6;
  std::vector<pid_t> children;
  for (int menu = 0; menu < menus; ++menu) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Certificate c{"Student " + std::to_string(menu), "SERIES CIRCUITS ONE", "21 DECEMBER 2026",
                    "00:04:12", "GRADE", "86.6"};
      std::string written;
      ::_exit(write_certificate(path, c, &written).empty() && written.ends_with(".pdf") ? 0 : 1);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::vector<std::string> names;
  std::vector<std::string> students;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string pdf{std::istreambuf_iterator<char>(in), {}};
    const std::size_t at = pdf.find("Certificate: Student ");
    if (at != std::string::npos) students.push_back(pdf.substr(at + 21, 1));
  }
  std::sort(names.begin(), names.end());
  std::sort(students.begin(), students.end());
  std::vector<std::string> expected_names;
  for (int n = 1; n <= menus; ++n) {
    expected_names.push_back("certificate-20261221-101500-dcsolve-1" +
                             (n == 1 ? std::string() : "-" + std::to_string(n)) + ".pdf");
  }
  std::sort(expected_names.begin(), expected_names.end());
  EXPECT_EQ(names, expected_names);
  EXPECT_EQ(students, (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace course
