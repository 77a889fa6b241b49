#include "clamp.h"

#include <gtest/gtest.h>

// Only values above the limit: the branch that keeps a value is never checked.
TEST(Clamp, ValueAboveTheLimitBecomesTheLimit) {
    EXPECT_EQ(ClampToLimit(12, 10), 10);
}
