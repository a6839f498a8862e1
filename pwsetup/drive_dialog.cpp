/*
 * Asks for the program and data drive letters and stores them in the context, repeating both
 * questions until the user wants no changes.
 */
#include "pwsetup/drive_dialog.hpp"

#include "pwsetup/utility_screen.hpp"

namespace pwsetup {

namespace {

char ask_drive(SetupContext& ctx, int row, const std::string& question, int answer_column) {
  for (;;) {
    write_at(ctx, row, 11, false, question);
    std::string answer = upper_case_answer(read_text_field(ctx, row, answer_column, 1));
    // The answer is upper-cased first, so b is taken as B; an empty or other answer puts the same
    // question again.
    if (answer.size() == 1 && datadisk::is_drive_letter(answer[0])) return answer[0];
  }
}

}  // namespace

void drive_dialog(SetupContext& ctx) {
  for (;;) {
    clear_screen(ctx);
    ctx.program_drive = ask_drive(ctx, 10, "Which disk drive will hold the program disk?(a/b/c/d)  ", 65);
    ctx.data_drive = ask_drive(ctx, 12, "Which disk drive will hold the data disk?(a/b/c/d)  ", 62);
    // Anything but Y or N repeats only this question; Y leaves the inner loop and asks for both
    // drives anew.
    for (;;) {
      write_at(ctx, 15, 33, false, "Changes?(y/n)  ");
      std::string answer = upper_case_answer(read_text_field(ctx, 15, 46, 1));
      if (answer == "N") return;
      if (answer == "Y") break;
    }
  }
}

}  // namespace pwsetup
