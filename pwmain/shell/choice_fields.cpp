/*
 * Places the entries of the item list and month grid, reads a two-character number on row 23 and
 * highlights the entry it names. Drawing and highlighting share the position functions, so a
 * highlight covers its entry if the list was drawn at the row constant used here. Esc wipes the
 * list and comes back as an empty optional.
 */
#include "pwmain/shell/choice_fields.hpp"

#include "datadisk/text_value.hpp"
#include "platform/key_names.hpp"
#include "pwmain/shell/edit_field.hpp"
#include "pwmain/shell/screen_ops.hpp"

namespace shell {

namespace {
// The answer of a choice field, or empty for Esc.
std::optional<int> read_choice(Context& ctx, int column, int list_row, int highest, bool month) {
  for (;;) {
    // Keys typed ahead are dropped before each try, so they can't answer the question unseen.
    flush_keyboard(ctx);
    FieldResult r = edit_field(ctx, 23, column, 2, FieldKind::NumberField);
    if (r.last_key == platform::key_text::esc) {
      if (month)
        clear_month_choice(ctx, list_row);
      else
        clear_item_choice(ctx, list_row);
      return std::nullopt;
    }
    int value = static_cast<int>(datadisk::text_value(r.text));
    // With 18 items, 0 or 19 asks again without a message; the old digits stay until the next
    // accepted character wipes the field.
    if (value >= 1 && value <= highest) return value;
  }
}
}  // namespace

// Three columns of six, filled downwards: with t = 15 and margin 4, item 8 stands on row 17,
// column 33.
Position item_position(const Context& ctx, int item, int t) {
  const int m = ctx.left_margin;
  if (item <= 6) return {t + item, m + 5};
  if (item <= 12) return {t + item - 6, m + 29};
  return {t + item - 12, m + 53};
}

// Four columns of three: with t = 16 and margin 4, month 5 stands on row 18, column 25.
Position month_position(const Context& ctx, int month, int t) {
  const int m = ctx.left_margin;
  if (month <= 3) return {t + month, m + 5};
  if (month <= 6) return {t + month - 3, m + 21};
  if (month <= 9) return {t + month - 6, m + 36};
  return {t + month - 9, m + 52};
}

std::string item_entry(const Context& ctx, int item) {
  return ctx.item_labels[static_cast<std::size_t>(item)] +
         ctx.names.item_names[static_cast<std::size_t>(item)];
}

void draw_item_list(Context& ctx, int list_row) {
  for (int item = 1; item <= datadisk::item_count; ++item) {
    Position p = item_position(ctx, item, list_row);
    write_at(ctx, p.row, p.column, false, item_entry(ctx, item));
  }
}

std::optional<int> choose_item(Context& ctx, int k) {
  std::optional<int> item = read_choice(ctx, ctx.left_margin + k, item_list_row, budget::item_count, false);
  if (item) {
    Position p = item_position(ctx, *item, item_list_row);
    show_highlighted(ctx, item_entry(ctx, *item), p.row, p.column);
  }
  return item;
}

std::optional<int> choose_month(Context& ctx) {
  std::optional<int> month =
      read_choice(ctx, ctx.left_margin + 47, month_list_row, budget::month_count, true);
  if (month) {
    Position p = month_position(ctx, *month, month_list_row);
    show_highlighted(ctx, ctx.month_texts[static_cast<std::size_t>(*month)], p.row, p.column);
    sound_tone(ctx, 100, 0.2);
  }
  return month;
}

void clear_item_choice(Context& ctx, int t) {
  write_at(ctx, 14, 2, false, std::string(77, ' '));
  for (int row = t + 1; row <= t + 6; ++row)
    write_at(ctx, row, ctx.left_margin + 4, false, std::string(69, ' '));
  // With this false, main_loop goes back to the menu without resetting the screen.
  ctx.selection_made = false;
  clear_prompt_line(ctx);
}

void clear_month_choice(Context& ctx, int t) {
  write_at(ctx, 14, 2, false, std::string(77, ' '));
  for (int row = t + 1; row <= t + 3; ++row)
    write_at(ctx, row, ctx.left_margin + 4, false, std::string(65, ' '));
  ctx.selection_made = false;
  // These 25 columns end on the last column of the month field, at margin + 48.
  write_at(ctx, 23, ctx.left_margin + 24, false, std::string(25, ' '));
}

}  // namespace shell
