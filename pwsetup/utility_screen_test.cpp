/*
 * Feeds scripted keys to the field readers and compares the answers, the screen cells and the
 * recorded tones. Keys are queued before the call, since the readers run until Enter or a cancel
 * ends them.
 */
#include "pwsetup/utility_screen.hpp"

#include <gtest/gtest.h>

#include "datadisk/memory_file_ops.hpp"
#include "platform/scripted_console.hpp"

using namespace pwsetup;
namespace key = platform::key;

namespace {
// ctx is built from console and files, so both must be declared before it.
struct Fixture {
  platform::ScriptedConsole console;
  datadisk::MemoryFileOps files;
  SetupContext ctx{console, datadisk::Drives("/d"), files};
};
}  // namespace

TEST(UtilityFields, TextAndDigitFieldRules) {
  struct Case {
    const char* what;
    std::vector<platform::RawKey> keys;
    bool digits;
    int length;
    std::string answer;
  };
  auto ch = [](char c) { return key::ch(c); };
  // The same Up key gives H in a text field and nothing in a digit field: the text field reads it
  // character by character and drops the first as below 32, while the digit field skips the key
  // whole.
  const Case cases[] = {
      {"full field replaces its last character", {ch('y'), ch('n'), key::enter}, false, 1, "n"},
      {"Backspace then Enter is empty", {ch('y'), key::backspace, key::enter}, false, 1, ""},
      {"Esc first cancels", {key::esc}, false, 3, ""},
      {"Ctrl-A first cancels", {key::ctrl_a}, false, 3, ""},
      {"Esc after a character is ignored", {ch('a'), key::esc, key::enter}, false, 3, "a"},
      {"a cursor key types its scan code", {key::up, key::enter}, false, 3, "H"},
      {"digit field ignores cursor keys and letters", {key::up, ch('x'), ch('1'), key::enter}, true, 3, "1"},
      {"digit field has no cancel", {key::esc, ch('2'), key::enter}, true, 3, "2"},
      {"full digit field ignores more digits", {ch('1'), ch('2'), key::enter}, true, 1, "1"},
      {"digit field takes blanks", {ch(' '), ch('3'), key::enter}, true, 2, " 3"},
  };
  for (const Case& c : cases) {
    Fixture f;
    for (const auto& k : c.keys) f.console.press(k);
    std::string answer =
        c.digits ? read_digit_field(f.ctx, 5, 10, c.length) : read_text_field(f.ctx, 5, 10, c.length);
    EXPECT_EQ(answer, c.answer) << c.what;
  }
}

TEST(UtilityFields, YesNoAnswersAndBeeps) {
  Fixture f;
  // x with Enter is refused, Esc gives an empty answer that is refused too, and Y is taken, which
  // makes two beeps.
  f.console.type("x").press(key::enter).press(key::esc).type("Y").press(key::enter);
  EXPECT_TRUE(ask_yes_no(f.ctx, 11, 40));
  EXPECT_EQ(f.console.screen().text(11, 40, 42), "yes");
  EXPECT_EQ(f.console.tones(), (std::vector<platform::ToneRecord>(2, {100, 2})));
  Fixture g;
  g.console.type("n").press(key::enter);
  EXPECT_FALSE(ask_yes_no(g.ctx, 11, 40));
  EXPECT_EQ(g.console.screen().text(11, 40, 42), "no ");
}

TEST(UtilityScreen, CentredOnSeventyNineColumns) {
  Fixture f;
  // Four characters leave 75 of the 79 columns; half of that, rounded down, is the starting column
  // 37.
  EXPECT_EQ(show_centred(f.ctx, 3, "abcd"), 37 + 4);
  EXPECT_EQ(f.console.screen().text(3, 37, 40), "abcd");
  EXPECT_EQ(upper_case_answer("b"), "B");
  EXPECT_EQ(upper_case_answer("bb"), "bb");
  EXPECT_EQ(upper_case_answer("1"), "1");
}
