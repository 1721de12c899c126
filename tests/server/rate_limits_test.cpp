// The rate limits: a minute's worth at once, then as fast as the bucket
// fills again, each address on its own.
#include "server/rate_limits.h"

#include <gtest/gtest.h>

namespace {

TEST(RateLimits, ABucketEmptiesAndFillsAgainAtItsRate) {
  RateLimits limits(60);  // one a second
  const auto start = std::chrono::steady_clock::now();
  int wait = 0;
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(limits.Allow("a", &wait, start)) << i;
  EXPECT_FALSE(limits.Allow("a", &wait, start));
  EXPECT_EQ(wait, 1);
  EXPECT_TRUE(limits.Allow("b", &wait, start));
  EXPECT_FALSE(limits.Allow("a", &wait, start + std::chrono::milliseconds(500)));
  EXPECT_TRUE(limits.Allow("a", &wait, start + std::chrono::milliseconds(1600)));
  EXPECT_FALSE(limits.Allow("a", &wait, start + std::chrono::milliseconds(1700)));
  // Long idle fills it to a minute's worth, no more.
  const auto later = start + std::chrono::hours(1);
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(limits.Allow("a", &wait, later)) << i;
  EXPECT_FALSE(limits.Allow("a", &wait, later));
  RateLimits none(0);
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(none.Allow("a", &wait, start));
}

}  // namespace
