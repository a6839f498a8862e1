/*
 * Runs the field editor on scripted keys and compares its text, its last key and what is left on
 * the screen. The first test is a table with one rule per row, each run in a fresh context on a
 * field that already shows old text. The second lets the script run dry in the middle of typing to
 * see where the cursor waits.
 */
#include "pwmain/shell/edit_field.hpp"

#include <gtest/gtest.h>

#include "support/main_test_context.hpp"

using namespace shell;
using platform::RawKey;
namespace key = platform::key;
namespace key_text = platform::key_text;

namespace {

// One scripted run of the editor with its expected results; `what` names the rule in a failure
// message.
struct Case {
  const char* what;
  std::vector<RawKey> keys;
  int length;
  FieldKind kind;
  std::string text;
  std::string last_key;
  std::string shown;  // the field's columns afterwards
};

// The cast keeps codes above 127 positive where char is signed. Enter can be part of the string,
// so chars("z" + key_text::enter) types both keys.
std::vector<RawKey> chars(const std::string& s) {
  std::vector<RawKey> out;
  for (char c : s) out.push_back(key::ch(static_cast<unsigned char>(c)));
  return out;
}

// Joins key lists so that typed characters and special keys can stand in one expression.
std::vector<RawKey> operator+(std::vector<RawKey> a, const std::vector<RawKey>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::string enter = key_text::enter, esc = key_text::esc;
const auto T = FieldKind::TextField, N = FieldKind::NumberField;

}  // namespace

TEST(EditField, RulesOfTheFieldEditor) {
  // Several rows turn on whether text has been typed. Esc, a cursor key or F9 ends an empty field
  // and leaves "OLD " on view, but is ignored once a character stands there. The first character
  // wipes the old text, so after "a" and Backspace the field is blank, not "OLD " again, and Esc
  // works once more.
  const Case cases[] = {
      {"Esc first ends empty", {key::esc}, 4, T, "", esc, "OLD "},
      {"cursor key first ends empty", {key::up}, 4, T, "", key_text::up, "OLD "},
      {"F9 first ends empty", {key::f(9)}, 4, T, "", key_text::f9, "OLD "},
      {"F3 first ends with code 5", {key::f(3)}, 4, T, "", key_text::f3_f5, "OLD "},
      {"Enter on empty field", {key::enter}, 4, T, "", enter, "OLD "},
      {"typing wipes at the first character", chars("ab") + std::vector{key::enter}, 4, T, "ab", enter,
       "ab  "},
      {"Esc after a character is ignored", chars("a") + std::vector{key::esc, key::enter}, 4, T, "a", enter,
       "a   "},
      {"Backspace then Esc ends empty", chars("a") + std::vector{key::backspace, key::esc}, 4, T, "", esc,
       "    "},
      {"Backspace on empty does nothing", std::vector{key::backspace} + chars("z" + key_text::enter), 4, T,
       "z", enter, "z   "},
      {"full field ignores all but Enter", chars("abcdef" + key_text::enter), 4, T, "abcd", enter, "abcd"},
      {"full one-char field keeps y", chars("yn") + std::vector{key::up, key::enter}, 1, T, "y", enter, "y"},
      {"cursor key after text is ignored",
       chars("1") + std::vector{key::up, key::f(9)} + chars("2" + key_text::enter), 4, N, "12", enter,
       "12  "},
      {"number field drops letters and minus", chars("1a-2." + key_text::enter), 4, N, "12", enter, "12  "},
      {"range field takes minus", chars("1-2" + key_text::enter), 4, FieldKind::RangeField, "1-2", enter,
       "1-2 "},
      {"number field takes blanks", chars(" 7" + key_text::enter), 2, N, " 7", enter, " 7"},
      {"text field takes CP437 characters", std::vector{key::ch(0x82)} + chars(key_text::enter), 2, T, "\x82",
       enter, "\x82 "},
      {"text field takes the house of code 127", std::vector{key::ch(0x7F)} + chars(key_text::enter), 2, T,
       "\x7f", enter, "\x7f "},
  };
  for (const Case& c : cases) {
    TestContext t;
    t.console.screen().locate(23, 10, false);
    // The old text is cut to the field's length, so a one-character field starts with just "O" and
    // nothing is written beside it.
    t.console.screen().write(std::string("OLD ").substr(0, static_cast<std::size_t>(c.length)));
    for (const RawKey& k : c.keys) t.console.press(k);
    FieldResult r = edit_field(t.ctx, 23, 10, c.length, c.kind);
    EXPECT_EQ(r.text, c.text) << c.what;
    EXPECT_EQ(r.last_key, c.last_key) << c.what;
    // The column range includes both ends, hence the - 1: a field of 4 at column 10 covers 10 to
    // 13. `shown` is cut to the same length.
    EXPECT_EQ(t.console.screen().text(23, 10, 10 + c.length - 1),
              std::string(c.shown).substr(0, static_cast<std::size_t>(c.length)))
        << c.what;
    // Leftover keys would mean the editor returned too early, even if text and last key happened
    // to match.
    EXPECT_TRUE(t.console.script_done()) << c.what;
  }
}

TEST(EditField, CursorFollowsAndRestsOnTheLastCharacterWhenFull) {
  TestContext t;
  t.console.type("ab");
  t.console.ahead(std::string{});  // nothing: the run ends here
  // With no Enter in the script the editor asks for a key that does not exist, and ScriptEnded
  // leaves the cursor where it was waiting.
  try {
    edit_field(t.ctx, 23, 10, 2, FieldKind::TextField);
  } catch (const platform::ScriptEnded&) {
  }
  // Two characters fill columns 10 and 11, so the cursor stays on the last one instead of moving
  // to 12, outside the field.
  EXPECT_EQ(t.console.screen().cursor(), (platform::Cursor{23, 11, true}));
  TestContext u;
  u.console.type("a");
  try {
    edit_field(u.ctx, 23, 10, 3, FieldKind::TextField);
  } catch (const platform::ScriptEnded&) {
  }
  // Here one character of three is typed, so the same column 11 is the next free place.
  EXPECT_EQ(u.console.screen().cursor(), (platform::Cursor{23, 11, true}));
}
