/*
 * Turns the figures of a report row into positioned cells, taking the columns from the caller so
 * that reports with different layouts share the code.
 */
#include "pwmain/reports/report_cells.hpp"

namespace reports {

using budget::amount_cell;
using budget::share_cell;
using budget::text_cell;

// The opening cell is the caller's own, so it may start anywhere; the figures follow from left to
// right.
std::vector<budget::RowCell> figure_cells(budget::RowCell lead, const budget::ReportRow& row,
                                          const FigureColumns& columns) {
  return {std::move(lead),
          amount_cell(columns.budget, row.budget),
          share_cell(columns.budget_share, row.budget_share),
          amount_cell(columns.actual, row.actual),
          share_cell(columns.actual_share, row.actual_share),
          amount_cell(columns.difference, row.difference),
          share_cell(columns.category_share, row.category_share)};
}

// The amounts keep the columns they have in ordinary rows and the share columns stay blank. With
// monthly_columns they start at 26, 42 and 58, directly under the amounts above.
std::vector<budget::RowCell> total_cells(budget::RowCell lead, const budget::ReportRow& row,
                                         const FigureColumns& columns) {
  return {std::move(lead), amount_cell(columns.budget, row.budget), amount_cell(columns.actual, row.actual),
          amount_cell(columns.difference, row.difference)};
}

// Builds the opening cell at label_column and hands over to the overload above, so both forms
// place their figures alike.
std::vector<budget::RowCell> figure_cells(const std::string& label, const budget::ReportRow& row,
                                          const FigureColumns& columns) {
  return figure_cells(text_cell(label_column, label), row, columns);
}

std::vector<budget::RowCell> total_cells(const std::string& label, const budget::ReportRow& row,
                                         const FigureColumns& columns) {
  return total_cells(text_cell(label_column, label), row, columns);
}

}  // namespace reports
