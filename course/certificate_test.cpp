#include "course/certificate.h"

#include <gtest/gtest.h>

#include <string>

namespace course {
namespace {

constexpr double inner_border = 38;  // the thin line inside the thick one

// Every line of the page stays inside the border and clear of the lines above and below it,
// whatever the name: the widest name the menu takes (40 of its widest letter) is drawn smaller.
TEST(Certificate, EveryLineStaysInsideTheBorder) {
  Certificate c{"", "COMBINATION CIRCUITS THREE", "30 SEPTEMBER 2026", "01:23:45", "GRADE", "100.0"};
  for (const std::string& name : {std::string("Ann Smith"), std::string(40, 'W'),
                                  std::string(40, 'M'), std::string(1, 'W')}) {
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
  c.student = std::string(40, 'W');
  const LinePlace long_name = certificate_lines(c)[2];
  EXPECT_LT(long_name.pixel, short_pixel);
  // The smaller name stands in the middle of the same line.
  const LinePlace short_name = [&] {
    c.student = "Ann Smith";
    return certificate_lines(c)[2];
  }();
  EXPECT_DOUBLE_EQ(long_name.top + long_name.height / 2, short_name.top + short_name.height / 2);
}

}  // namespace
}  // namespace course
