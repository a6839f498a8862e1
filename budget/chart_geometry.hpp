#pragma once
#include <optional>
#include <vector>

#include "budget/row_layout.hpp"
#include "budget/year_series.hpp"
#include "datadisk/records.hpp"

namespace budget {

// The bar chart of a year: where its scale, legend, axis and bars go.
// Rows and columns are screen positions from 1.

// The divisors of the chart's two averages.
struct MonthCounts {
  int budget_months = 0;
  int actual_months = 0;
  bool operator==(const MonthCounts&) const = default;
};

// The months whose budget, and whose actual amount, is not 0.
MonthCounts nonzero_months(const YearSeries& series);
// Each count the larger of the two.
MonthCounts larger_counts(const MonthCounts& a, const MonthCounts& b);

struct ChartRange {
  float max_value = 0;  // the largest amount, at least 0
  float min_value = 0;  // the smallest amount, at most 0
};

// Budget months first, then actual months.
ChartRange item_range(const YearSeries& series);
// A sub-account chart never goes below its axis: its minimum stays 0.
ChartRange sub_account_range(const YearSeries& series);
// Net income needs some month that is not 0; every other chart an amount of 1
// or more, which also keeps the step from being 0.
bool has_chart_data(int item, const ChartRange& range);
// Net income with a negative month gets the chart with a zero row.
bool needs_signed_chart(int item, const ChartRange& range);

// A scale label, already placed: never right of `label_last_column`.
struct ScaleLabel {
  int row = 0;
  PlacedCell cell;
  bool operator==(const ScaleLabel&) const = default;
};

// The chart's fixed places on the screen, for every renderer.
inline constexpr int label_last_column = 15;  // the scale's labels end here
inline constexpr int chart_top_row = 3;
inline constexpr int chart_bottom_row = 24;  // row 25 is the key line
inline constexpr int lowest_base_row = 23;   // the ordinary chart's month axis
inline constexpr int axis_words_column = 7;  // "Month", on the base row
inline constexpr int bar_width = 2;          // columns
inline constexpr int legend_bar_offset = 4;  // the legend's bar stands after "bgt "

// The first of a bar's two columns: January's budget bar in 16, its actual bar in 18.
constexpr int bar_column(int month, datadisk::SheetKind kind) {
  return 4 * month + (kind == datadisk::SheetKind::Budget ? 12 : 14);
}
// The span of the bars: January's budget bar to December's actual bar.
inline constexpr int first_bar_column = bar_column(1, datadisk::SheetKind::Budget);
inline constexpr int last_bar_column = bar_column(12, datadisk::SheetKind::Actual) + bar_width - 1;

struct ChartGeometry {
  float step = 0;       // the amount one row of a bar stands for
  int base_row = lowest_base_row;  // the month axis; bars stand on it or hang from it
  int legend_row = 19;  // "bgt"
  int legend_column = 4;
  std::vector<ScaleLabel> labels;
  int actual_legend_row() const { return legend_row + 2; }  // "act"
};

// Axis on the lowest base row, five labels from the largest amount down.
ChartGeometry ordinary_chart(float max_value);
// The zero row at the level nearest 0 (the upper one on a tie), the legend
// on the side with room, and the largest, smallest and their halves.
ChartGeometry signed_chart(float max_value, float min_value);

// floor(amount / step + 0.5) in single precision; a height beyond any screen
// is held at a bound instead of overflowing, and one that is not a number is 0.
int bar_height(float amount, float step);

// The rows a bar takes from its base row up or down, cut to the chart's rows.
// A downward bar that is cut shows the cut mark on the last row it has.
struct BarRows {
  int top = 0;
  int bottom = -1;  // no rows when top > bottom
  int cut_row = 0;  // 0: not cut
  bool operator==(const BarRows&) const = default;
};
BarRows bar_rows(float amount, float step, int base_row);

// The table beside the chart.
struct ChartTable {
  float budget_total = 0;
  float actual_total = 0;
  float diff_total = 0;
  std::optional<float> budget_average;  // none for a month count of 0
  std::optional<float> actual_average;
  float average_difference = 0;  // a missing average counts as 0
};
// `item` chooses the differences' sign; for a sub-account, pass its category.
ChartTable chart_table(const YearSeries& series, int item, const MonthCounts& counts);

}  // namespace budget
