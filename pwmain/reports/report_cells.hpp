#pragma once
#include <string>
#include <vector>

#include "budget/report_figures.hpp"
#include "budget/row_layout.hpp"

namespace reports {

// Where a report's figure columns start: the monthly report's, and the
// sub-account report's one column further right.
struct FigureColumns {
  int budget, budget_share, actual, actual_share, difference, category_share;
};
inline constexpr FigureColumns monthly_columns{26, 34, 42, 50, 58, 67};
inline constexpr FigureColumns sub_account_columns{27, 35, 43, 51, 59, 68};
inline constexpr int label_column = 7;

// The opening cell and the six figures of a row, a missing share as the mark.
std::vector<budget::RowCell> figure_cells(budget::RowCell lead, const budget::ReportRow& row,
                                          const FigureColumns& columns);
// The opening cell and the three amounts of a total row, without shares.
std::vector<budget::RowCell> total_cells(budget::RowCell lead, const budget::ReportRow& row,
                                         const FigureColumns& columns);
// As above, opened by `label` at the label column.
std::vector<budget::RowCell> figure_cells(const std::string& label, const budget::ReportRow& row,
                                          const FigureColumns& columns);
std::vector<budget::RowCell> total_cells(const std::string& label, const budget::ReportRow& row,
                                         const FigureColumns& columns);

}  // namespace reports
