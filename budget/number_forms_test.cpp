/*
 * Pins the exact text of both column forms, the short form and the words for sums that are not
 * finite, then checks that the rounded values agree with that text.
 */
#include "budget/number_forms.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace budget;

TEST(NumberForms, AmountsInSevenColumns) {
  // Covers the edge of the field: seven characters fit, the eight of 12345678 bring the mark and
  // no padding. 2.5 gives 3, where rounding halves to even would give 2.
  const std::pair<float, std::string> cases[] = {
      {0, "      0"},       {-0.0f, "      0"},   {1234, "   1234"},       {999999, " 999999"},
      {-999999, "-999999"}, {9999999, "9999999"}, {12345678, "%12345678"}, {2.5f, "      3"},
      {-2.5f, "     -3"},   {2.4f, "      2"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(format_amount(value), text) << value;
}

TEST(NumberForms, PercentagesWithOneDecimal) {
  // 10000.0 takes seven characters and overflows the six columns, while 9999.9 just fills them.
  const std::pair<float, std::string> cases[] = {
      {12.25f, "  12.3"}, {-12.25f, " -12.3"}, {0, "   0.0"},       {100, " 100.0"},
      {0.5f, "   0.5"},   {9999.9f, "9999.9"}, {10000, "%10000.0"}, {-999.9f, "-999.9"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(format_percent(value), text) << value;
}

TEST(NumberForms, OverflowedSumsAndTheShortForm) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(format_amount(inf), "%INF");
  EXPECT_EQ(format_amount(-inf), "%-INF");
  EXPECT_EQ(format_percent(std::numeric_limits<float>::quiet_NaN()), "%NAN");
  EXPECT_EQ(format_amount(1.7e38f).size(), 40u);  // every digit, after the "%"
  EXPECT_EQ(short_number_form(1.2e12), "%1.2E+12");
  // The mantissa 1.1999988 rounds to 1.2 at one decimal.
  EXPECT_EQ(short_number_form(-11999988), "%-1.2E+07");
}

TEST(NumberForms, ShownValuesAreWhatTheFormsPrint) {
  const std::pair<float, double> amounts[] = {{2.5f, 3}, {-2.5f, -3}, {-0.4f, 0}, {1234, 1234}};
  for (const auto& [value, shown] : amounts) {
    EXPECT_EQ(shown_amount(value), shown) << value;
    // -0.0 == 0 holds, so the comparison above cannot tell the sign and it is tested by itself.
    EXPECT_FALSE(std::signbit(shown_amount(value)) && shown == 0);
  }
  const std::pair<float, double> percents[] = {{12.25f, 12.3}, {-12.25f, -12.3}, {-0.04f, 0}, {150, 150}};
  for (const auto& [value, shown] : percents) EXPECT_EQ(shown_percent(value), shown) << value;
}
