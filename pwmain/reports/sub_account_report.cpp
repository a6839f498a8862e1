#include "pwmain/reports/sub_account_report.hpp"

#include "budget/index.hpp"
#include "budget/report_figures.hpp"
#include "pwmain/reports/report_cells.hpp"
#include "pwmain/shell/overlay.hpp"
#include "pwmain/shell/screen_ops.hpp"

namespace reports {

namespace {

constexpr int ref_sub_account_sums = 4160;
constexpr const char* header = "    Category         Budget  %Bgt    Actual  %Act     Diff    %Cat";
constexpr const char* rule = "-----------------   -------  -----  -------  -----  -------   -----";

}  // namespace

void show_sub_account_report(shell::Context& ctx, const ReportPeriod& period, int category) {
  datadisk::DataDisk disk = ctx.data_disk();
  budget::SubAccountSums sums = budget::build_sub_account_sums(disk, category, period.first_month,
                                                               period.last_month, ref_sub_account_sums);
  const std::string& name = ctx.names.item_names[budget::at(category)];

  shell::Overlay overlay(ctx);
  shell::show_key_help(ctx, 26, shell::overlay_key_help);
  write_report_heading(ctx, 3, period.title);
  write_report_heading(ctx, 4, "**** " + name + " ****");
  shell::write_at(ctx, 6, label_column, false, header);
  shell::write_at(ctx, 7, label_column, false, rule);
  std::array<budget::ReportRow, 11> rows = budget::sub_account_rows(sums);
  for (int s = 1; s <= 10; ++s) {
    std::string label = ctx.item_labels[budget::at(s)] + ctx.names.subaccount_name(category, s);
    shell::write_row(ctx, 7 + s, figure_cells(label, rows[budget::at(s)], sub_account_columns));
  }
  shell::write_at(ctx, 18, label_column, false, rule);
  shell::write_row(ctx, 19,
                   total_cells("Total " + name, budget::sub_account_total_row(sums), sub_account_columns));
  shell::flush_keyboard(ctx);
  shell::read_key(ctx);
}

}  // namespace reports
