#include "dcsolve/grading.h"

#include <gtest/gtest.h>

namespace dcsolve {
namespace {

TEST(Judge, StrictlyBelowSevenPerCentEitherSide) {
  struct Case {
    double correct, typed;
    Verdict verdict;
  };
  const Case cases[] = {
      {50, 53.49, Verdict::Right}, {50, 46.51, Verdict::Right},  {50, 53.5, Verdict::Wrong},
      {50, 46.5, Verdict::Wrong},  {29.24, 0.0292, Verdict::Wrong},  // amperes where mA are asked
      {29.24, 0, Verdict::Wrong},  {1200, 1200, Verdict::Right},
  };
  for (const Case& c : cases) EXPECT_EQ(judge(c.correct, c.typed, 7), c.verdict) << c.correct << " " << c.typed;
}

TEST(GradeOf, PerCentOfTheItemsGraded) {
  EXPECT_EQ(grade_of(15, 0), 100);
  EXPECT_EQ(grade_of(12, 3), 80);
  EXPECT_NEAR(grade_of(13, 2), 86.666666, 1e-5);
  EXPECT_EQ(grade_of(0, 12), 0);
  EXPECT_EQ(grade_of(0, 0), 0) << "nothing graded records 0, not 0 / 0";
}

}  // namespace
}  // namespace dcsolve
