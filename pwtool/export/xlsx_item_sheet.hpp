#pragma once
#include <xlsxwriter.h>

#include <string>

#include "pwtool/export/workbook_figures.hpp"
#include "pwtool/export/xlsx_cells.hpp"
#include "pwtool/export/xlsx_report_table.hpp"

namespace pwtool {

// Where an item's sheet keeps its year: the figures other sheets refer to.
inline constexpr int item_first_month_row = 2;
inline constexpr int item_total_row = item_first_month_row + 12;

// An item's sheet: its month-by-month table, the totals and averages beside
// it and the column chart of budget against actual by month (where the main
// program draws one). `sources` gives the months' figures where they are
// other sheets' sums; `unassigned` what each month's stored total holds
// beyond them, in columns of its own.
void write_item_sheet(lxw_workbook* workbook, lxw_worksheet* sheet, const XlsxFormats& formats,
                      const std::string& sheet_name, const std::string& title, const ItemFigures& item,
                      int item_number, TableSources sources);

}  // namespace pwtool
