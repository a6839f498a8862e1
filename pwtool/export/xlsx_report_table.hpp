#pragma once
#include <optional>
#include <string>
#include <vector>

#include "budget/report_sheet.hpp"
#include "pwtool/export/workbook_figures.hpp"
#include "pwtool/export/xlsx_cells.hpp"

namespace pwtool {

// Where a report's figures come from beyond its own rows. A line's budget
// or actual is its stored figure unless a formula (without "=") is given for
// it, by the line's index in the sheet.
struct TableSources {
  std::vector<std::string> budget, actual;
  std::optional<Unassigned> expense_unassigned;  // the monthly report's
  std::optional<Unassigned> net_unassigned;
  int category = 0;  // the sub-account report's category, or a sub-account year's
  int item = 0;      // the yearly table's item
};

// The columns of every report table, from 0.
enum TableColumn {
  KeyColumn,
  NameColumn,
  BudgetColumn,
  BudgetShare,
  ActualColumn,
  ActualShare,
  DiffColumn,
  UsedShare
};

struct PlacedTable {
  std::vector<int> rows;  // each line's row, by its index in the sheet
  int end_row = 0;        // the first row below the table
};

// Budget less actual, or the other way round where the report's rule has a
// positive difference mean actual above budget (income); `item` as for
// budget::diff_sign.
std::string difference_formula(int item, const std::string& budget, const std::string& actual);

// The column names of a report table at `row`.
void write_table_heading(XlsxCells& cells, int row, const budget::ReportSheet& sheet);
// The lines from `first_row` down: their numbers and names as text cells,
// their figures as numbers, every total, difference and share a formula
// with the disk's figure as its result.
PlacedTable write_report_table(XlsxCells& cells, int first_row, const budget::ReportSheet& sheet,
                               const TableSources& sources);

}  // namespace pwtool
