#include "course/certificate.h"
#include "course/menu_memory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include <string>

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

}  // namespace
}  // namespace course
