/*
 * Checks the report rows against small months written to a test disk: shares, the sign of
 * differences, and where the mark takes the place of a percentage.
 */
#include "budget/report_figures.hpp"

#include <gtest/gtest.h>

#include "support/disk_fixture.hpp"

using namespace budget;

// The pairs are sub-account numbers and amounts: 11, 21 and 31 are the first lines of categories
// 2, 3 and 4. March's expense is 50 + 150 = 200 in the budget and 75 + 100 = 175 actual, so
// category 2 has 50 of 200, or 25 percent, and has used 75 of 50, or 150 percent.
TEST(MonthlyRows, SharesDifferencesAndMarks) {
  testing_support::DiskFixture d;
  d.month(SheetKind::Budget, 3, {{1, 1000}, {11, 50}, {21, 150}});
  d.month(SheetKind::Actual, 3, {{1, 1200}, {11, 75}, {31, 100}});
  d.month(SheetKind::Budget, 4, {{1, 1}, {11, 1}});
  RangeSums one = build_range_sums(d.disk, 3, 3, 0);
  Numbered<ReportRow, item_count> rows = monthly_rows(one);
  EXPECT_EQ(rows[2].difference, -25);
  EXPECT_EQ(rows[2].used_share, 150);
  EXPECT_EQ(rows[2].budget_share, 25);
  EXPECT_EQ(rows[1].difference, 200);
  EXPECT_EQ(rows[1].used_share, 120);
  EXPECT_FALSE(rows[1].budget_share || rows[1].actual_share);
  EXPECT_FALSE(rows[4].used_share);       // no budget: the mark
  EXPECT_FALSE(percent_fits(10000) || percent_fits(-1000));
  EXPECT_EQ(rows[17].difference, 200 - 175);  // total expense: budget minus actual
  EXPECT_EQ(rows[18].budget, 800);
  EXPECT_EQ(rows[18].difference, 1025 - 800);  // net income: actual minus budget
  // April adds 1 to income and 1 to expense, which shows that both months of the range are
  // counted.
  RangeSums range = build_range_sums(d.disk, 3, 4, 0);
  EXPECT_EQ(range.budget[1], 1001);
  EXPECT_EQ(range.budget[17], 201);
  Numbered<ReportRow, item_count> empty = monthly_rows(build_range_sums(d.disk, 5, 12, 0));
  EXPECT_EQ(empty[5].budget_share, 0);  // no total: 0.0, not the mark
  EXPECT_FALSE(empty[5].used_share);
}

TEST(SubAccountRows, IncomeHasNoSharesAndCountsActualMinusBudget) {
  testing_support::DiskFixture d;
  d.month(SheetKind::Budget, 1, {{1, 100}, {2, 50}, {11, 40}, {12, 10}});
  d.month(SheetKind::Actual, 1, {{1, 120}, {11, 30}, {12, 30}});
  SubAccountSums income = build_sub_account_sums(d.disk, 1, 1, 1, 0);
  Numbered<ReportRow, subaccounts_per_category> rows = sub_account_rows(income);
  EXPECT_EQ(rows[1].difference, 20);
  EXPECT_EQ(rows[2].difference, -50);
  EXPECT_FALSE(rows[1].budget_share || rows[1].actual_share);
  EXPECT_EQ(sub_account_total_row(income).difference, -30);
  SubAccountSums housing = build_sub_account_sums(d.disk, 2, 1, 1, 0);
  EXPECT_EQ(sub_account_rows(housing)[1].budget_share, 80);
  EXPECT_EQ(sub_account_rows(housing)[2].difference, -20);
  EXPECT_EQ(sub_account_total_row(housing).difference, 10 - 20);
  EXPECT_EQ(housing.budget_total, 50);
}

// 12.25 is exact in binary, so it is a true half and goes up to 12.3. Both limits are outside the
// range: 10000 and -1000 already give the mark.
TEST(ShownShare, RoundedOrEmptyWhereTheScreenShowsTheMark) {
  EXPECT_EQ(shown_share(12.25f), 12.3);
  EXPECT_EQ(shown_share(9999.9f), 9999.9);
  EXPECT_FALSE(shown_share(10000.0f));
  EXPECT_FALSE(shown_share(-1000.0f));
  EXPECT_FALSE(shown_share(std::nullopt));
}
