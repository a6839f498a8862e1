/*
 * Writes one item's sheet: a title, the month-by-month table, a small block of totals, averages
 * and month counts to its right, and under that block a column chart or a line of text in its
 * place. write_item_sheet first settles whether two extra columns of unassigned figures are
 * needed, because that moves the block and the chart and lengthens the months' formulas before the
 * table is written. The block and the chart then point at the table's cells by position, so the
 * shared row constants must match where the table's lines land.
 */
#include "pwtool/export/xlsx_item_sheet.hpp"

#include "budget/index.hpp"
#include "budget/number_forms.hpp"
#include "pwtool/export/sheet_names.hpp"

namespace pwtool {

namespace {

using budget::at;

constexpr int title_row = 0;
constexpr int heading_row = 1;
// The block beside the table fills rows 1 to 4, so the chart starts at row 6 with row 5 left
// empty.
constexpr int chart_row = heading_row + 5;
constexpr const char* no_chart = "No data to chart.";

// The totals and averages the main program shows beside its chart, from column `left`.
void write_chart_table(XlsxCells& cells, int left, const budget::ChartSheet& chart, int item_number) {
  const budget::ChartTable& t = chart.table;
  const int b = left + 1, a = left + 2, d = left + 3;
  const int total = heading_row + 1, average = heading_row + 2, months = heading_row + 3;
  cells.text(heading_row, b, "Budget", cells.formats().figure_heading);
  cells.text(heading_row, a, "Actual", cells.formats().figure_heading);
  cells.text(heading_row, d, "Diff", cells.formats().figure_heading);
  cells.text(total, left, "Total");
  // The block's totals only point at the table's total row, so an edit to a month in the
  // spreadsheet carries through to them.
  cells.amount_formula(total, b, cell_name(item_total_row, BudgetColumn), t.budget_total);
  cells.amount_formula(total, a, cell_name(item_total_row, ActualColumn), t.actual_total);
  cells.amount_formula(total, d, difference_formula(item_number, cell_name(total, b), cell_name(total, a)),
                       t.diff_total);
  cells.text(average, left, "Average");
  // Total divided by the number of months two rows below it. With no months the formula gives the
  // mark as text instead of a division error.
  auto mean = [&](int column) {
    const std::string count = cell_name(months, column);
    return "IF(" + count + "=0,\"" + budget::percent_mark + "\"," + cell_name(total, column) + "/" + count +
           ")";
  };
  cells.amount_or_mark_formula(average, b, mean(b), t.budget_average);
  cells.amount_or_mark_formula(average, a, mean(a), t.actual_average);
  // A missing average counts as 0.
  auto or_zero = [&](int column) {
    const std::string c = cell_name(average, column);
    return "IF(ISNUMBER(" + c + ")," + c + ",0)";
  };
  // An average may be the mark, which is text, and subtracting text would give an error in the
  // cell; hence each side passes through or_zero.
  cells.amount_formula(average, d, difference_formula(item_number, or_zero(b), or_zero(a)),
                       t.average_difference);
  cells.text(months, left, "Months");
  cells.number(months, b, chart.counts.budget_months);
  cells.number(months, a, chart.counts.actual_months);
}

// `sheet_name` must be the name the sheet was added under, because the series find their cells
// through it. The ranges take rows 2 to 13, the twelve months, and stop short of the total in row
// 14.
void insert_chart(lxw_workbook* workbook, lxw_worksheet* sheet, const std::string& sheet_name,
                  const std::string& title, int row, int column) {
  lxw_chart* chart = workbook_add_chart(workbook, LXW_CHART_COLUMN);
  const std::string q = '=' + quoted_sheet(sheet_name) + '!';
  auto range = [&](int c) {
    return q + cell_name(item_first_month_row, c, true) + ":" + cell_name(item_total_row - 1, c, true);
  };
  const std::string months = range(NameColumn);
  for (int c : {BudgetColumn, ActualColumn}) {
    lxw_chart_series* series = chart_add_series(chart, months.c_str(), range(c).c_str());
    // The series is named by a reference to its heading cell, so the legend follows the table's
    // heading.
    const std::string name = q + cell_name(heading_row, c, true);
    chart_series_set_name(series, name.c_str());
  }
  const std::string chart_title = title + ": budget against actual";
  chart_title_set_name(chart, chart_title.c_str());
  chart_axis_set_num_format(chart->y_axis, "#,##0");
  chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
  worksheet_insert_chart(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), chart);
}

}  // namespace

void write_item_sheet(lxw_workbook* workbook, lxw_worksheet* sheet, const XlsxFormats& formats,
                      const std::string& sheet_name, const std::string& title, const ItemFigures& item,
                      int item_number, TableSources sources) {
  XlsxCells cells(sheet, formats);
  cells.text(title_row, KeyColumn, title, formats.title);
  write_table_heading(cells, heading_row, item.sheet);
  // Year tables take the sign of their differences from this. `sources` is the function's own
  // copy, so the caller's is untouched.
  sources.item = item_number;
  // UsedShare is column 7, so the block starts at column 9 with column 8 empty. With unassigned
  // figures those take 9 and 10, and the block moves to 12.
  int left = UsedShare + 2;
  if (!item.unassigned.empty()) {
    // What the stored totals hold beyond their parts, added into each month.
    const int ub = UsedShare + 2, ua = UsedShare + 3;
    cells.text(heading_row, ub, "Unassigned budget", formats.figure_heading);
    cells.text(heading_row, ua, "Unassigned actual", formats.figure_heading);
    // Gives the loop a string to append to for each month, however many formulas the caller
    // passed.
    sources.budget.resize(budget::month_count);
    sources.actual.resize(budget::month_count);
    for (int m = 1; m <= budget::month_count; ++m) {
      const int row = item_first_month_row + m - 1;
      cells.amount(row, ub, item.unassigned[at(m)].budget);
      cells.amount(row, ua, item.unassigned[at(m)].actual);
      // The unassigned figures are indexed by month number from 1, the formulas by table line from
      // 0.
      std::string& b = sources.budget[at(m - 1)];
      std::string& a = sources.actual[at(m - 1)];
      // Each month's figure is a sum of other sheets' cells: the gap is one more part.
      b += '+' + cell_name(row, ub);
      a += '+' + cell_name(row, ua);
    }
    left = ua + 2;
  }
  write_report_table(cells, item_first_month_row, item.sheet, sources);
  write_chart_table(cells, left, item.chart, item_number);
  if (item.chart.has_data)
    insert_chart(workbook, sheet, sheet_name, title, chart_row, left);
  else
    cells.text(chart_row, left, no_chart);
  lay_out_page(sheet, heading_row + 1, true);
}

}  // namespace pwtool
