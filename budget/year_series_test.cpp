/*
 * Checks the yearly table's rows against a small disk with two months of amounts, covering signs,
 * shares and missing budgets.
 */
#include "budget/year_series.hpp"

#include <gtest/gtest.h>

#include "support/disk_fixture.hpp"

using namespace budget;

TEST(YearRows, SharesMarksAndTheSummedDifference) {
  testing_support::DiskFixture d;
  datadisk::DataDisk& disk = d.disk;
  // Income on line 1 of category 1, rent on line 1 of category 2.
  d.month(SheetKind::Budget, 1, {{1, 1, 1000}, {2, 1, 300}});
  d.month(SheetKind::Actual, 1, {{1, 1, 1100}});
  d.month(SheetKind::Actual, 2, {{2, 1, 199}});
  YearSeries net = build_item_series(disk, 18, 0);
  EXPECT_EQ(net.actual_total, 1100 - 199);
  Numbered<ReportRow, month_count> rows = year_rows(net, 18);
  EXPECT_EQ(rows[1].difference, 1100 - 700);  // net income: actual minus budget
  EXPECT_FALSE(rows[2].used_share);       // no budget that month: the mark
  // January gives 1100 - 700 = 400; February has no budget and 199 of rent, so it gives -199.
  EXPECT_EQ(rows[0].difference, 400 - 199);
  Numbered<ReportRow, month_count> rent = year_rows(build_sub_account_series(disk, 2, 1, 0), 2);
  EXPECT_EQ(rent[1].difference, 300);
  // January holds the whole year's rent budget, hence 100 percent.
  EXPECT_EQ(rent[1].budget_share, 100);
  EXPECT_EQ(rent[0].used_share, (199.0f * 100) / 300);
  // Item 5 has no amounts, so both yearly totals are zero and the shares stay empty.
  Numbered<ReportRow, month_count> empty = year_rows(build_item_series(disk, 5, 0), 5);
  EXPECT_FALSE(empty[3].budget_share || empty[0].used_share);
}
