/*
 * Paints the sheet of sixteen categories and runs the loop in which F9 opens one of them.
 * enter_new_month builds an empty MonthSheet and hands run_category_cursor a panel callback;
 * open_category calls that panel, takes the new sum and then lets the comment be edited. The
 * callback lets another screen run its own panel in the same loop. The sheet is passed by
 * reference and changed in memory, and it goes to disk when the cursor loop has ended.
 */
#include "pwmain/entry/category_screen.hpp"

#include "budget/number_forms.hpp"
#include "budget/row_layout.hpp"
#include "pwmain/entry/category_cursor.hpp"
#include "pwmain/entry/prompts.hpp"
#include "pwmain/entry/subcategory_panel.hpp"
#include "pwmain/shell/choice_fields.hpp"
#include "pwmain/shell/edit_field.hpp"
#include "pwmain/shell/screen_ops.hpp"

namespace entry {

namespace {

// Row 21 takes amounts[17] and row 22 takes amounts[18]. The pad ends at column 20, just left of
// the amount: two blanks start at 21 - 2 = 19.
void show_totals(shell::Context& ctx, const MonthSheet& sheet, const std::string& pad) {
  for (int row : {21, 22}) {
    shell::write_at(ctx, row, 21 - static_cast<int>(pad.size()), false, pad);
    shell::write_row(ctx, row, {budget::amount_cell(21, sheet.amounts[at(row == 21 ? 17 : 18)])});
  }
}

// The amount and the comment after it; a too-wide amount moves the comment right.
void show_category_amount(shell::Context& ctx, const MonthSheet& sheet, int c) {
  shell::write_row(
      ctx, c + 3,
      {budget::amount_cell(21, sheet.amounts[at(c)]), budget::text_cell(30, sheet.comments[at(c)])});
}

void edit_comment(shell::Context& ctx, MonthSheet& sheet, int c) {
  const int column = ctx.left_margin + 26;
  const int row = c + 3;
  shell::set_reverse_video(ctx);
  shell::write_at(ctx, row, column, false, datadisk::text_field(sheet.comments[at(c)], 16));
  shell::FieldResult r = shell::edit_field(ctx, row, column, 16, shell::FieldKind::TextField);
  shell::set_normal_video(ctx);
  // Nothing typed keeps the old comment.
  if (!r.text.empty()) sheet.comments[at(c)] = r.text;
  // One cell wider than the 16-character field, so the cell after it is repainted as well.
  shell::write_at(ctx, row, column, false, datadisk::text_field(sheet.comments[at(c)], 17));
}

}  // namespace

void draw_category_screen(shell::Context& ctx, const MonthSheet& sheet) {
  std::string title = sheet.kind == SheetKind::Budget ? "Budget Detail  " : "Actual Expense Detail  ";
  const std::string& month = ctx.month_texts[at(sheet.month)];
  title += (month.size() > 4 ? month.substr(4) : "") + " " + ctx.year_text;
  shell::set_reverse_video(ctx);
  shell::write_at(ctx, 1, shell::title_column(title), false, title);
  shell::set_normal_video(ctx);
  shell::write_at(ctx, 2, 4, false, " Category         Amount   Comments");
  shell::write_at(ctx, 3, 4, false, "-------------   --------  ----------------");
  shell::write_at(ctx, 20, 3, false, "--------------   ---------");
  shell::write_at(ctx, 21, 4, false, "Total Expense");
  shell::write_at(ctx, 22, 4, false, "Net Income");
}

void show_category_names(shell::Context& ctx) {
  for (int k = 1; k <= datadisk::category_count; ++k)
    shell::write_at(ctx, k + 3, 3, false, shell::item_entry(ctx, k));
}

void show_category_lines(shell::Context& ctx, const MonthSheet& sheet) {
  for (int k = 1; k <= datadisk::category_count; ++k) {
    shell::write_at(ctx, k + 3, 3, false, shell::item_entry(ctx, k));
    show_category_amount(ctx, sheet, k);
  }
  show_totals(ctx, sheet, "");
}

void open_category(shell::Context& ctx, MonthSheet& sheet, int c, const CategoryPanel& panel) {
  panel(c);
  // The panel changes the sub-account amounts, so the sum is taken after it returns and before the
  // amounts are shown.
  apply_category_sum(sheet, c);
  shell::write_at(ctx, c + 3, 20, false, " ");
  show_category_amount(ctx, sheet, c);
  show_totals(ctx, sheet, "  ");
  // The panel may have written over the bottom rows; the change panel blanks rows 23 and 24.
  write_category_note(ctx);
  edit_comment(ctx, sheet, c);
  // edit_comment writes at a fixed column, but an amount of eight or more characters pushes the
  // comment right, so the row is painted again.
  if (budget::format_amount(sheet.amounts[at(c)]).size() > 7) show_category_amount(ctx, sheet, c);
}

void run_category_cursor(shell::Context& ctx, MonthSheet& sheet, const CategoryPanel& panel) {
  write_cursor_help(ctx);
  write_category_note(ctx);
  CursorSetup setup;
  setup.on_f9 = [&](int c) {
    // Set before the panel opens, so a category that was opened counts as changed even if nothing
    // was typed.
    sheet.save_flags[at(c)] = true;
    open_category(ctx, sheet, c, panel);
  };
  category_cursor(ctx, setup);
}

void enter_new_month(shell::Context& ctx, SheetKind kind) {
  MonthChoice month = ask_month(ctx, MonthAnswer::OneMonth);
  if (!month.chosen) return;
  if (!confirm_month_erase(ctx)) return;
  MonthSheet sheet;
  clear_sheet(sheet, kind, month.first_month);
  shell::reset_screen(ctx);
  draw_category_screen(ctx, sheet);
  show_category_names(ctx);
  run_category_cursor(ctx, sheet, [&](int c) { subcategory_screen(ctx, sheet, c); });
  // Categories that were not opened are still empty in the sheet and must be written too, or the
  // month would keep their old data.
  sheet.save_flags.fill(true);
  save_month(ctx, sheet);
}

}  // namespace entry
