// The stand-in's always-on check: a broken invariant stops the host with its place and text,
// also in a build without debug checks; a kept one does nothing and evaluates its text once.
#include "standin_assert.h"
#include <gtest/gtest.h>

TEST(StandinAssertDeathTest, BrokenInvariantIsReportedAndStops) {
  int depth = 0;
  EXPECT_DEATH(STANDIN_ASSERT(depth > 0), "StandinAssertTest\\.cpp:[0-9]+: assertion failed: depth > 0");
}

TEST(StandinAssert, KeptInvariantEvaluatesItsConditionOnce) {
  int evaluated = 0;
  STANDIN_ASSERT(++evaluated == 1);
  EXPECT_EQ(evaluated, 1);
}
