/*
 * Puts text on the screen and reads keyboard answers for the setup pages. Both field readers run
 * one loop, read_field, and differ only in the FieldRules they pass; the loop edits the answer and
 * the screen together. ask_yes_no builds on the text field and keeps asking until it gets Y or N,
 * so Esc does not get a caller out of it.
 */
#include "pwsetup/utility_screen.hpp"

#include "platform/drawing.hpp"
#include "platform/key_names.hpp"

namespace pwsetup {

namespace key_code = platform::key_code;

void clear_screen(SetupContext& ctx) { ctx.screen().clear_page(); }

void write_at(SetupContext& ctx, int row, int column, bool visible, const std::string& text) {
  platform::write_at(ctx.screen(), row, column, visible, text);
}

int show_centred(SetupContext& ctx, int row, const std::string& text, bool show_cursor) {
  return platform::write_centred(ctx.screen(), row, text, 79, show_cursor);
}

namespace {

// The shared body of the two fields; `take` says which characters count.
struct FieldRules {
  bool cancel;             // Esc or Ctrl-A on an empty field ends it empty
  bool replace_when_full;  // a character on a full field replaces the last one
  bool digits_only;
  bool whole_keys;  // two-character keys ignored as a whole
};

// Enter returns what has been typed, even nothing, so a cancelled text field and an empty one look
// alike to the caller.
std::string read_field(SetupContext& ctx, int row, int column, int max_length, FieldRules rules) {
  platform::Screen& s = ctx.screen();
  s.locate(row, column, true);
  std::string answer;
  for (;;) {
    int c;
    if (rules.whole_keys) {
      std::string key = ctx.console.wait();
      // Cursor keys arrive here as two characters; dropping the whole string keeps the second one
      // from being taken as input.
      if (key.size() != 1) continue;
      c = static_cast<unsigned char>(key[0]);
    } else {
      c = ctx.console.read_char();
    }
    int n = static_cast<int>(answer.size());
    if (rules.cancel && n == 0 && (c == key_code::esc || c == key_code::ctrl_a)) return "";
    if (c == key_code::enter) return answer;
    if (c == key_code::backspace) {
      if (n > 0) {
        answer.pop_back();
        s.locate(row, column + n - 1, false);
        s.write(" ");
        s.locate(row, column + n - 1, true);
      }
      continue;
    }
    bool is_char = rules.digits_only ? (c >= '0' && c <= '9') || c == ' ' : c >= 32;
    if (!is_char) continue;
    if (n == max_length) {
      if (!rules.replace_when_full) continue;
      // n keeps the old length, so a one-column field is overwritten without being blanked first.
      answer.pop_back();
    }
    // The first character clears whatever the field showed before, such as an earlier answer.
    if (n == 0) {
      s.locate(row, column, false);
      s.write(std::string(static_cast<std::size_t>(max_length), ' '));
    }
    answer += static_cast<char>(c);
    int index = static_cast<int>(answer.size()) - 1;
    s.locate(row, column + index, false);
    s.write(std::string(1, static_cast<char>(c)));
    int len = static_cast<int>(answer.size());
    // A full field keeps the cursor on its last cell: at column 10 with length 3, two characters
    // put it at 12 and a third leaves it there.
    s.locate(row, len < max_length ? column + len : column + max_length - 1, true);
  }
}

}  // namespace

std::string read_text_field(SetupContext& ctx, int row, int column, int max_length) {
  return read_field(ctx, row, column, max_length, {true, true, false, false});
}

std::string read_digit_field(SetupContext& ctx, int row, int column, int max_length) {
  return read_field(ctx, row, column, max_length, {false, false, true, true});
}

std::string upper_case_answer(const std::string& answer) {
  if (answer.size() == 1 && answer[0] >= 'a' && answer[0] <= 'z')
    return std::string(1, static_cast<char>(answer[0] - 'a' + 'A'));
  return answer;
}

void flush_keyboard(SetupContext& ctx) { ctx.console.flush(); }

int wait_key(SetupContext& ctx) {
  // Keys typed ahead are thrown away, so they can't answer a prompt the user has not yet seen.
  flush_keyboard(ctx);
  return ctx.console.read_char();
}

void beep(SetupContext& ctx) { ctx.console.tone(100, 2); }

bool ask_yes_no(SetupContext& ctx, int row, int column) {
  for (;;) {
    std::string answer = upper_case_answer(read_text_field(ctx, row, column, 1));
    if (answer == "Y" || answer == "N") {
      write_at(ctx, row, column, false, answer == "Y" ? "yes" : "no");
      return answer == "Y";
    }
    beep(ctx);
    write_at(ctx, row, column, false, " ");
  }
}

}  // namespace pwsetup
