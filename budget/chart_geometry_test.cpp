#include "budget/chart_geometry.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "budget/chart_sheet.hpp"
#include "budget/index.hpp"

using namespace budget;
using datadisk::SheetKind;

namespace {

const float nan = std::numeric_limits<float>::quiet_NaN();
const float inf = std::numeric_limits<float>::infinity();

// The labels as "row:column:text" for a readable failure.
std::vector<std::string> shown(const ChartGeometry& g) {
  std::vector<std::string> out;
  for (const ScaleLabel& l : g.labels)
    out.push_back(std::to_string(l.row) + ":" + std::to_string(l.cell.column) + ":" + l.cell.text);
  return out;
}

YearSeries series(std::initializer_list<float> budget, std::initializer_list<float> actual) {
  YearSeries s;
  int m = 1;
  for (float v : budget) s.budget_total += (s.budget[at(m++)] = v);
  m = 1;
  for (float v : actual) s.actual_total += (s.actual[at(m++)] = v);
  return s;
}

}  // namespace

TEST(ChartGeometry, OrdinaryScaleFromTheLargestAmount) {
  struct Case {
    float max;
    float step;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {200, 10, {"3:13:200", "7:13:160", "11:13:120", "15:14:80", "19:14:40"}},
      {7, 0.35f, {"3:15:7", "7:15:6", "11:15:5", "15:15:4", "19:15:3"}},  // g = floor(7 / 5) = 1
      {999999, 49999.95f, {"3:10:999999", "7:10:800000", "11:10:600001", "15:10:400002", "19:10:200003"}},
      // Too wide for the field: the short form, ending before the first bar column.
      {1e12f, 5e10f, {"3:8:%1.0E+12", "7:8:%8.0E+11", "11:8:%6.0E+11", "15:8:%4.0E+11", "19:10:%2E+11"}},
  };
  for (const Case& c : cases) {
    ChartGeometry g = ordinary_chart(c.max);
    EXPECT_FLOAT_EQ(g.step, c.step) << c.max;
    EXPECT_EQ(g.base_row, 23);
    EXPECT_EQ(g.legend_row, 19);
    EXPECT_EQ(g.legend_column, 4);
    EXPECT_EQ(shown(g), c.labels) << c.max;
    for (const ScaleLabel& l : g.labels)
      EXPECT_LE(l.cell.column + static_cast<int>(l.cell.text.size()) - 1, label_last_column);
  }
}

TEST(ChartGeometry, SignedChartZeroRowLegendAndLabels) {
  struct Case {
    float max, min;
    float step;
    int base, legend;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      // Level 300 - 15 x 20 = 0 on row 18; -50 would stand on row 20.5 and goes to 21.
      {300, -100, 20, 18, 14, {"3:11:300", "10:11:150", "23:10:-100", "21:11:-50"}},
      // 10 and -10 tie: the upper level is the zero row.
      {290, -110, 20, 17, 13, {"3:11:290", "10:11:145", "23:10:-110", "20:11:-55"}},
      // Upper half on row 8.5 goes to 9; the lower half on row 19, the "act"
      // legend row, moves one row away from the axis.
      {240, -160, 20, 15, 17, {"3:11:240", "9:11:120", "23:10:-160", "20:11:-80"}},
      // All months at most 0: the axis on row 3 and no largest-amount label.
      {0, -100, 5, 3, 5, {"23:10:-100", "13:11:-50"}},
      // Near the axis there is no room for a middle label.
      {15, -85, 5, 6, 8, {"3:12:15", "23:11:-85", "15:11:-43"}},
      {100, -2, 5.1f, 23, 19, {"3:11:100", "13:12:50"}},
  };
  for (const Case& c : cases) {
    ChartGeometry g = signed_chart(c.max, c.min);
    EXPECT_FLOAT_EQ(g.step, c.step) << c.max << " " << c.min;
    EXPECT_EQ(g.base_row, c.base) << c.max << " " << c.min;
    EXPECT_EQ(g.legend_row, c.legend) << c.max << " " << c.min;
    EXPECT_EQ(g.legend_column, 3);
    EXPECT_EQ(shown(g), c.labels) << c.max << " " << c.min;
  }
}

TEST(ChartGeometry, ASpanBeyondSinglePrecisionStillHasAStep) {
  ChartGeometry g = signed_chart(3e38f, -3e38f);
  EXPECT_FLOAT_EQ(g.step, 3e37f);
  EXPECT_EQ(g.base_row, 13);
}

TEST(ChartGeometry, BarRowsWithTheHalfRowRuleAndCuts) {
  struct Case {
    float amount, step;
    int base;
    BarRows rows;
  };
  const Case cases[] = {
      {100, 10, 23, {13, 22, 0}},        {200, 10, 23, {3, 22, 0}},
      {5, 10, 23, {22, 22, 0}},                                     // exactly half a row draws one row
      {4.99f, 10, 23, {0, -1, 0}},                                  // less draws nothing
      {0, 10, 23, {0, -1, 0}},           {-5, 10, 23, {0, -1, 0}},  // a negative half row draws nothing
      {-15, 10, 23, {24, 24, 0}},                                   // one row fits below the axis
      {-15.01f, 10, 23, {24, 23, 24}},                              // more is cut: row 24 shows the mark
      {-1e12f, 0.05f, 23, {24, 23, 24}}, {1e12f, 0.05f, 23, {3, 22, 0}},
      {-100, 20, 18, {19, 23, 0}},       {300, 20, 18, {3, 17, 0}},
      {290, 20, 17, {3, 16, 0}},  // fifteen rows would reach the title row
      {nan, 10, 23, {0, -1, 0}},         {inf, inf, 23, {0, -1, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bar_rows(c.amount, c.step, c.base), c.rows) << c.amount << " / " << c.step;
  EXPECT_EQ(bar_height(-1e12f, 0.05f), -100);
  EXPECT_EQ(bar_height(-3.4e38f, 1e-30f), -100);
  EXPECT_EQ(bar_column(1, SheetKind::Budget), 16);
  EXPECT_EQ(bar_column(1, SheetKind::Actual), 18);
  EXPECT_EQ(bar_column(12, SheetKind::Actual), 62);
}

TEST(ChartGeometry, RangeAndWhetherThereIsAnythingToDraw) {
  YearSeries net = series({300, 0, -100}, {0, 50});
  ChartRange r = item_range(net);
  EXPECT_EQ(r.max_value, 300);
  EXPECT_EQ(r.min_value, -100);
  EXPECT_TRUE(needs_signed_chart(18, r));
  EXPECT_FALSE(needs_signed_chart(2, r));
  EXPECT_EQ(sub_account_range(net).min_value, 0);
  EXPECT_EQ(item_range(series({nan, 3}, {})).max_value, 3);

  struct Case {
    int item;
    float max, min;
    bool data;
  };
  for (const Case& c :
       {Case{2, 0.99f, 0, false}, Case{2, 1, 0, true}, Case{2, 0, -50, false}, Case{18, 0, 0, false},
        Case{18, 0, -5, true}, Case{18, 0.5f, 0, true}, Case{17, 3e38f, 0, true}})
    EXPECT_EQ(has_chart_data(c.item, {c.max, c.min}), c.data) << c.item << " " << c.max << " " << c.min;
}

TEST(ChartGeometry, MonthCountsTotalsAndAverages) {
  YearSeries totals = series({10, 10, 10, 10, 10, 10}, {5});
  YearSeries rent = series({600, 0, 0, 0, 0, 0, 600}, {400, 200});
  MonthCounts counts = larger_counts(nonzero_months(totals), nonzero_months(rent));
  EXPECT_EQ(nonzero_months(rent), (MonthCounts{2, 2}));
  EXPECT_EQ(counts, (MonthCounts{6, 2}));

  struct Case {
    int item;
    MonthCounts counts;
    float diff_total;
    std::optional<float> budget_average, actual_average;
    float average_difference;
  };
  const Case cases[] = {
      {2, {6, 2}, 600, 200, 300, -100},
      {1, {6, 2}, -600, 200, 300, 100},  // income: actual minus budget
      {18, {6, 2}, -600, 200, 300, 100},
      {2, {6, 0}, 600, 200, std::nullopt, 200},  // a missing average counts as 0
      {1, {0, 2}, -600, std::nullopt, 300, 300},
  };
  for (const Case& c : cases) {
    ChartTable t = chart_table(rent, c.item, c.counts);
    EXPECT_EQ(t.budget_total, 1200);
    EXPECT_EQ(t.actual_total, 600);
    EXPECT_EQ(t.diff_total, c.diff_total) << c.item;
    EXPECT_EQ(t.budget_average, c.budget_average) << c.item;
    EXPECT_EQ(t.actual_average, c.actual_average) << c.item;
    EXPECT_EQ(t.average_difference, c.average_difference) << c.item;
  }
}

TEST(ChartSheet, AnItemsMonthsCountAgainstTotalExpenseAndItsSubAccountsKeepThem) {
  const YearSeries totals = series({10, 10, 10, 10, 10, 10}, {5});
  const ChartSheet rent = item_chart(series({600, 0, 0, 0, 0, 0, 600}, {400, 200}), 2, totals);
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
  EXPECT_EQ(line.table.budget_average, -30.0f / 6);

  const ChartSheet net = item_chart(series({0, 0}, {-40, 80}), 18, totals);
  EXPECT_TRUE(net.signed_scale);
  EXPECT_LT(net.geometry.base_row, lowest_base_row);
  EXPECT_FALSE(item_chart(series({0.5f}, {}), 2, totals).has_data);
}
