/*
 * Builds a report's period title and centres headings.
 */
#include "pwmain/reports/report_title.hpp"

#include "budget/index.hpp"
#include "pwmain/shell/screen_ops.hpp"

namespace reports {

ReportPeriod report_period(const shell::Context& ctx, int first_month, int last_month) {
  std::string months = ctx.month_names[budget::at(first_month)];
  // Equal months name the month once; a range of 3 to 5 adds " to " and the fifth month's name.
  if (last_month != first_month) months += " to " + ctx.month_names[budget::at(last_month)];
  return {first_month, last_month, "**** " + months + "   " + ctx.year_text + " ****"};
}

void write_report_heading(shell::Context& ctx, int row, const std::string& text) {
  shell::write_at(ctx, row, shell::title_column(text), false, text);
}

}  // namespace reports
