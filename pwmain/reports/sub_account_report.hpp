#pragma once
#include "pwmain/reports/report_title.hpp"
#include "pwmain/shell/context.hpp"

namespace reports {

// Category k's ten sub-accounts over the report's months, on the overlay;
// any key brings the report underneath back as it was.
void show_sub_account_report(shell::Context& ctx, const ReportPeriod& period, int category);

}  // namespace reports
