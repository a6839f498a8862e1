#pragma once
#include "budget/report_sheet.hpp"
#include "pwmain/shell/context.hpp"

namespace reports {

// The sheets' texts from the program's names, labels, months and year.
budget::SheetTexts sheet_texts(const shell::Context& ctx);

// A title centred over the report: from column (78 - length) / 2, rounded down.
void write_report_heading(shell::Context& ctx, int row, const std::string& text);

// The heading at `heading_row`, the rule under it, then the lines with the
// rule again before the totals, each from the sheet's label column.
void draw_sheet_body(shell::Context& ctx, const budget::ReportSheet& sheet, int heading_row);
// Line `index` at `row`, its label's cell starting at `lead_from`.
void draw_sheet_line(shell::Context& ctx, const budget::ReportSheet& sheet, std::size_t index, int row,
                     int lead_from);

}  // namespace reports
