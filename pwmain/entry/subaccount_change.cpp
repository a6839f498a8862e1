/*
 * Changes the sub-accounts of a month already on disk. change_subaccounts loads the sheet, asks
 * once whether typed amounts replace or add, and runs the shared category cursor with
 * subaccount_change_screen as its panel. Amounts are typed in a box on row 23 instead of in the
 * panel line, so the old value stays visible meanwhile. The sheet is saved after the cursor loop
 * ends.
 */
#include "pwmain/entry/subaccount_change.hpp"

#include <optional>

#include "platform/key_names.hpp"
#include "pwmain/entry/category_screen.hpp"
#include "pwmain/entry/prompts.hpp"
#include "pwmain/entry/subcategory_panel.hpp"
#include "pwmain/shell/edit_field.hpp"
#include "pwmain/shell/screen_ops.hpp"

namespace entry {

namespace {

// The amount field stands on row 23 inside the box, so the refusal goes below it.
constexpr int sum_too_large_row = 24;

// Replace or add, chosen once for the visit; empty after Esc.
std::optional<AmountOperation> ask_operation(shell::Context& ctx) {
  shell::write_at(ctx, 24, ctx.left_margin + 14, true, "Change or add to sub-account amount?(c/a) ");
  for (;;) {
    shell::flush_keyboard(ctx);
    std::string key = lower_case_answer(std::string(1, static_cast<char>(shell::read_key(ctx))));
    if (key == platform::key_text::esc) return std::nullopt;
    if (key == "c" || key == "a") {
      ctx.screen().write(key);
      return key == "c" ? AmountOperation::Replace : AmountOperation::Add;
    }
  }
}

// The limit is tested on the difference the new amount makes, before anything is stored. With 120
// in the line and 150 typed, Replace tests 30 and stores 150, while Add tests 150 and stores 270.
void apply_amount(shell::Context& ctx, MonthSheet& sheet, int c, int line, float v,
                  AmountOperation operation) {
  float& amount = sheet.line(c, line);
  float change = operation == AmountOperation::Replace ? v - amount : v;
  if (check_sum_limit(sheet, c, change))
    show_sum_too_large(ctx, sum_too_large_row);  // the line keeps its value
  else
    amount = operation == AmountOperation::Replace ? v : amount + v;
}

}  // namespace

void subaccount_change_screen(shell::Context& ctx, MonthSheet& sheet, int c, AmountOperation operation) {
  const int m = ctx.left_margin;
  shell::write_at(ctx, 23, 2, false, std::string(77, ' '));
  shell::write_at(ctx, 24, 2, false, std::string(77, ' '));
  draw_subcategory_panel(ctx, sheet, c);
  int line = 1;
  for (;;) {
    show_line_amount(ctx, sheet, c, line, true);
    shell::write_at(ctx, 23, m + 25, false,
                    operation == AmountOperation::Replace ? "NEW AMOUNT:" : "ADD AMOUNT:");
    shell::set_reverse_video(ctx);
    // Continues at the cursor, right after the 11-character label: eight cells from m + 36, one as
    // a gap and seven for the field.
    ctx.screen().write(std::string(8, ' '));
    // No flush here: amounts typed ahead are taken.
    shell::FieldResult r = shell::edit_field(ctx, 23, m + 37, 7, shell::FieldKind::NumberField);
    shell::set_normal_video(ctx);
    // Esc and Up are handled before the amount is applied, so text typed ahead of them is dropped.
    if (r.last_key == platform::key_text::esc) {
      show_line_amount(ctx, sheet, c, line, false);
      break;
    }
    if (r.last_key == platform::key_text::up) {
      if (line > 1) {
        show_line_amount(ctx, sheet, c, line, false);
        --line;
      }
      continue;
    }
    // An empty answer leaves the amount alone and moves on.
    if (!r.text.empty()) apply_amount(ctx, sheet, c, line, typed_amount(r.text), operation);
    show_line_amount(ctx, sheet, c, line, false);
    line = next_line(ctx, sheet, c, line);
  }
  // Clears the label and the amount box, which end at m + 43.
  shell::write_at(ctx, 23, m + 12, false, std::string(35, ' '));
}

void change_subaccounts(shell::Context& ctx, SheetKind kind) {
  MonthChoice month = ask_month(ctx, MonthAnswer::OneMonth);
  if (!month.chosen) return;
  MonthSheet sheet;
  load_month(ctx, sheet, kind, month.first_month);
  // Unlike a new month, just the categories opened with F9 are to be written; the cursor loop sets
  // their flags.
  sheet.save_flags.fill(false);
  shell::reset_screen(ctx);
  shell::show_highlighted(ctx, "Esc=MENU", 25, ctx.left_margin + 6);
  draw_category_screen(ctx, sheet);
  show_category_lines(ctx, sheet);
  std::optional<AmountOperation> operation = ask_operation(ctx);
  // Nothing has been changed yet, so Esc leaves without a save.
  if (!operation) return;
  run_category_cursor(ctx, sheet, [&](int c) { subaccount_change_screen(ctx, sheet, c, *operation); });
  save_month(ctx, sheet);
}

}  // namespace entry
