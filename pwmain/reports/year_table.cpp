/*
 * Draws a twelve-month table and can later restore its lower half after the sub-account box has
 * covered it.
 */
#include "pwmain/reports/year_table.hpp"

#include "budget/index.hpp"
#include "pwmain/reports/sheet_drawing.hpp"
#include "pwmain/shell/screen_ops.hpp"
#include "pwmain/shell/state_scope.hpp"

namespace reports {

namespace {

// These rows follow from how draw_sheet_body counts down from heading_row: rule on 6, months from
// 7, second rule on 19, total on 20. Moving the heading means moving them all, or the repair lands
// on the wrong rows.
constexpr int heading_row = 5;
constexpr int first_month_row = 7;
constexpr int rule_row = 19;
constexpr int total_row = 20;

}  // namespace

void draw_year_table(shell::Context& ctx, const budget::ReportSheet& sheet) {
  shell::LeftMarginScope margin(ctx, sheet.label_column);
  shell::set_normal_video(ctx);
  const std::string title = " " + sheet.titles[0];
  shell::write_at(ctx, 3, shell::title_column(title), false, title);
  draw_sheet_body(ctx, sheet, heading_row);
}

void repair_year_table(shell::Context& ctx, const budget::ReportSheet& sheet) {
  // From column 2: the box reached that far left.
  constexpr int from = 2;
  shell::LeftMarginScope margin(ctx, sheet.label_column);
  shell::set_normal_video(ctx);
  // The box starts on row 13, which is month 7 (7 + 7 - 1); earlier months were not touched. Sheet
  // lines count from 0, hence m - 1.
  for (int m = 7; m <= budget::month_count; ++m)
    draw_sheet_line(ctx, sheet, static_cast<std::size_t>(m - 1), first_month_row + m - 1, from);
  // The leading blanks wipe the box's remains left of the label column.
  shell::write_at(ctx, rule_row, from, false, std::string(sheet.label_column - from, ' ') + sheet.rule);
  // The Total line follows the months.
  draw_sheet_line(ctx, sheet, budget::month_count, total_row, from);
  for (int row = 21; row <= 24; ++row) shell::write_at(ctx, row, from, false, std::string(70, ' '));
}

}  // namespace reports
