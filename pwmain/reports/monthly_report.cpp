#include "pwmain/reports/monthly_report.hpp"

#include "budget/index.hpp"
#include "budget/report_figures.hpp"
#include "pwmain/entry/category_cursor.hpp"
#include "pwmain/entry/prompts.hpp"
#include "pwmain/reports/report_cells.hpp"
#include "pwmain/reports/report_title.hpp"
#include "pwmain/reports/sub_account_report.hpp"
#include "pwmain/shell/choice_fields.hpp"
#include "pwmain/shell/screen_ops.hpp"
#include "pwmain/shell/state_scope.hpp"

namespace reports {

namespace {

constexpr int ref_range_sums = 4110;
constexpr const char* header = "   Category         Budget  %Bgt    Actual  %Act     Diff    %Cat";
constexpr const char* rule = "----------------   -------  -----  -------  -----  -------   -----";

void draw_report(shell::Context& ctx, const ReportPeriod& period, const budget::RangeSums& sums) {
  write_report_heading(ctx, 2, period.title);
  shell::write_at(ctx, 3, label_column, false, header);
  shell::write_at(ctx, 4, label_column, false, rule);
  std::array<budget::ReportRow, 19> rows = budget::monthly_rows(sums);
  for (int i = 1; i <= 16; ++i)
    shell::write_row(ctx, 4 + i,
                     figure_cells(shell::item_entry(ctx, i), rows[budget::at(i)], monthly_columns));
  shell::write_at(ctx, 21, label_column, false, rule);
  shell::write_row(ctx, 22, total_cells("Total Expense", rows[17], monthly_columns));
  shell::write_row(ctx, 23, total_cells("Net Income", rows[18], monthly_columns));
}

}  // namespace

void show_monthly_report(shell::Context& ctx) {
  const entry::MonthChoice month = entry::ask_month(ctx, entry::MonthAnswer::Range);
  if (!month.chosen) return;
  datadisk::DataDisk disk = ctx.data_disk();
  const budget::RangeSums sums =
      budget::build_range_sums(disk, month.first_month, month.last_month, ref_range_sums);
  const ReportPeriod period = report_period(ctx, month.first_month, month.last_month);

  shell::reset_screen(ctx);
  entry::write_cursor_help(ctx);  // the entry screens' line, at column 7 while the margin is 4
  shell::LeftMarginScope margin(ctx, 7);
  draw_report(ctx, period, sums);
  entry::CursorSetup setup;
  setup.first_row = 5;
  setup.name_column = label_column;
  setup.on_f9 = [&](int category) { show_sub_account_report(ctx, period, category); };
  entry::category_cursor(ctx, setup);
}

}  // namespace reports
