// The plug-ins' always-on check: a broken invariant stops the process with its place and text,
// also in a build without debug checks; a kept one does nothing and evaluates its text once.
#include "TvAssert.h"
#include <gtest/gtest.h>

TEST(TvAssertDeathTest, BrokenInvariantIsReportedAndStops) {
  int kinds = 0;
  EXPECT_DEATH(TV_ASSERT(kinds == 1), "TvAssertTest\\.cpp:[0-9]+: assertion failed: kinds == 1");
}

TEST(TvAssert, KeptInvariantEvaluatesItsConditionOnce) {
  int evaluated = 0;
  TV_ASSERT(++evaluated == 1);
  EXPECT_EQ(evaluated, 1);
}
