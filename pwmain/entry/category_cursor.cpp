#include "pwmain/entry/category_cursor.hpp"

#include "platform/key_names.hpp"
#include "pwmain/shell/choice_fields.hpp"
#include "pwmain/shell/screen_ops.hpp"

namespace entry {

void write_cursor_help(shell::Context& ctx) {
  shell::set_reverse_video(ctx);
  shell::clear_key_line(ctx);
  shell::write_at(ctx, 25, ctx.left_margin + 3, false,
                  std::string("Esc=MENU     Cursor Keys ") + '\x18' + ' ' + '\x19' +
                      " =Select Category     F9=View Sub-account");
  shell::set_normal_video(ctx);
}

void write_category_note(shell::Context& ctx) {
  shell::show_plain(ctx, " Note: Use cursor keys to choose the account category, then press F9", 24, 4);
}

void category_cursor(shell::Context& ctx, const CursorSetup& setup) {
  int c = 1;
  // Items count from 1: with first_row 5, item 16 is on row 20.
  auto row = [&] { return setup.first_row + c - 1; };
  for (;;) {
    shell::show_highlighted(ctx, shell::item_entry(ctx, c), row(), setup.name_column);
    std::string key;
    while (key.empty()) key = ctx.console.poll();
    // The old item is redrawn plain before c changes, because row() reads c live; the next pass
    // highlights the new one.
    auto move = [&](int step, bool tone) {
      shell::show_plain(ctx, shell::item_entry(ctx, c), row(), setup.name_column);
      c += step;
      if (tone) shell::sound_tone(ctx, 100, 0.1);
    };
    if (key == platform::key_text::esc) return;
    // c is kept, so the same item is highlighted again after the callback.
    if (key == platform::key_text::f9) {
      setup.on_f9(c);
      shell::sound_tone(ctx, 100, 0.1);
    } else if (key == platform::key_text::enter && c != 16) {
      move(1, false);
    } else if (key == platform::key_text::up && c != 1) {
      move(-1, true);
    } else if (key == platform::key_text::down && c != 16) {
      move(1, true);
    }
  }
}

}  // namespace entry
