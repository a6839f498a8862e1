#pragma once
#include <string>

#include "budget/year_series.hpp"
#include "pwmain/shell/context.hpp"

namespace reports {

// One series through the year: the title on row 3 at `title_column`, the
// months on rows 7 to 18 and the Total line on row 20. `item` fixes the sign
// of the differences; for a sub-account it is its category.
void draw_year_table(shell::Context& ctx, const budget::YearSeries& series, const std::string& title,
                     int title_column, int item);
// Puts back what the sub-account box covered of the table drawn from
// `series` (months 7 to 12, the rule, the Total line) and blanks rows 21 to
// 24. Each row is laid out as it was drawn, so a wide number comes back where
// it stood.
void repair_year_table(shell::Context& ctx, const budget::YearSeries& series, int item);

}  // namespace reports
