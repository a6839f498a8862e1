/*
 * Each entry function sets the series, month counts and range, from which one shared step derives
 * scale, bars and table.
 */
#include "budget/chart_sheet.hpp"

#include "budget/index.hpp"

namespace budget {

namespace {

// The scale, bars and table of a chart whose series, counts and range are set.
ChartSheet completed(ChartSheet c) {
  c.has_data = has_chart_data(c.item, c.range);
  c.signed_scale = needs_signed_chart(c.item, c.range);
  c.geometry =
      c.signed_scale ? signed_chart(c.range.max_value, c.range.min_value) : ordinary_chart(c.range.max_value);
  // Month m's budget bar lands at index 2 * (m - 1), its actual bar right after: July's are 12 and
  // 13.
  for (int m = 1; m <= month_count; ++m)
    for (datadisk::SheetKind kind : {datadisk::SheetKind::Budget, datadisk::SheetKind::Actual}) {
      const float amount =
          kind == datadisk::SheetKind::Budget ? c.series.budget[at(m)] : c.series.actual[at(m)];
      // In a year of zeros the step is 0, and 0 / 0 gives a bar without rows.
      c.bars.push_back(
          {m, kind, bar_column(m, kind), bar_rows(amount, c.geometry.step, c.geometry.base_row)});
    }
  c.table = chart_table(c.series, c.item, c.counts);
  return c;
}

}  // namespace

ChartSheet item_chart(const YearSeries& series, int item, const YearSeries& total_expense) {
  ChartSheet c;
  c.item = item;
  c.series = series;
  // Counts are compared, not months: 6 and 2 give 6.
  c.counts = larger_counts(nonzero_months(total_expense), nonzero_months(series));
  c.range = item_range(series);
  return completed(c);
}

ChartSheet sub_account_chart(const ChartSheet& item_chart, const YearSeries& series) {
  ChartSheet c;
  c.item = item_chart.item;
  c.series = series;
  // With 6 months kept from the item, budgets of -50 and 20 average -5, not -15.
  c.counts = item_chart.counts;
  c.range = sub_account_range(series);
  return completed(c);
}

}  // namespace budget
