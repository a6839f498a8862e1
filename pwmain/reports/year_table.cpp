#include "pwmain/reports/year_table.hpp"

#include "budget/index.hpp"
#include "budget/row_layout.hpp"
#include "pwmain/shell/screen_ops.hpp"
#include "pwmain/shell/state_scope.hpp"

namespace reports {

using budget::amount_cell;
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

std::vector<RowCell> month_cells(RowCell lead, const ReportRow& r) {
  return {std::move(lead),
          amount_cell(23, r.budget),
          share_cell(31, r.budget_share),
          amount_cell(39, r.actual),
          share_cell(47, r.actual_share),
          amount_cell(54, r.difference),
          share_cell(63, r.category_share)};
}

std::vector<RowCell> total_cells(RowCell lead, const ReportRow& r) {
  return {std::move(lead), amount_cell(23, r.budget), amount_cell(39, r.actual),
          amount_cell(54, r.difference), share_cell(63, r.category_share)};
}

void write_month(shell::Context& ctx, int from, int m, const ReportRow& r) {
  shell::write_row(ctx, 6 + m, month_cells(lead_cell(from, ctx.month_names[at(m)]), r));
}

void write_total(shell::Context& ctx, int from, const ReportRow& r) {
  shell::write_row(ctx, total_row, total_cells(lead_cell(from, "Total"), r));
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
