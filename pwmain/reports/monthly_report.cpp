/*
 * Asks for a month or range, builds the whole report from the data disk, draws it and then lets
 * the category cursor move over it. The sheet is complete before the screen is reset, so the
 * question stays visible while the disk is read.
 */
#include "pwmain/reports/monthly_report.hpp"

#include "budget/report_sheet.hpp"
#include "pwmain/entry/category_cursor.hpp"
#include "pwmain/entry/prompts.hpp"
#include "pwmain/reports/sheet_drawing.hpp"
#include "pwmain/reports/sub_account_report.hpp"
#include "pwmain/shell/screen_ops.hpp"
#include "pwmain/shell/state_scope.hpp"

namespace reports {

namespace {

constexpr int ref_range_sums = 4110;

}  // namespace

void show_monthly_report(shell::Context& ctx) {
  const entry::MonthChoice month = entry::ask_month(ctx, entry::MonthAnswer::Range);
  if (!month.chosen) return;
  datadisk::DataDisk disk = ctx.data_disk();
  const budget::ReportSheet sheet = budget::monthly_sheet(
      budget::build_range_sums(disk, month.first_month, month.last_month, ref_range_sums), sheet_texts(ctx));

  shell::reset_screen(ctx);
  entry::write_cursor_help(ctx);  // the entry screens' line, at column 7 while the margin is 4
  shell::LeftMarginScope margin(ctx, sheet.label_column);
  write_report_heading(ctx, 2, sheet.titles[0]);
  draw_sheet_body(ctx, sheet, 3);
  entry::CursorSetup setup;
  // The heading is on row 3 and its rule on row 4, so the first item stands on row 5; this must
  // change together with the heading row passed above.
  setup.first_row = 5;
  setup.name_column = sheet.label_column;
  // Capturing by reference works because category_cursor runs while `ctx` and `month` are still in
  // scope.
  setup.on_f9 = [&](int category) { show_sub_account_report(ctx, month.first_month, month.last_month, category); };
  entry::category_cursor(ctx, setup);
}

}  // namespace reports
