#include "values/values.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace values {
namespace {

TEST(Condition, OrThenAndIsEvaluatedLeftToRight) {
  // first OR second AND third, with the third false, is (true OR true) AND false.
  EXPECT_FALSE(Condition(true).or_(true).and_(false).value());
  // And the other way round: false AND false OR true is true, not false AND (false OR true).
  EXPECT_TRUE(Condition(false).and_(false).or_(true).value());
}

TEST(TextEqual, IgnoresLetterCaseOnly) {
  EXPECT_TRUE(text_equal("Q", "q"));
  EXPECT_FALSE(text_equal("q", "a"));
  EXPECT_FALSE(text_equal("q", "qq"));
  EXPECT_TRUE(text_equal("", ""));
  // Only A-Z and a-z fold: '@' (40h) and '`' (60h) are the neighbours of the letters.
  EXPECT_FALSE(text_equal("@", "`"));
  EXPECT_FALSE(text_equal("[", "{"));
}

TEST(TextEqual, ComparesUpToSeventyNineCharacters) {
  std::string a(79, 'x');
  EXPECT_TRUE(text_equal(a + "1", a + "2"));
  EXPECT_FALSE(text_equal(a.substr(1) + "1", a.substr(1) + "2"));
}

TEST(List, ReadsPastTheEndGiveZeroAndIndexZeroMeansOne) {
  List<double> values(10);
  for (std::size_t i = 1; i <= 10; ++i) values.set(i, static_cast<double>(i));
  EXPECT_EQ(values.get(11), 0.0);
  EXPECT_EQ(values.size(), 10u);
  EXPECT_EQ(values.get(0), 1.0);
  values.set(0, 42.0);
  EXPECT_EQ(values.get(1), 42.0);
}

TEST(List, WritesBeyondTheCapacityAreDropped) {
  List<std::string> texts(3);
  texts.set(2, "b");
  EXPECT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts.get(1), "");
  texts.set(4, "d");
  EXPECT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts.get(4), "");
}

TEST(IntegerStore, TakesTheFloorAndKeepsTheLowSixteenBits) {
  struct Case {
    double value;
    std::int16_t integer;
  };
  for (const Case& c : {Case{7.9, 7}, Case{-0.5, -1}, Case{70000, 4464}, Case{40000, -25536},
                        Case{-7.1, -8}}) {
    EXPECT_EQ(to_integer(c.value), c.integer) << c.value;
  }
  EXPECT_EQ(to_long(7.9), 7);
  EXPECT_EQ(to_long(1e12), std::numeric_limits<std::int32_t>::max());
}

TEST(SameDecimal, IsExact) {
  const double one = 1.0;
  EXPECT_TRUE(same_decimal(one, 1.0));
  EXPECT_FALSE(same_decimal(one, std::nextafter(one, 2.0)));
  EXPECT_FALSE(same_decimal(0.0, -0.0));
  EXPECT_TRUE(decimal_less(-0.0, 0.0));
  EXPECT_FALSE(decimal_less(0.0, -0.0));
  EXPECT_FALSE(decimal_less(0.0, 0.0));
  EXPECT_TRUE(decimal_less(-1.0, -0.0));
}

TEST(Text, AssignmentIsCutToCapacityAndEndsAtLineBreaks) {
  Text short_text(4, "abcdef");
  EXPECT_EQ(short_text.view(), "abc");
  Text joined(80);
  joined.assign({"ELAPSED", std::string_view("\r rest"), " TIME"});
  EXPECT_EQ(joined.view(), "ELAPSED TIME");
}

}  // namespace
}  // namespace values
