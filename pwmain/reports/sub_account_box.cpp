/*
 * Draws a category's sub-account names in a box over the current screen and asks for one of them
 * by number. The question is written in the box's bottom rows, so the box has to be shown first.
 */
#include "pwmain/reports/sub_account_box.hpp"

#include "budget/index.hpp"
#include "datadisk/text_value.hpp"
#include "platform/drawing.hpp"
#include "platform/key_names.hpp"
#include "pwmain/shell/edit_field.hpp"
#include "pwmain/shell/screen_ops.hpp"

namespace reports {

using budget::at;

void show_sub_account_box(shell::Context& ctx, int k) {
  platform::Screen& s = ctx.screen();
  shell::set_normal_video(ctx);
  platform::draw_double_box(s, 13, 2, 24, 44);
  // Blanks columns 3 to 43 and leaves the frame in columns 2 and 44 standing.
  for (int row = 14; row <= 23; ++row) shell::write_at(ctx, row, 3, false, std::string(41, ' '));
  const std::string title = "*** " + ctx.names.item_names[at(k)] + " ***";
  // Centres within the box: "*** Housing ***" has 15 characters, so it starts in column (42 - 15)
  // / 2 + 3 = 16.
  shell::write_at(ctx, 14, (42 - static_cast<int>(title.size())) / 2 + 3, false, title);
  constexpr int per_column = budget::subaccounts_per_category / 2;
  for (int i = 1; i <= per_column; ++i) {
    shell::write_at(ctx, 15 + i, 4, false, ctx.item_labels[at(i)] + ctx.names.subaccount_name(k, i));
    shell::write_at(ctx, 15 + i, 24, false,
                    ctx.item_labels[at(i + per_column)] + ctx.names.subaccount_name(k, i + per_column));
  }
}

int ask_box_line(shell::Context& ctx, const BoxLineQuestion& question) {
  shell::write_at(ctx, 22, 10, false, "Which item do you want to");
  shell::write_at(ctx, 23, 10, question.cursor_shown, question.ending);
  const int field_column = 10 + static_cast<int>(question.ending.size());
  for (;;) {
    if (question.flush_each_try) shell::flush_keyboard(ctx);
    shell::FieldResult r = shell::edit_field(ctx, 23, field_column, 2, shell::FieldKind::NumberField);
    if (r.last_key == platform::key_text::esc) return 0;
    double line = datadisk::text_value(r.text);
    // The range is tested before the conversion to int. A number such as 0 or 11 brings the field
    // up again without a message.
    if (line >= 1 && line <= budget::subaccounts_per_category) return static_cast<int>(line);
  }
}

}  // namespace reports
