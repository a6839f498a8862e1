/*
 * Runs raw terminal bytes through ncurses on a pseudo-terminal and checks which keys come out; one
 * table test calls the decoder directly instead. The byte tests share one helper, which reads each
 * value with wgetch and hands it to the assembler, then to the sequence skipper, then to the
 * decoder. That order matters: bytes must be joined into a character before it can be judged, and
 * a skipped sequence must not reach the decoder. Expected characters are CP437 codes, not Unicode.
 */
#include "platform/terminal_keys.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <ncurses.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace platform;

namespace {
const RawKey::Kind C = RawKey::Kind::Char, E = RawKey::Kind::Extended;
}

TEST(TerminalKeys, DecodesTheKeysOfTheTable) {
  struct Case {
    bool key_code;
    unsigned value;
    std::optional<RawKey> key;
  };
  // Byte 127 is expected as Backspace (8), while U+2302 gives 0x7F, so the two must not be merged.
  // U+00E9 becomes 0x82, and U+4E2D, which CP437 lacks, gives nothing.
  const Case cases[] = {
      {true, KEY_F(1), RawKey{E, 59}},  {true, KEY_F(10), RawKey{E, 68}},    {true, KEY_UP, RawKey{E, 72}},
      {true, KEY_DC, RawKey{E, 83}},    {true, KEY_BACKSPACE, RawKey{C, 8}}, {false, 127, RawKey{C, 8}},
      {false, 8, RawKey{C, 8}},         {false, 10, RawKey{C, 13}},          {false, 13, RawKey{C, 13}},
      {false, 27, RawKey{C, 27}},       {false, 0x00E9, RawKey{C, 0x82}},    {false, 0x2261, RawKey{C, 0xF0}},
      {false, 0x4E2D, std::nullopt},    {true, KEY_MOUSE, std::nullopt},     {true, KEY_A1, RawKey{C, '7'}},
      {true, KEY_B2, RawKey{C, '5'}},   {true, KEY_C3, RawKey{C, '3'}},      {true, KEY_ENTER, RawKey{C, 13}},
      {false, 0x2302, RawKey{C, 0x7F}}, {false, 0x263A, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(decode_terminal_key(c.key_code, c.value), c.key) << c.value;
}

namespace {

class TestSource : public TerminalSource {
 public:
  // The timeout belongs to stdscr, which the loop in keys_from_terminal reads as well, so it is
  // set back after this one read.
  int next(int timeout_ms) override {
    timeout(timeout_ms);
    int value = wgetch(stdscr);
    timeout(read_timeout_ms);
    return value;
  }
  // ungetch puts the value at the front of ncurses' queue, so whichever wgetch comes next gets it,
  // here or in the main loop.
  void put_back(int value) override { ungetch(value); }
  static constexpr int read_timeout_ms = 150;
};

// What ncurses on a pseudo-terminal of type `term` makes of the bytes the
// terminal sends, decoded.
std::vector<RawKey> keys_from_terminal(const char* term, const std::string& bytes) {
  // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal. If none can
  // be had the result is empty, which fails a test that expects keys.
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return {};
  int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  FILE* io = fdopen(slave, "r+");
  SCREEN* screen = newterm(term, io, io);
  std::vector<RawKey> keys;
  if (screen != nullptr) {
    // raw lets Ctrl-C and Ctrl-Z arrive as 3 and 26 instead of raising signals, and nonl keeps a
    // carriage return from being read as a newline.
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    define_keypad_sequences();
    set_escdelay(100);
    timeout(TestSource::read_timeout_ms);
    // The bytes are written only after the modes are set, because the tty treats input by the
    // modes in force when it arrives.
    if (write(master, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) {
      // Kept outside the loop, since a character of several bytes is gathered over several calls
      // of feed.
      KeyAssembler assembler;
      TestSource more;
      for (int value; (value = wgetch(stdscr)) != ERR;)
        if (std::optional<TerminalInput> in = assembler.feed(value))
          if (!skip_unnamed_sequence(*in, more, 100))
            if (std::optional<RawKey> k = decode_terminal_key(in->is_key_code, in->value)) keys.push_back(*k);
    }
    // The screen still uses the stream, so it is ended and deleted before fclose, which also
    // closes the slave descriptor.
    endwin();
    delscreen(screen);
  }
  std::fclose(io);
  close(master);
  return keys;
}

std::vector<RawKey> chars(const std::string& text) {
  std::vector<RawKey> keys;
  // The cast keeps a code such as 0x82 from turning negative where char is signed.
  for (char c : text) keys.push_back(RawKey{C, static_cast<unsigned char>(c)});
  return keys;
}

}  // namespace

TEST(TerminalKeys, NumericKeypadTypesDigitsPointMinusAndEnterInEveryTerminal) {
  const std::string xterm_application =
      "\033Op\033Oq\033Or\033Os\033Ot\033Ou\033Ov\033Ow\033Ox\033Oy\033On\033Om\033OM";
  // Here ESC O S is the keypad's minus and ESC [ G its 5, whereas the terminals in the loop below
  // take ESC O S as F4.
  const std::string linux_application = "\033Op\033Oq\033Ow\033Oy\033On\033OS\033OM\033[G";
  const std::string numeric_mode = "0123456789.-\r";
  for (const char* term : {"xterm", "xterm-256color", "screen", "tmux-256color"}) {
    EXPECT_EQ(keys_from_terminal(term, xterm_application), chars("0123456789.-\r")) << term;
    EXPECT_EQ(keys_from_terminal(term, numeric_mode), chars("0123456789.-\r")) << term;
    // ESC O S stays F4 where the terminal sends it for F4.
    EXPECT_EQ(keys_from_terminal(term, "\033OS"), (std::vector<RawKey>{RawKey{E, 62}})) << term;
  }
  EXPECT_EQ(keys_from_terminal("linux", linux_application), chars("0179.-\r5"));
  EXPECT_EQ(keys_from_terminal("linux", numeric_mode), chars("0123456789.-\r"));
}

TEST(TerminalKeys, BytesThatAreNotUtf8AreDroppedWithoutTheKeysAfterThem) {
  struct Case {
    std::string bytes;
    std::string typed;  // CP437
  };
  // Literals are split after a hex escape because letters such as "abc" would be read as more hex
  // digits. C0 AF would encode 0x2F in two bytes where one is enough, and ED A0 80 would encode
  // 0xD800.
  const Case cases[] = {
      {"\xc3\xa9t\xc3\xa9", "\x82t\x82"},  // été
      {"\xff"
       "abc",
       "abc"},  // a stray byte
      {"\xe9"
       "ab",
       "ab"},                    // Latin-1 é, then ASCII
      {"\xc3\xc3\xa9", "\x82"},  // a broken sequence, then a whole one
      {"\xc0\xaf"
       "x",
       "x"},  // overlong slash
      {"\xed\xa0\x80"
       "y",
       "y"},                       // a surrogate
      {"\xf0\x9f\x98\x80z", "z"},  // a character CP437 lacks
      {"\xe2\x89\xa1", "\xf0"},    // the triple bar
  };
  for (const Case& c : cases) EXPECT_EQ(keys_from_terminal("xterm", c.bytes), chars(c.typed)) << c.bytes;
}

TEST(TerminalKeys, KeysTheTablesDoNotNameDeliverNothingAndTheKeysAfterThemStillCome) {
  // An octal escape takes at most three digits, so "\0331" is Esc followed by the character 1.
  const char* const unnamed[] = {
      "\033a",                       // Alt-a
      "\0331",                       // Alt-1
      "\033\r",                      // Alt-Enter
      "\033\xc3\xa9",                // Alt-e acute
      "\033[I\033[O",                // focus in and out
      "\033[M !!",                   // X10 mouse report
      "\033[<0;10;5M\033[<0;10;5m",  // SGR mouse press and release
      "\033[32;10;5M",               // urxvt mouse report
      "\033[1;5A",                   // Ctrl-Up
      "\033[1;2C",                   // Shift-Right
      "\033O5P",                     // Ctrl-F1 of old xterms
      "\033\033[A",                  // Alt-Up: Esc and the arrow
      "\033\033OA",                  // the same in keypad mode
      "\033[200~\033[201~",          // bracketed paste marks
  };
  for (const char* term : {"xterm", "tmux-256color", "linux"}) {
    // After each, a letter of its own, which must come through alone; then
    // the arrow as this terminal sends it, and Esc.
    std::string bytes, typed;
    // Letters run from b to o, one for each entry, so a mismatch shows which sequence leaked or
    // swallowed its neighbour.
    char marker = 'b';
    for (const char* u : unnamed) {
      bytes += std::string(u) + marker;
      typed += marker++;
    }
    // The last Esc has nothing queued behind it and so must count as the Esc key, the 27 expected
    // at the end.
    bytes += std::string(term) == "linux" ? "\033[A\033" : "\033OA\033";
    std::vector<RawKey> expected = chars(typed);
    expected.push_back(RawKey{E, 72});
    expected.push_back(RawKey{C, 27});
    EXPECT_EQ(keys_from_terminal(term, bytes), expected) << term;
  }
}

TEST(TerminalKeys, CtrlCAndCtrlZComeThroughAfterAnEscWithinTheDelay) {
  EXPECT_EQ(keys_from_terminal("xterm", "\033\003"), (std::vector<RawKey>{RawKey{C, 3}}));
  // Octal 032 is 26, Ctrl-Z; the letter after it shows that reading goes on normally.
  EXPECT_EQ(keys_from_terminal("xterm", "\033\032a"), (std::vector<RawKey>{RawKey{C, 26}, RawKey{C, 'a'}}));
}

TEST(TerminalKeys, ASequenceBrokenOffLeavesTheKeyThatBrokeIt) {
  EXPECT_EQ(keys_from_terminal("xterm", "\033[1\r"), (std::vector<RawKey>{RawKey{C, 13}}));
  // The second Esc breaks off the mouse report, is put back, and then stands alone as the Esc key.
  EXPECT_EQ(keys_from_terminal("xterm", "\033[<0;1\033"), (std::vector<RawKey>{RawKey{C, 27}}));
}
