/*
 * Checks the line breaking of the menu's messages, first without a row limit, then with one that,
 * once exceeded, drops the middle of the text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "course/course_program.h"

namespace course {
namespace {

using ::testing::ElementsAre;

TEST(Wrapped, BreaksAtBlanksAndAfterTheSlashesOfAPathAndNothingIsLost) {
  EXPECT_THAT(wrapped("THE RESULT WAS NOT LOGGED", 12), ElementsAre("THE RESULT", "WAS NOT", "LOGGED"));
  EXPECT_THAT(wrapped("TO /home/ann/.local/share/x.pdf", 14),
              ElementsAre("TO /home/ann/", ".local/share/", "x.pdf"));
  EXPECT_THAT(wrapped("ABCDEFGHIJ", 4), ElementsAre("ABCD", "EFGH", "IJ"));
  EXPECT_THAT(wrapped("", 10), ElementsAre());
}

TEST(WrappedIn, AMessageThatNeedsMoreRowsKeepsItsEnd) {
  EXPECT_THAT(wrapped_in("THE RESULT WAS NOT LOGGED", 12, 3), ElementsAre("THE RESULT", "WAS NOT", "LOGGED"));
  // Width 10 leaves 7 characters after the dots, so the last row ends with the text's final 7, "l:
  // gone".
  EXPECT_THAT(wrapped_in("cannot start /a/b/c/d/e/f/dcdrill: gone", 10, 2),
              ElementsAre("cannot", "...l: gone"));
}

}  // namespace
}  // namespace course
