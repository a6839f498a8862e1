#pragma once
#include "budget/report_sheet.hpp"
#include "pwmain/shell/context.hpp"

namespace reports {

// One series through the year: its title on row 3, centred with the blank
// before it, the months on rows 7 to 18 and the Total line on row 20.
void draw_year_table(shell::Context& ctx, const budget::ReportSheet& sheet);
// Puts back what the sub-account box covered of the table drawn from
// `sheet` (months 7 to 12, the rule, the Total line) and blanks rows 21 to
// 24. Each row is laid out as it was drawn, so a wide number comes back where
// it stood.
void repair_year_table(shell::Context& ctx, const budget::ReportSheet& sheet);

}  // namespace reports
