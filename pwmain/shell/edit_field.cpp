/*
 * Edits one field on the screen key by key and returns its text with the key that ended it. While
 * the field is empty, Esc, cursor and function keys end it; once it holds text, only Enter does.
 */
#include "pwmain/shell/edit_field.hpp"

#include "platform/key_names.hpp"

namespace shell {

namespace key_code = platform::key_code;

namespace {

bool kind_takes(FieldKind kind, const std::string& key) {
  if (key.size() != 1) return false;
  int c = static_cast<unsigned char>(key[0]);
  if (kind == FieldKind::TextField) return c >= 32;
  return (c >= '0' && c <= '9') || c == ' ' || (c == '-' && kind == FieldKind::RangeField);
}

std::string next_key(Context& ctx) {
  for (;;) {
    std::string key = ctx.console.poll();
    if (!key.empty()) return key;
  }
}

}  // namespace

FieldResult edit_field(Context& ctx, int row, int column, int length, FieldKind kind) {
  platform::Screen& s = ctx.screen();
  s.locate(row, column, true);
  FieldResult result;
  int n = 0;
  for (;;) {
    std::string key = next_key(ctx);
    result.last_key = key;
    int c = static_cast<unsigned char>(key[0]);
    // Two-byte key texts are keys such as the cursor keys; after a first character they are
    // ignored.
    if (n == 0 && key.size() == 2) break;
    if (n == 0 && (c < key_code::backspace || c == key_code::esc)) break;
    if (n == length && c == key_code::enter) break;
    if (n > 0 && c == key_code::backspace) {
      --n;
      result.text.pop_back();
      s.locate(row, column + n, false);
      s.write(" ");
      s.locate(row, column + n, true);
    } else if (n == length) {
      // full: only Enter and Backspace act
    } else if (kind_takes(kind, key)) {
      // The old content stays visible until the first accepted character, then the whole width is
      // blanked.
      if (n == 0) s.write(std::string(static_cast<std::size_t>(length), ' '));
      result.text += key;
      s.locate(row, column + n, false);
      s.write(key);
      ++n;
      // In a full field the cursor rests on the last character, not one column past it.
      s.locate(row, n < length ? column + n : column + length - 1, true);
    }
    if (c == key_code::enter) break;
  }
  return result;
}

}  // namespace shell
