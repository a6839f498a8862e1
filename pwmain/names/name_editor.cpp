/*
 * Lets the user rename categories and their sub-accounts on the item list. edit_names runs
 * highlight_loop over the sixteen categories; F9 opens a box in which the same loop runs over ten
 * sub-accounts, and Esc there returns to the list, which is then repainted. New names go into
 * ctx.names at once, while the flags collect which parts were visited. The disk is written once,
 * after Esc has ended the outer loop.
 */
#include "pwmain/names/name_editor.hpp"

#include "budget/index.hpp"
#include "budget/name_tables.hpp"
#include "budget/sample_disk.hpp"
#include "platform/drawing.hpp"
#include "platform/key_names.hpp"
#include "pwmain/reports/sub_account_box.hpp"
#include "pwmain/shell/choice_fields.hpp"
#include "pwmain/shell/edit_field.hpp"
#include "pwmain/shell/screen_ops.hpp"

namespace names {

namespace {

using budget::at;
using shell::Context;
namespace key_text = platform::key_text;

constexpr int ref_save = 5140;
const std::string line_blanks(77, ' ');
const std::string double_lines(77, platform::box::horizontal);

// Where a category's name stands in the item list, and a sub-account's in the box.
shell::Position category_position(int c) { return {16 + (c - 1) % 6, c <= 6 ? 12 : c <= 12 ? 36 : 60}; }
// Two columns of five: sub-account 7 stands on row 16 + 6 % 5 = 17 in column 27.
shell::Position subaccount_position(int s) { return {16 + (s - 1) % 5, s <= 5 ? 7 : 27}; }

// A count below zero gives an empty string; repaint_after_box relies on this when a name is longer
// than its column.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' '); }

void show_category_notes(Context& ctx) {
  shell::write_at(ctx, 23, 5, false,
                  "Note:  Use cursor keys to choose the category name you want to change.");
  shell::write_at(ctx, 24, 5, false, "       Press [F5] to change name or [F9] to view sub-account section.");
}

void show_box_notes(Context& ctx) {
  shell::write_at(ctx, 22, 4, false, "Note: Use cursor keys to choose item,");
  shell::write_at(ctx, 23, 4, false, "     then press [F5] to make change.");
}

// The typed text of a name field in reverse video; empty when nothing was typed.
std::string read_new_name(Context& ctx, int row, int label_column, int field_length) {
  // The label takes nine cells. The reversed area that follows is one cell longer than the field,
  // which leaves a gap between them: for label column 24 the gap is 33 and a 14-character field
  // runs from 34 to 47.
  shell::write_at(ctx, row, label_column, false, "NEW NAME:");
  shell::set_reverse_video(ctx);
  ctx.screen().write(blanks(field_length + 1));
  shell::FieldResult r =
      shell::edit_field(ctx, row, label_column + 10, field_length, shell::FieldKind::TextField);
  shell::set_normal_video(ctx);
  return r.text;
}

void rename_category(Context& ctx, int c, budget::NameWriteFlags& flags) {
  shell::write_at(ctx, 23, 2, false, line_blanks);
  shell::write_at(ctx, 24, 2, false, line_blanks);
  std::string name = read_new_name(ctx, 23, 24, 14);
  // Nothing typed keeps the old name.
  if (!name.empty()) ctx.names.item_names[at(c)] = name;
  shell::Position p = category_position(c);
  // Wipes the old name, since a shorter new one would leave its end standing; highlight_loop then
  // shows the new name.
  shell::write_at(ctx, p.row, p.column, false, blanks(16));
  show_category_notes(ctx);
  // Set even when the name was kept.
  flags[at(c)] = true;
}

// Sets no flag itself; edit_sub_accounts marks the whole group of ten when the box closes.
void rename_sub_account(Context& ctx, int c, int s) {
  shell::write_at(ctx, 22, 3, false, blanks(38));
  shell::write_at(ctx, 23, 3, false, blanks(37));
  std::string name = read_new_name(ctx, 22, 7, 15);
  if (!name.empty()) {
    ctx.names.subaccount_name(c, s) = name;
    shell::Position p = subaccount_position(s);
    shell::write_at(ctx, p.row, p.column, false, blanks(16));
  }
  show_box_notes(ctx);
}

// Moves the highlight over `count` names in columns of `per_column`; returns
// when Esc has been read.
template <typename Name, typename Rename, typename Open>
void highlight_loop(Context& ctx, int count, int per_column, int last_movable_right, Name name_at,
                    Rename rename, Open open) {
  int current = 1;
  for (;;) {
    // Fetched anew on each pass, so a rename shows up at once. The pair holds a copy of the name,
    // which show_plain uses below to take the highlight off.
    auto [text, place] = name_at(current);
    shell::show_highlighted(ctx, text, place.row, place.column);
    std::string key = ctx.console.poll();
    if (key == key_text::esc) return;
    if (key == key_text::f3_f5) {
      rename(current);
      continue;
    }
    if (key == key_text::f9) {
      open(current);
      continue;
    }
    // A key that would lead outside the names leaves next equal to current, and the highlight
    // stays put.
    int next = current;
    if (key == key_text::up && current > 1) next = current - 1;
    if (key == key_text::down && current < count) next = current + 1;
    if (key == key_text::left && current > per_column) next = current - per_column;
    // The limit keeps the target within count: with 16 categories in columns of 6 it is 11, so 10
    // moves to 16 and 11 stays. For sub-accounts it is 6, so 5 moves to 10.
    if (key == key_text::right && current < last_movable_right) next = current + per_column;
    if (next != current) {
      shell::show_plain(ctx, text, place.row, place.column);
      current = next;
    }
  }
}

void edit_sub_accounts(Context& ctx, int c, budget::NameWriteFlags& flags) {
  reports::show_sub_account_box(ctx, c);
  show_box_notes(ctx);
  auto name_at = [&](int s) {
    return std::pair{ctx.names.subaccount_name(c, s), subaccount_position(s)};
  };
  // The open action is empty because F9 has nothing further to show inside the box.
  highlight_loop(
      ctx, budget::subaccounts_per_category, 5, 6, name_at, [&](int s) { rename_sub_account(ctx, c, s); },
      [](int) {});
  // Sub-account flags follow the sixteen category flags: category 3 uses index 19. The flag is set
  // even if no name was changed.
  flags[at(budget::category_count + c)] = true;
}

// The box covered the left part of rows 13 to 24; the third column of the
// list lies outside it.
void repaint_after_box(Context& ctx) {
  shell::write_at(ctx, 13, 2, false, blanks(44));
  shell::write_at(ctx, 14, 2, false, std::string(46, platform::box::horizontal));
  shell::write_at(ctx, 15, 2, false, blanks(46));
  const auto& n = ctx.names.item_names;
  for (int i = 1; i <= 6; ++i) {
    // The name lengths set the padding, so the second column starts at the same place in each row.
    // With a three-character label, a name of 5 letters from column 12 gets 16 blanks, which puts
    // the next label at 33 and its name at 36, where category_position expects it.
    int first = static_cast<int>(n[at(i)].size()), second = static_cast<int>(n[at(i + 6)].size());
    shell::write_at(ctx, 15 + i, 2, false,
                    blanks(7) + shell::item_entry(ctx, i) + blanks(21 - first) +
                        shell::item_entry(ctx, i + 6) + blanks(17 - second));
  }
  shell::write_at(ctx, 22, 2, false, blanks(47));
  shell::write_at(ctx, 23, 2, false, blanks(3));
  shell::write_at(ctx, 24, 2, false, blanks(3));
  show_category_notes(ctx);
}

}  // namespace

void edit_names(Context& ctx) {
  budget::NameWriteFlags flags{};
  shell::show_highlighted(ctx, "Esc=MENU     F5=Change Category Name     F9=View Sub-account", 25, 10);
  shell::clear_prompt_line(ctx);
  shell::write_at(ctx, 14, 2, false, double_lines);
  shell::draw_item_list(ctx, shell::item_list_row);
  show_category_notes(ctx);
  auto name_at = [&](int c) { return std::pair{ctx.names.item_names[at(c)], category_position(c)}; };
  // The arguments 6 and 11 must match the column layout in category_position.
  highlight_loop(
      ctx, budget::category_count, 6, 11, name_at, [&](int c) { rename_category(ctx, c, flags); },
      [&](int c) {
        // Returns after Esc in the box; the repaint must follow, as the outer loop redraws just
        // the highlighted name.
        edit_sub_accounts(ctx, c, flags);
        repaint_after_box(ctx);
      });
  shell::write_at(ctx, 14, 2, false, line_blanks);
  // Clears the list and the notes below it before the names are written.
  for (int row = 16; row <= 24; ++row) shell::write_at(ctx, row, 2, false, line_blanks);
  ctx.console.present();
  datadisk::DataDisk disk = ctx.data_disk();
  // Called even when no flag is set; the flags tell save_names which parts were visited, and the
  // year text decides whether the disk counts as a sample.
  budget::save_names(disk, ctx.names, flags, budget::is_sample_disk(ctx.year_text), ref_save);
}

}  // namespace names
