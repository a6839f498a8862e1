/*
 * Checks the chart figures built from hand-made year series: the months an average divides by, the
 * rows of single bars, the place of the axis, and whether a chart has data.
 */
#include "budget/chart_sheet.hpp"

#include <gtest/gtest.h>

#include "budget/index.hpp"

using namespace budget;
using datadisk::SheetKind;

namespace {

// Both lists start at January, because m goes back to 1 between them; the inner assignment stores
// the month and hands the same value to the total.
YearSeries series(std::initializer_list<float> budget, std::initializer_list<float> actual) {
  YearSeries s;
  int m = 1;
  for (float v : budget) s.budget_total += (s.budget[at(m++)] = v);
  m = 1;
  for (float v : actual) s.actual_total += (s.actual[at(m++)] = v);
  return s;
}

}  // namespace

TEST(ChartSheet, AnItemsMonthsCountAgainstTotalExpenseAndItsSubAccountsKeepThem) {
  const YearSeries totals = series({10, 10, 10, 10, 10, 10}, {5});
  const ChartSheet rent = item_chart(series({600, 0, 0, 0, 0, 0, 600}, {400, 200}), 2, totals);
  // Rent has two budget months, but the totals have six, so the average is 1200 / 6 = 200.
  EXPECT_EQ(rent.counts, (MonthCounts{6, 2}));
  EXPECT_EQ(rent.table.budget_average, 200.0f);
  EXPECT_TRUE(rent.has_data);
  ASSERT_EQ(rent.bars.size(), 24u);
  // July's budget is the largest: the whole height from the axis up.
  const ChartBar& july = rent.bars[2 * (7 - 1)];
  EXPECT_EQ(july.kind, SheetKind::Budget);
  EXPECT_EQ(july.column, bar_column(7, SheetKind::Budget));
  EXPECT_EQ(july.rows, (BarRows{chart_top_row, lowest_base_row - 1, 0}));
  EXPECT_EQ(rent.bars[1].rows, (BarRows{lowest_base_row - 13, lowest_base_row - 1, 0}));  // 400 of 600

  // A sub-account of a losing month still stands on the lowest axis.
  const ChartSheet line = sub_account_chart(rent, series({-50, 20}, {}));
  EXPECT_EQ(line.counts, rent.counts);
  EXPECT_EQ(line.range.min_value, 0);
  EXPECT_FALSE(line.signed_scale);
  // The item's six months divide the line's sum, not the two it fills itself: (-50 + 20) / 6.
  EXPECT_EQ(line.table.budget_average, -30.0f / 6);

  const ChartSheet net = item_chart(series({0, 0}, {-40, 80}), 18, totals);
  EXPECT_TRUE(net.signed_scale);
  // Rows count downward, so a smaller base row is an axis moved up to leave room for -40.
  EXPECT_LT(net.geometry.base_row, lowest_base_row);
  EXPECT_FALSE(item_chart(series({0.5f}, {}), 2, totals).has_data);
}
