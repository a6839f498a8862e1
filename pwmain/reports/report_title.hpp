#pragma once
#include <string>

#include "pwmain/shell/context.hpp"

namespace reports {

// The months a report covers and the title that names them.
struct ReportPeriod {
  int first_month = 1;
  int last_month = 1;
  std::string title;
};

// "**** March   1987 ****", or "**** March to May   1987 ****" for a range.
ReportPeriod report_period(const shell::Context& ctx, int first_month, int last_month);
// A heading centred over the report: from column (78 - length) / 2, rounded down.
void write_report_heading(shell::Context& ctx, int row, const std::string& text);

}  // namespace reports
