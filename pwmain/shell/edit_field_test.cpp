#include "pwmain/shell/edit_field.hpp"

#include <gtest/gtest.h>

#include "pwmain/shell/test_context.hpp"

using namespace shell;
using platform::RawKey;
namespace key = platform::key;

namespace {

struct Case {
  const char* what;
  std::vector<RawKey> keys;
  int length;
  FieldKind kind;
  ScreenMode mode;
  std::string text;
  std::string last_key;
  std::string shown;  // the field's columns afterwards
};

std::vector<RawKey> chars(const std::string& s) {
  std::vector<RawKey> out;
  for (char c : s) out.push_back(key::ch(static_cast<unsigned char>(c)));
  return out;
}

std::vector<RawKey> operator+(std::vector<RawKey> a, const std::vector<RawKey>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::string enter = "\r", esc = "\x1b";
const auto E = ScreenMode::Entry;
const auto T = FieldKind::TextField, N = FieldKind::NumberField;

}  // namespace

TEST(EditField, RulesOfTheFieldEditor) {
  const Case cases[] = {
      {"Esc first ends empty", {key::esc}, 4, T, E, "", esc, "OLD "},
      {"cursor key first ends empty", {key::up}, 4, T, E, "", std::string("\0H", 2), "OLD "},
      {"F9 first ends empty", {key::f(9)}, 4, T, E, "", "\x07", "OLD "},
      {"F3 first ends with code 5", {key::f(3)}, 4, T, E, "", "\x05", "OLD "},
      {"Enter on empty field", {key::enter}, 4, T, E, "", enter, "OLD "},
      {"typing wipes at the first character", chars("ab") + std::vector{key::enter}, 4, T, E, "ab", enter,
       "ab  "},
      {"Esc after a character is ignored", chars("a") + std::vector{key::esc, key::enter}, 4, T, E, "a",
       enter, "a   "},
      {"Backspace then Esc ends empty", chars("a") + std::vector{key::backspace, key::esc}, 4, T, E, "", esc,
       "    "},
      {"Backspace on empty does nothing", std::vector{key::backspace} + chars("z\r"), 4, T, E, "z", enter,
       "z   "},
      {"full field ignores all but Enter", chars("abcdef\r"), 4, T, E, "abcd", enter, "abcd"},
      {"full one-char field keeps y", chars("yn") + std::vector{key::up, key::enter}, 1, T, E, "y", enter,
       "y"},
      {"cursor key after text is ignored", chars("1") + std::vector{key::up, key::f(9)} + chars("2\r"), 4, N,
       E, "12", enter, "12  "},
      {"number field drops letters and minus", chars("1a-2.\r"), 4, N, E, "12", enter, "12  "},
      {"number field takes minus in the report", chars("1-2\r"), 4, N, ScreenMode::Report, "1-2", enter,
       "1-2 "},
      {"number field takes blanks", chars(" 7\r"), 2, N, E, " 7", enter, " 7"},
      {"text field takes CP437 characters", std::vector{key::ch(0x82)} + chars("\r"), 2, T, E, "\x82", enter,
       "\x82 "},
      {"text field takes the house of code 127", std::vector{key::ch(0x7F)} + chars("\r"), 2, T, E, "\x7f",
       enter, "\x7f "},
  };
  for (const Case& c : cases) {
    TestContext t;
    t.ctx.mode = c.mode;
    t.console.screen().locate(23, 10, false);
    t.console.screen().write(std::string("OLD ").substr(0, static_cast<std::size_t>(c.length)));
    for (const RawKey& k : c.keys) t.console.press(k);
    FieldResult r = edit_field(t.ctx, 23, 10, c.length, c.kind);
    EXPECT_EQ(r.text, c.text) << c.what;
    EXPECT_EQ(r.last_key, c.last_key) << c.what;
    EXPECT_EQ(t.console.screen().text(23, 10, 10 + c.length - 1),
              std::string(c.shown).substr(0, static_cast<std::size_t>(c.length)))
        << c.what;
    EXPECT_TRUE(t.console.script_done()) << c.what;
  }
}

TEST(EditField, CursorFollowsAndRestsOnTheLastCharacterWhenFull) {
  TestContext t;
  t.console.type("ab");
  t.console.ahead(std::string{});  // nothing: the run ends here
  try {
    edit_field(t.ctx, 23, 10, 2, FieldKind::TextField);
  } catch (const platform::ScriptEnded&) {
  }
  EXPECT_EQ(t.console.screen().cursor(), (platform::Cursor{23, 11, true}));
  TestContext u;
  u.console.type("a");
  try {
    edit_field(u.ctx, 23, 10, 3, FieldKind::TextField);
  } catch (const platform::ScriptEnded&) {
  }
  EXPECT_EQ(u.console.screen().cursor(), (platform::Cursor{23, 11, true}));
}
