/*
 * Builds the sub-account figures for the given months, then shows them on an overlay above the
 * calling report.
 */
#include "pwmain/reports/sub_account_report.hpp"

#include "budget/report_sheet.hpp"
#include "pwmain/reports/sheet_drawing.hpp"
#include "pwmain/shell/overlay.hpp"
#include "pwmain/shell/screen_ops.hpp"

namespace reports {

namespace {

constexpr int ref_sub_account_sums = 4160;

}  // namespace

void show_sub_account_report(shell::Context& ctx, int first_month, int last_month, int category) {
  datadisk::DataDisk disk = ctx.data_disk();
  const budget::ReportSheet sheet = budget::sub_account_sheet(
      budget::build_sub_account_sums(disk, category, first_month, last_month, ref_sub_account_sums), first_month,
      last_month, sheet_texts(ctx));

  // The overlay lasts until the function returns, so the key wait at the end is what keeps it on
  // view.
  shell::Overlay overlay(ctx);
  shell::show_key_help(ctx, 26, shell::overlay_key_help);
  write_report_heading(ctx, 3, sheet.titles[0]);
  write_report_heading(ctx, 4, sheet.titles[1]);
  draw_sheet_body(ctx, sheet, 6);
  // Keys typed ahead would otherwise answer the wait at once and close the report unseen.
  shell::flush_keyboard(ctx);
  shell::read_key(ctx);
}

}  // namespace reports
