/*
 * Checks accepted and refused year texts; 19XX is refused as typed, yet marks a sample disk.
 */
#include "budget/year_text.hpp"

#include <gtest/gtest.h>

#include "budget/sample_disk.hpp"

TEST(YearText, FourDigitsOrBlanks) {
  for (const char* good : {"1987", "0000", "19 3", "    "})
    EXPECT_TRUE(budget::is_typed_year_text(good)) << good;
  for (const char* bad : {"198", "19870", "19XX", "19-3", ""})
    EXPECT_FALSE(budget::is_typed_year_text(bad)) << bad;
  EXPECT_TRUE(budget::is_sample_disk("19XX"));
}
