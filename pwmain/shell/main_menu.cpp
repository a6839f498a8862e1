/*
 * Shows the main menu, reads a choice and runs its screen until the person confirms the exit. The
 * choice travels in `menu_choice`, which main_loop uses as an index only after the menu has
 * returned Choice. A refused exit comes back as NoChoice, which makes show_main_menu write its
 * question again.
 */
#include "pwmain/shell/main_menu.hpp"

#include "platform/key_names.hpp"
#include "pwmain/shell/edit_field.hpp"
#include "pwmain/shell/screen_ops.hpp"

namespace shell {

// Two columns of four, two rows apart: choices 3 and 7 both stand on row 9, at margin + 5 and
// margin + 36.
Position menu_position(const Context& ctx, int choice) {
  if (choice <= 4) return {2 * choice + 3, ctx.left_margin + 5};
  return {2 * choice - 5, ctx.left_margin + 36};
}

// Only y or n leaves the loop; Esc or a bare Enter gives an empty text, which sounds the tone and
// asks again. Column 60 follows the exit question when the margin is 4.
bool ask_exit_answer(Context& ctx) {
  for (;;) {
    FieldResult answer = edit_field(ctx, 23, 60, 1, FieldKind::TextField);
    if (answer.text == "y" || answer.text == "Y") return true;
    if (answer.text == "n" || answer.text == "N") return false;
    sound_tone(ctx, 100, 2);
    write_at(ctx, 23, 60, ctx.screen().cursor().visible, " ");
  }
}

MenuAnswer read_menu_choice(Context& ctx) {
  ctx.menu_choice = 0;
  const int m = ctx.left_margin;
  for (;;) {
    // A cursor key reads as 0 and leaves its scan code behind; the flush keeps that from being
    // read as a key of its own.
    flush_keyboard(ctx);
    ctx.screen().locate(23, m + 54, true);
    int key = read_key(ctx);
    if (key == platform::key_code::esc) {
      ctx.screen().locate(23, m + 22);
      ctx.screen().write("Do you want to exit program?(y/n) ");
      if (ask_exit_answer(ctx)) return MenuAnswer::Exit;
      ctx.screen().locate(23, 20);
      // Blanks columns 20 to 64, which hold the exit question and its answer.
      ctx.screen().write(std::string(45, ' '));
      return MenuAnswer::NoChoice;
    }
    if (key >= '1' && key <= '8') {
      ctx.menu_choice = key - '0';
      write_at(ctx, 23, m + 54, true, std::string(1, static_cast<char>(key)));
      Position p = menu_position(ctx, ctx.menu_choice);
      show_highlighted(ctx, ctx.menu_texts[ctx.menu_choice], p.row, p.column);
      sound_tone(ctx, 100, 0.2);
      return MenuAnswer::Choice;
    }
  }
}

MenuAnswer show_main_menu(Context& ctx) {
  const int m = ctx.left_margin;
  if (!ctx.menu_framed) {
    // The frame is drawn once a session; start_session clears the flag again after it has wiped
    // the page.
    ctx.menu_framed = true;
    reset_screen(ctx);
  }
  write_at(ctx, 3, m + 30, false, "MAIN MENU");
  show_key_help(ctx, 2, std::string(77, ' '));
  for (int i = 1; i <= 4; ++i) {
    Position p = menu_position(ctx, i);
    write_at(ctx, p.row, p.column, false, ctx.menu_texts[i]);
    Position q = menu_position(ctx, i + 4);
    write_at(ctx, q.row, q.column, false, ctx.menu_texts[i + 4]);
  }
  show_key_help(ctx, 10, "Esc=EXIT PROGRAM");
  for (;;) {
    write_at(ctx, 23, m + 22, true, "What would you like to do?(1-8) ");
    MenuAnswer answer = read_menu_choice(ctx);
    if (answer != MenuAnswer::NoChoice) return answer;
  }
}

void main_loop(Context& ctx) {
  for (;;) {
    ctx.left_margin = 4;
    if (show_main_menu(ctx) == MenuAnswer::Exit) return;
    // The trailing blanks cover the rest of the longer exit help.
    show_key_help(ctx, 10, "Esc=MENU           ");
    // An empty runner tests false, so its choice leads straight back to the menu.
    if (const ScreenRunner& screen = ctx.screens[ctx.menu_choice]) {
      // A screen reads each file once; its own saves keep what it read current.
      datadisk::ReadScope once(ctx.data_disk());
      screen(ctx);
    }
    if (ctx.selection_made) reset_screen(ctx);
  }
}

}  // namespace shell
