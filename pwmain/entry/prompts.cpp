/*
 * Asks the questions that come before a screen's work: which month or range, which item, and
 * whether a month may be erased. The month and item prompts draw a rule and a grid, put the
 * question on row 23 and wait there until the answer is valid or Esc is pressed. Giving up is
 * reported in the result, as chosen == false, 0 or false, and the caller must test for it before
 * going on.
 */
#include "pwmain/entry/prompts.hpp"

#include <optional>

#include "datadisk/text_value.hpp"
#include "platform/drawing.hpp"
#include "platform/key_names.hpp"
#include "pwmain/shell/choice_fields.hpp"
#include "pwmain/shell/edit_field.hpp"
#include "pwmain/shell/screen_ops.hpp"

namespace entry {

using shell::Context;
using shell::Position;

namespace {

using shell::item_list_row;
using shell::month_list_row;

void draw_rule(Context& ctx) {
  shell::clear_prompt_line(ctx);
  shell::write_at(ctx, 14, 2, false, std::string(77, platform::box::horizontal));
}

int number_of(const std::string& text) { return static_cast<int>(datadisk::text_value(text)); }

// A month or a range "first-last" of the report; empty when invalid.
std::optional<std::pair<int, int>> parse_month_range(const std::string& text) {
  std::size_t dash = text.find('-');
  if (dash == std::string::npos) {
    // A single number is returned unchecked: "13" gives {13, 13}, and read_month_range tests it.
    int m = number_of(text);
    return std::pair{m, m};
  }
  // The dash may stand at index 3 at the latest: "  1-3" just passes.
  if (dash + 1 > 4) return std::nullopt;
  int first = number_of(text.substr(0, dash));
  int last = number_of(text.substr(dash + 1));
  if (first < 1 || first > 12 || last < 1 || last > 12 || last < first) return std::nullopt;
  return std::pair{first, last};
}

MonthChoice read_month_range(Context& ctx) {
  // The question starts at margin + 24 and is 23 characters long, so the answer follows it
  // directly.
  const int column = ctx.left_margin + 47;
  for (;;) {
    shell::flush_keyboard(ctx);
    shell::FieldResult r = shell::edit_field(ctx, 23, column, 5, shell::FieldKind::RangeField);
    if (r.last_key == platform::key_text::esc) {
      shell::clear_month_choice(ctx, month_list_row);
      return {};
    }
    std::optional<std::pair<int, int>> range = parse_month_range(r.text);
    if (!range) {
      // A refused range is blanked before the next try; a single number out of range, refused
      // below, stays in the field.
      shell::write_at(ctx, 23, column, ctx.screen().cursor().visible, std::string(5, ' '));
      continue;
    }
    auto [first, last] = *range;
    if (first < 1 || first > 12) continue;
    // One tone per month, so "1-3" highlights three entries and sounds three times.
    for (int m = first; m <= last; ++m) {
      Position p = shell::month_position(ctx, m, month_list_row);
      shell::show_highlighted(ctx, ctx.month_texts[static_cast<std::size_t>(m)], p.row, p.column);
      shell::sound_tone(ctx, 100, 0.2);
    }
    return {true, first, last};
  }
}

}  // namespace

std::string lower_case_answer(const std::string& key) {
  if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z')
    return std::string(1, static_cast<char>(key[0] + 32));
  return key;
}

MonthChoice ask_month(Context& ctx, MonthAnswer answer) {
  const int m = ctx.left_margin;
  draw_rule(ctx);
  // Paints 1, 4, 7, 10, then 2, 5, 8, 11, then 3, 6, 9, 12; month_position decides the place, so
  // the order does not change the finished grid.
  for (int i = 1; i <= 3; ++i)
    for (int month = i; month <= datadisk::month_count; month += 3) {
      Position p = shell::month_position(ctx, month, month_list_row);
      shell::write_at(ctx, p.row, p.column, false, ctx.month_texts[static_cast<std::size_t>(month)]);
    }
  shell::write_at(ctx, 23, m + 24, true, "Enter The Month?(1-12) ");
  ctx.selection_made = true;
  if (answer == MonthAnswer::Range) return read_month_range(ctx);
  std::optional<int> month = shell::choose_month(ctx);
  if (!month) return {};
  return {true, *month, *month};
}

int ask_item(Context& ctx, const ItemPrompt& prompt) {
  draw_rule(ctx);
  shell::draw_item_list(ctx, item_list_row);
  shell::write_at(ctx, 23, ctx.left_margin + prompt.margin_offset, true, prompt.text);
  ctx.selection_made = true;
  // Items count from 1, so 0 is free to mean that none was chosen.
  return shell::choose_item(ctx, prompt.answer_offset).value_or(0);
}

bool confirm_month_erase(Context& ctx) {
  const int m = ctx.left_margin;
  shell::clear_prompt_line(ctx);
  shell::write_at(ctx, 22, m + 6, false, "This will automatically erase all your data for the month");
  shell::write_at(ctx, 23, m + 14, true, "....Is this what you want?(y/n) ");
  for (;;) {
    // Keys typed ahead are dropped so that they cannot confirm the erase unseen.
    shell::flush_keyboard(ctx);
    std::string key = lower_case_answer(std::string(1, static_cast<char>(shell::read_key(ctx))));
    if (key == platform::key_text::esc || key == "n") {
      ctx.screen().write("no");
      shell::clear_item_choice(ctx, month_list_row);
      return false;
    }
    // F3 and F5 share one key text, and both count as yes.
    if (key == "y" || key == platform::key_text::f3_f5) {
      ctx.screen().write("yes");
      return true;
    }
  }
}

}  // namespace entry
