/*
 * Checks how raw keys become key text under each binding, how a scripted console feeds them to a
 * reader, and how its virtual clock moves. Script steps pass through the binding into a keyboard
 * buffer, and the reads take characters or whole keys out of it. Time moves only through the calls
 * under test, so the seconds can be compared exactly.
 */
#include <gtest/gtest.h>

#include "platform/scripted_console.hpp"

using namespace platform;

TEST(Keyboard, MainBindingDeliversControlCodesAndCursorKeys) {
  struct Case {
    RawKey key;
    std::string text;
  };
  // An empty text marks a key that is silent under this binding. The cursor keys give an explicit
  // length of 2, since a plain literal would end at its leading zero character.
  const Case cases[] = {
      {key::f(1), "\x01"},
      {key::f(2), "\x02"},
      {key::f(3), "\x05"},
      {key::f(4), "\x04"},
      {key::f(5), "\x05"},
      {key::f(6), "\x06"},
      {key::f(9), "\x07"},
      {key::f(7), ""},
      {key::f(8), ""},
      {key::f(10), ""},
      {key::home, ""},
      {key::up, std::string("\0H", 2)},
      {key::down, std::string("\0P", 2)},
      {key::left, std::string("\0K", 2)},
      {key::right, std::string("\0M", 2)},
      {key::ch('a'), "a"},
      {key::esc, "\x1b"},
  };
  for (const Case& c : cases) EXPECT_EQ(bind_key(c.key, KeyBinding::Main), c.text) << c.key.code;
}

TEST(Keyboard, SetupBindingDeliversScanCodes) {
  EXPECT_EQ(bind_key(key::f(1), KeyBinding::Setup), std::string("\0;", 2));
  EXPECT_EQ(bind_key(key::f(10), KeyBinding::Setup), std::string("\0D", 2));
  EXPECT_EQ(bind_key(key::home, KeyBinding::Setup), std::string("\0G", 2));
}

TEST(Keyboard, ReadCharLeavesTheScanCodeUntilFlush) {
  ScriptedConsole c;
  c.set_binding(KeyBinding::Main);
  c.press(key::up).press(key::down).type("x");
  EXPECT_EQ(c.read_char(), 0);
  EXPECT_EQ(c.poll(), "H");  // second character still typed ahead
  // Takes only the zero of Down's "\0P"; the flush then drops the "P", so the next poll reaches
  // "x".
  EXPECT_EQ(c.read_char(), 0);
  c.flush();
  EXPECT_EQ(c.poll(), "x");
}

TEST(Keyboard, ScriptKeysEnterOnlyWhenTheBufferIsEmptySoFlushKeepsThem) {
  ScriptedConsole c;
  c.type("ab").ahead("xyz").type("c");
  c.flush();
  EXPECT_EQ(c.wait(), "a");
  EXPECT_EQ(c.wait(), "b");
  EXPECT_EQ(c.wait(), "x");  // the type-ahead step arrives together...
  c.flush();                 // ...so a flush discards the rest of it
  EXPECT_EQ(c.wait(), "c");
  EXPECT_THROW(c.wait(), ScriptEnded);
}

TEST(Keyboard, UnboundKeyPollsAsNothing) {
  ScriptedConsole c;
  c.set_binding(KeyBinding::Main);
  c.press(key::f(7)).type("q");
  EXPECT_EQ(c.poll(), "");
  EXPECT_EQ(c.wait(), "q");
}

TEST(VirtualClock, TonesAndSecondWaitsAdvanceTime) {
  ScriptedConsole c;
  long start = c.seconds_of_day();
  // Starting from 32400, the 18.2 ticks must land the clock within second 32401.
  c.tone(100, 18.2);
  EXPECT_EQ(c.seconds_of_day(), start + 1);
  c.wait_for_next_second();
  EXPECT_EQ(c.seconds_of_day(), start + 2);
  EXPECT_EQ(c.tones(), (std::vector<ToneRecord>{{100, 18.2}}));
}
