/*
 * Pins the sign place and trailing blank for positive, negative and zero values.
 */
#include "platform/number_text.hpp"

#include <gtest/gtest.h>

TEST(NumberText, PlatformNumberTextHasASignPlace) {
  EXPECT_EQ(platform::number_text(64), " 64 ");
  EXPECT_EQ(platform::number_text(-5), "-5 ");
  EXPECT_EQ(platform::number_text(0), " 0 ");
}
