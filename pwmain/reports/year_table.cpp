#include "pwmain/reports/year_table.hpp"

#include "budget/index.hpp"
#include "budget/row_layout.hpp"
#include "pwmain/reports/report_cells.hpp"
#include "pwmain/shell/screen_ops.hpp"
#include "pwmain/shell/state_scope.hpp"

namespace reports {

using budget::at;
using budget::ReportRow;
using budget::RowCell;
using budget::share_cell;

namespace {

constexpr int name_column = 10;
constexpr int total_row = 20;
const std::string header = "  Month       Budget  %Bgt    Actual  %Act     Diff   %Mnth";
const std::string rule = "---------    -------  -----  -------  -----  -------  -----";

// The text that opens a row at the name column; written from `from`, with
// blanks before it, it covers whatever stood there and ends where it would.
RowCell lead_cell(int from, const std::string& text) {
  return budget::text_cell(from, std::string(static_cast<std::size_t>(name_column - from), ' ') + text);
}

constexpr FigureColumns year_columns{23, 31, 39, 47, 54, 63};

// The Total line keeps the year's %Mnth.
std::vector<RowCell> year_total_cells(RowCell lead, const ReportRow& r) {
  std::vector<RowCell> cells = total_cells(std::move(lead), r, year_columns);
  cells.push_back(share_cell(year_columns.category_share, r.category_share));
  return cells;
}

void write_month(shell::Context& ctx, int from, int m, const ReportRow& r) {
  shell::write_row(ctx, 6 + m, figure_cells(lead_cell(from, ctx.month_names[at(m)]), r, year_columns));
}

void write_total(shell::Context& ctx, int from, const ReportRow& r) {
  shell::write_row(ctx, total_row, year_total_cells(lead_cell(from, "Total"), r));
}

}  // namespace

void draw_year_table(shell::Context& ctx, const budget::YearSeries& series, const std::string& title,
                     int title_column, int item) {
  shell::LeftMarginScope margin(ctx, 10);
  shell::set_normal_video(ctx);
  const std::array<ReportRow, 13> rows = budget::year_rows(series, item);
  shell::write_at(ctx, 3, title_column, false, title);
  shell::write_at(ctx, 5, name_column, false, header);
  shell::write_at(ctx, 6, name_column, false, rule);
  for (int m = 1; m <= 12; ++m) write_month(ctx, name_column, m, rows[at(m)]);
  shell::write_at(ctx, 19, name_column, false, rule);
  write_total(ctx, name_column, rows[0]);
}

void repair_year_table(shell::Context& ctx, const budget::YearSeries& series, int item) {
  constexpr int from = 2;
  shell::LeftMarginScope margin(ctx, 10);
  shell::set_normal_video(ctx);
  const std::array<ReportRow, 13> rows = budget::year_rows(series, item);
  for (int m = 7; m <= 12; ++m) write_month(ctx, from, m, rows[at(m)]);
  shell::write_at(ctx, 19, from, false, std::string(name_column - from, ' ') + rule);
  write_total(ctx, from, rows[0]);
  for (int row = 21; row <= 24; ++row) shell::write_at(ctx, row, from, false, std::string(70, ' '));
}

}  // namespace reports
