#include "budget/year_series.hpp"

#include <gtest/gtest.h>

#include "budget/month_sheet.hpp"
#include "support/disk_fixture.hpp"

using namespace budget;

TEST(YearRows, SharesMarksAndTheSummedDifference) {
  testing_support::DiskFixture d;
  datadisk::DataDisk& disk = d.disk;
  auto month = [&](SheetKind kind, int m, float income, float rent) {
    MonthSheet s;
    clear_sheet(s, kind, m);
    s.line(1, 1) = income;
    s.line(2, 1) = rent;
    for (int c = 1; c <= 16; ++c) apply_category_sum(s, c);
    s.save_flags.fill(true);
    save_sheet(disk, s, false);
  };
  month(SheetKind::Budget, 1, 1000, 300);
  month(SheetKind::Actual, 1, 1100, 0);
  month(SheetKind::Actual, 2, 0, 199);
  YearSeries net = build_item_series(disk, 18, 0);
  EXPECT_EQ(net.actual_total, 1100 - 199);
  std::array<ReportRow, 13> rows = year_rows(net, 18);
  EXPECT_EQ(rows[1].difference, 1100 - 700);  // net income: actual minus budget
  EXPECT_FALSE(rows[2].category_share);       // no budget that month: the mark
  EXPECT_EQ(rows[0].difference, 400 - 199);
  std::array<ReportRow, 13> rent = year_rows(build_sub_account_series(disk, 2, 1, 0), 2);
  EXPECT_EQ(rent[1].difference, 300);
  EXPECT_EQ(rent[1].budget_share, 100);
  EXPECT_EQ(rent[0].category_share, (199.0f * 100) / 300);
  std::array<ReportRow, 13> empty = year_rows(build_item_series(disk, 5, 0), 5);
  EXPECT_FALSE(empty[3].budget_share || empty[0].category_share);
}
