/*
 * Writes a finished ReportSheet to the screen, line by line, for the reports that share this
 * layout.
 */
#include "pwmain/reports/sheet_drawing.hpp"

#include "pwmain/shell/screen_ops.hpp"

namespace reports {

budget::SheetTexts sheet_texts(const shell::Context& ctx) {
  return {ctx.names, ctx.item_labels, ctx.month_names, ctx.year_text};
}

void write_report_heading(shell::Context& ctx, int row, const std::string& text) {
  shell::write_at(ctx, row, shell::title_column(text), false, text);
}

void draw_sheet_body(shell::Context& ctx, const budget::ReportSheet& sheet, int heading_row) {
  const int label_column = sheet.label_column;
  int row = heading_row;
  shell::write_at(ctx, row++, label_column, false, sheet.heading);
  shell::write_at(ctx, row++, label_column, false, sheet.rule);
  for (std::size_t i = 0; i < sheet.lines.size(); ++i) {
    // A rule takes a row of its own and pushes later lines down. With the heading on row 5, twelve
    // months fill rows 7 to 18, the rule before the total falls on 19 and the total on 20.
    if (budget::rule_before(sheet, i)) shell::write_at(ctx, row++, label_column, false, sheet.rule);
    draw_sheet_line(ctx, sheet, i, row++, label_column);
  }
}

// A `lead_from` left of the label column makes the label's cell start earlier, which lets a caller
// overwrite what stands beside the table.
void draw_sheet_line(shell::Context& ctx, const budget::ReportSheet& sheet, std::size_t index, int row,
                     int lead_from) {
  shell::write_placed(ctx, row, budget::place_line(sheet, sheet.lines[index], sheet.label_column, lead_from));
}

}  // namespace reports
