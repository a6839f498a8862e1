/*
 * Shows an item's year as a table and, for a category, lets the user look into its sub-accounts
 * one after another. The item's table stays underneath while the question, the box and the
 * sub-account overlay come and go. Each round therefore ends by repairing what the box covered
 * before the overlay opens. Esc at either question leaves the whole screen, while Esc on a
 * sub-account's table returns to the details question.
 */
#include "pwmain/reports/year_report.hpp"

#include "budget/index.hpp"
#include "budget/report_sheet.hpp"
#include "platform/key_names.hpp"
#include "pwmain/entry/prompts.hpp"
#include "pwmain/reports/sheet_drawing.hpp"
#include "pwmain/reports/sub_account_box.hpp"
#include "pwmain/reports/year_table.hpp"
#include "pwmain/shell/overlay.hpp"
#include "pwmain/shell/screen_ops.hpp"

namespace reports {

using shell::Context;

namespace {

constexpr int ref_item_series = 4210;
constexpr int ref_sub_account_series = 4220;
const std::string details_question = "Would you like to see the sub-account details?(y/n) ";

enum class Answer { Yes, No, Esc };

// Waits for y, n or Esc and ignores other keys. Keys typed ahead are dropped before each try, so
// an earlier keystroke cannot answer the question.
Answer ask_for_details(Context& ctx) {
  shell::write_at(ctx, 23, 13, true, details_question);
  for (;;) {
    shell::flush_keyboard(ctx);
    // The key code becomes a one-character string so that it can be lowered and compared as text;
    // Y counts as y.
    std::string key = entry::lower_case_answer(std::string(1, static_cast<char>(shell::read_key(ctx))));
    if (key == platform::key_text::esc) return Answer::Esc;
    if (key == "n" || key == "y") {
      ctx.screen().write(key == "y" ? "yes" : "no");
      return key == "y" ? Answer::Yes : Answer::No;
    }
  }
}

// Reads and builds the sheet first, then covers the screen until Esc. The overlay ends with this
// function, which brings the caller's table back.
void show_sub_account(Context& ctx, int category, int line) {
  datadisk::DataDisk disk = ctx.data_disk();
  const budget::ReportSheet sheet = budget::year_sheet(
      budget::build_sub_account_series(disk, category, line, ref_sub_account_series), category, line,
      sheet_texts(ctx));
  shell::Overlay overlay(ctx);
  shell::show_key_help(ctx, 26, shell::overlay_key_help);
  draw_year_table(ctx, sheet);
  shell::wait_for_escape(ctx);
}

}  // namespace

void show_item_year_report(Context& ctx) {
  const int k = entry::ask_item(ctx, entry::details_item_prompt);
  if (k == 0) return;
  datadisk::DataDisk disk = ctx.data_disk();
  // Kept whole while the sub-accounts are shown: the box is repaired from it.
  const budget::ReportSheet item =
      budget::year_sheet(budget::build_item_series(disk, k, ref_item_series), k, 0, sheet_texts(ctx));
  shell::reset_screen(ctx);
  shell::show_key_help(ctx, 7, "Esc=MENU");
  shell::select_pages(ctx, 0, 0);
  draw_year_table(ctx, item);
  if (k == budget::total_expense_item || k == budget::net_income_item) {  // totals have no sub-accounts
    shell::wait_for_escape(ctx);
    return;
  }
  for (;;) {
    Answer answer = ask_for_details(ctx);
    if (answer == Answer::Esc) return;
    // No keeps the table on the screen without the question until Esc is pressed.
    if (answer == Answer::No) {
      shell::clear_prompt_line(ctx);
      shell::wait_for_escape(ctx);
      return;
    }
    show_sub_account_box(ctx, k);
    const int line =
        ask_box_line(ctx, {.ending = "see detail for? ", .cursor_shown = true, .flush_each_try = true});
    if (line == 0) return;
    // Must come before the overlay: the box has overwritten the lower part of the table, and
    // closing the overlay would show it again.
    repair_year_table(ctx, item);
    shell::clear_lower_rows(ctx);
    show_sub_account(ctx, k, line);
  }
}

}  // namespace reports
