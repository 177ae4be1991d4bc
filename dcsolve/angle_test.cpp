/*
 * Checks the angle black box: arctangents in degrees with its nine-digit constant, one variable as
 * both argument and result, and operation codes it does not know.
 */
#include "dcsolve/angle.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace dcsolve {
namespace {

double arctangent(double x) {
  // Starts at -1, so a call that wrote nothing would not pass the check for 0.
  double result = -1;
  angle_black_box(angle_arctangent, x, result);
  return result;
}

TEST(AngleBlackBox, ArctangentInDegreesWithTheNineDigitConstant) {
  EXPECT_EQ(arctangent(0), 0);
  // 45 degrees is 57.2957795 x pi / 4, a little below 45.
  EXPECT_NEAR(arctangent(1), 44.9999999897, 1e-10);
  EXPECT_LT(arctangent(1), 45);
  EXPECT_NEAR(arctangent(-1), -44.9999999897, 1e-10);
  // A very large ratio approaches 57.2957795 x pi / 2, never 90.
  EXPECT_NEAR(arctangent(1e300), 89.9999999794, 1e-10);
  EXPECT_NEAR(arctangent(std::numeric_limits<double>::infinity()), 89.9999999794, 1e-10);
  EXPECT_LT(arctangent(1e300), 90);
  // The root of 3 is the tangent of 60 degrees, so the expected value is 60 scaled by the
  // constant's small error.
  EXPECT_NEAR(arctangent(std::sqrt(3.0)), 60 * 57.2957795 * M_PI / 180, 1e-12);
}

TEST(AngleBlackBox, ArgumentAndResultMayBeOneVariable) {
  double angle_work = 1;
  angle_black_box(angle_arctangent, angle_work, angle_work);
  EXPECT_NEAR(angle_work, 44.9999999897, 1e-10);
  angle_work = -2.5;
  angle_black_box(angle_magnitude, angle_work, angle_work);
  EXPECT_EQ(angle_work, 2.5);
}

TEST(AngleBlackBox, MagnitudeAndUnknownOperations) {
  double result = 0;
  angle_black_box(angle_magnitude, -0.75, result);
  EXPECT_EQ(result, 0.75);
  angle_black_box(angle_magnitude, 3, result);
  EXPECT_EQ(result, 3);
  // 7 is neither the arctangent nor the magnitude of 1, so either operation run by mistake would
  // show.
  result = 7;
  angle_black_box(2, 1, result);
  EXPECT_EQ(result, 7) << "an unknown operation leaves the result alone";
  angle_black_box(-1, 1, result);
  EXPECT_EQ(result, 7);
}

}  // namespace
}  // namespace dcsolve
