#pragma once
#include <vector>

#include "budget/chart_geometry.hpp"
#include "budget/year_series.hpp"
#include "datadisk/records.hpp"

namespace budget {

// One of the chart's 24 bars, where it stands.
struct ChartBar {
  int month = 1;
  datadisk::SheetKind kind = datadisk::SheetKind::Budget;
  int column = 0;  // the first of its bar_width columns
  BarRows rows;
};

// A year's bar chart, built once as a report's sheet is: the main program
// places it on its screen, the year's page renders it as SVG. Rows and
// columns are the screen's (chart_geometry.hpp names the fixed ones).
struct ChartSheet {
  int item = 1;  // for a sub-account, its category
  YearSeries series;
  MonthCounts counts;  // the averages' divisors
  ChartRange range;
  bool has_data = false;  // without it there is no chart, only a message
  bool signed_scale = false;
  ChartGeometry geometry;      // the scale's step and labels, the base row, the legend
  std::vector<ChartBar> bars;  // month by month, the budget's bar before the actual one
  ChartTable table;            // the totals and averages beside the chart
};

// Item `item`'s chart. Its averages count a month when the item or the
// year's total expense has an amount in it.
ChartSheet item_chart(const YearSeries& series, int item, const YearSeries& total_expense);
// One sub-account of the category of `item_chart`, with that chart's months counted.
ChartSheet sub_account_chart(const ChartSheet& item_chart, const YearSeries& series);

}  // namespace budget
