#include "pwmain/entry/subcategory_panel.hpp"

#include <algorithm>

#include "budget/name_tables.hpp"
#include "datadisk/text_value.hpp"
#include "platform/drawing.hpp"
#include "platform/key_names.hpp"
#include "pwmain/shell/edit_field.hpp"
#include "pwmain/shell/screen_ops.hpp"

namespace entry {

namespace {

// Where remark line k is typed and how long it may be.
struct RemarkField {
  int row, column, length;
};
constexpr int sum_too_large_row = 23;

RemarkField remark_field(int k) { return k == 1 ? RemarkField{17, 58, 20} : RemarkField{16 + k, 50, 28}; }

}  // namespace

// The amount field takes seven characters, so the largest entry is 9999999, which a float still
// holds exactly (it is below 2^24).
float typed_amount(const std::string& text) { return static_cast<float>(datadisk::text_value(text)); }

void show_line_amount(shell::Context& ctx, const MonthSheet& sheet, int c, int line, bool highlighted) {
  // A too-wide amount shown here before (a damaged disk's) ran to column 78.
  shell::write_at(ctx, line + 5, 71, false, std::string(8, ' '));
  // Reverse video starts after the blanks are written, so the highlight does not spread over the
  // cleared columns.
  if (highlighted) shell::set_reverse_video(ctx);
  shell::write_row(ctx, line + 5, {budget::amount_cell(71, sheet.line(c, line))});
  shell::set_normal_video(ctx);
}

void draw_subcategory_panel(shell::Context& ctx, const MonthSheet& sheet, int c) {
  shell::write_at(ctx, 2, 48, false, platform::box::top_left + std::string(30, platform::box::horizontal));
  for (int row = 3; row <= 21; ++row)
    shell::write_at(ctx, row, 48, false, std::string(1, platform::box::vertical));
  shell::write_at(ctx, 22, 48, false,
                  platform::box::bottom_left + std::string(30, platform::box::horizontal));
  // Blanks go first so that a longer name from another category leaves no tail.
  shell::write_at(ctx, 3, 53, false, std::string(25, ' '));
  shell::write_at(ctx, 3, 53, false, "** " + ctx.names.item_names[at(c)] + " **");
  shell::write_at(ctx, 4, 50, false, " Sub-category        Amount");
  shell::write_at(ctx, 5, 50, false, "-----------------   --------");
  for (int k = 1; k <= datadisk::subaccounts_per_category; ++k) {
    // The 25 blanks wipe an old name but also run past column 71, so the amount has to be written
    // last.
    shell::write_at(ctx, k + 5, 50, false, ctx.item_labels[at(k)] + std::string(25, ' '));
    shell::write_at(ctx, k + 5, 53, false, ctx.names.subaccount_name(c, k));
    show_line_amount(ctx, sheet, c, k, false);
  }
  shell::write_at(ctx, 17, 50, false, "REMARK:.....................");
  for (int row = 18; row <= 21; ++row) shell::write_at(ctx, row, 50, false, std::string(28, '.'));
  // Remarks are laid over the dotted lines just drawn, so the dots must come first.
  for (int k = 1; k <= 5; ++k) {
    RemarkField f = remark_field(k);
    shell::write_at(ctx, f.row, f.column, false,
                    budget::cut_at_blank_run(sheet.remarks[at(c)][at(k - 1)]));
  }
}

void edit_remarks(shell::Context& ctx, MonthSheet& sheet, int c) {
  int k = 1;
  while (k >= 1) {
    RemarkField f = remark_field(k);
    shell::FieldResult r = shell::edit_field(ctx, f.row, f.column, f.length, shell::FieldKind::TextField);
    if (r.last_key == platform::key_text::esc) return;
    if (!r.text.empty()) sheet.remarks[at(c)][at(k - 1)] = r.text;
    if (r.text.empty() && r.last_key == platform::key_text::up)
      --k;
    else
      k = k == 5 ? 1 : k + 1;
  }
}

int next_line(shell::Context& ctx, MonthSheet& sheet, int c, int line) {
  if (line < budget::subaccounts_per_category) return line + 1;
  edit_remarks(ctx, sheet, c);
  return 1;
}

void subcategory_screen(shell::Context& ctx, MonthSheet& sheet, int c) {
  draw_subcategory_panel(ctx, sheet, c);
  int line = 1;
  for (;;) {
    shell::flush_keyboard(ctx);
    show_line_amount(ctx, sheet, c, line, true);
    // show_line_amount ends by restoring normal video, so reverse has to be set again for the
    // typing.
    shell::set_reverse_video(ctx);
    shell::FieldResult r = shell::edit_field(ctx, line + 5, 71, 7, shell::FieldKind::NumberField);
    shell::set_normal_video(ctx);
    float& amount = sheet.line(c, line);
    if (!r.text.empty()) {
      float v = typed_amount(r.text);
      // The limit check gets the change, not the new amount: with 200 stored and 250 typed it is
      // asked about 50. A true result means the sum would be too large, and the line then becomes
      // 0 instead of keeping its old amount.
      if (check_sum_limit(sheet, c, v - amount)) {
        show_sum_too_large(ctx, sum_too_large_row);
        amount = 0;
      } else {
        amount = v;
      }
    }
    show_line_amount(ctx, sheet, c, line, false);
    // Esc is tested after the amount is stored and repainted, so the line is left without its
    // highlight.
    if (r.last_key == platform::key_text::esc) {
      shell::sound_tone(ctx, 100, 0.2);
      return;
    }
    if (r.last_key == platform::key_text::up)
      line = std::max(1, line - 1);
    else
      line = next_line(ctx, sheet, c, line);
  }
}

}  // namespace entry
