/*
 * Drives the main program with scripted keys and checks the screen, cursor, tones and exit status
 * it leaves behind. A test lays a data disk in a DriveFolder, queues the keys on a ScriptedConsole
 * before the run, and hands both to run_main. When the keys run out while the program still waits,
 * the run returns -1 and the console keeps its last screen, which the assertions then read. Starts
 * that fail early go straight to pwmain::run and are told apart by status 1 or 2.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/scripted_console.hpp"
#include "pwmain/program.hpp"
#include "support/drive_folder.hpp"
#include "support/main_run.hpp"

using namespace platform;
using testing_support::DriveFolder;
using testing_support::run_main;

namespace {

// The trailing blank counts: the 32 characters fill columns 26 to 57, so the cursor waits at
// column 58.
const std::string menu_prompt = "What would you like to do?(1-8) ";

// Samples a few spots of the menu instead of the whole screen. The column arguments of text() are
// both inclusive, so 29 to 42 yields 14 characters, and an expected string must have exactly that
// length, blanks included.
void expect_menu(const ScriptedConsole& c) {
  const Screen& s = c.screen();
  EXPECT_EQ(s.text(1, 29, 42), "THE  PENNYWORT") << s.dump();
  EXPECT_EQ(s.text(3, 34, 42), "MAIN MENU") << s.dump();
  EXPECT_EQ(s.text(5, 9, 20), "1. Budget En") << s.dump();
  EXPECT_EQ(s.text(11, 40, 45), "8. Cat") << s.dump();
  EXPECT_EQ(s.text(23, 26, 57), menu_prompt) << s.dump();
  EXPECT_EQ(s.text(25, 10, 25), "Esc=EXIT PROGRAM");
  EXPECT_EQ(s.cell(25, 10).attribute, reverse_video);
}

}  // namespace

TEST(MainStart, AsksForTheDataDiskThenShowsTheMenu) {
  DriveFolder d;
  d.init_data_disk();
  ScriptedConsole c;
  EXPECT_EQ(run_main(c, d.main_args()), -1);  // waits at the prompt
  EXPECT_EQ(c.screen().text(10, 22, 57), "Place PENNYWORT data disk in drive B");
  EXPECT_EQ(c.screen().text(11, 30, 51), "Press a key when ready");
  EXPECT_FALSE(c.screen().cursor().visible);

  ScriptedConsole m;
  m.type(" ");
  EXPECT_EQ(run_main(m, d.main_args()), -1);
  expect_menu(m);
  EXPECT_EQ(m.screen().cursor(), (Cursor{23, 58, true}));
}

TEST(MainMenu, IgnoresKeysOutsideOneToEight) {
  DriveFolder d;
  d.init_data_disk();
  ScriptedConsole c;
  // The first blank answers the data disk prompt. Of the keys after it only the final 8 is a valid
  // choice.
  c.type(" 90xQ").press(key::up).press(key::f(9)).press(key::f(7)).type("8");
  EXPECT_EQ(run_main(c, d.main_args()), -1);
  const Screen& s = c.screen();
  EXPECT_EQ(s.text(11, 40, 56), "8. Category Names");
  EXPECT_EQ(s.cell(11, 40).attribute, reverse_video);  // the one choice taken
  // The whole list is compared, so a tone for one of the ignored keys would fail here too.
  EXPECT_EQ(c.tones(), (std::vector<ToneRecord>{{100, 0.2}}));
  EXPECT_EQ(s.text(14, 2, 2), "\xCD");  // its screen runs
}

TEST(MainMenu, AChoiceReturnsToTheMenuWithItsHighlightTakenBack) {
  DriveFolder d;
  d.init_data_disk();
  ScriptedConsole c;
  c.type(" 5").press(key::esc);  // Esc at the report's month prompt
  EXPECT_EQ(run_main(c, d.main_args()), -1);
  expect_menu(c);
  // Choice 5 sits at row 5, column 40. It would still be in reverse video here, as choice 8 is in
  // the test above, if the return to the menu did not restore it.
  EXPECT_EQ(c.screen().cell(5, 40).attribute, normal_video);
}

TEST(MainMenu, ExitQuestion) {
  DriveFolder d;
  d.init_data_disk();
  struct Case {
    const char* what;
    std::string keys;
    int status;
  };
  // The leading blank gets past the data disk prompt. Status 0 means the program ended itself; -1
  // means it was still waiting for keys after the "n".
  const Case cases[] = {{"y ends", " " + key_text::esc + "y" + key_text::enter, 0},
                        {"Y ends", " " + key_text::esc + "Y" + key_text::enter, 0},
                        {"n asks again", " " + key_text::esc + "n" + key_text::enter, -1}};
  for (const Case& k : cases) {
    ScriptedConsole c;
    c.type(k.keys);
    EXPECT_EQ(run_main(c, d.main_args()), k.status) << k.what;
  }
  ScriptedConsole n;
  n.type(" ").press(key::esc).type(answers({"n"}));
  run_main(n, d.main_args());
  // The exit question is longer than the menu prompt: its 34 characters reach column 59 and the
  // answer stands in column 60. Checking both sides of the prompt catches remains of either.
  EXPECT_EQ(n.screen().text(23, 20, 25), "      ");
  EXPECT_EQ(n.screen().text(23, 26, 57), menu_prompt);
  EXPECT_EQ(n.screen().text(23, 58, 64), "       ");
}

TEST(MainMenu, AnyOtherExitAnswerBeepsAndAsksAgain) {
  DriveFolder d;
  d.init_data_disk();
  ScriptedConsole c;
  c.type(" ").press(key::esc).type(answers({"x"})).press(key::esc).press(key::f(1)).press(key::enter);
  EXPECT_EQ(run_main(c, d.main_args()), -1);
  EXPECT_EQ(c.screen().text(23, 26, 59), "Do you want to exit program?(y/n) ");
  EXPECT_EQ(c.screen().text(23, 60, 60), " ");
  // Four tones for four refused answers: x with Enter, Esc, F1, and Enter on an empty field.
  EXPECT_EQ(c.tones(), (std::vector<ToneRecord>(4, {100, 2})));
  ScriptedConsole longer;
  longer.type(" ").press(key::esc).type(answers({"yes"}));  // one character: "y" is kept, "es" ignored
  EXPECT_EQ(run_main(longer, d.main_args()), 0);
}

TEST(MainStart, ReadOnlyDataDiskStartsAndWritesNothing) {
  DriveFolder d;
  d.init_data_disk();
  std::string cmd = "chattr +i '" + d.drive('B').string() + "'/* '" + d.drive('B').string() + "' 2>/dev/null";
  // Setting the immutable flag needs privileges and a file system that supports it, so a refusal
  // skips the test instead of failing it.
  if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "chattr +i is refused here";
  ScriptedConsole c;
  c.type(" ");
  EXPECT_EQ(run_main(c, d.main_args()), -1);
  expect_menu(c);
}

TEST(MainStart, FailuresBeforeTheErrorScreenEndWithAMessage) {
  DriveFolder d;
  d.init_data_disk();
  ScriptedConsole none;
  EXPECT_EQ(pwmain::run(none, {}), 2);
  EXPECT_NE(none.told().at(0).find("pwsetup"), std::string::npos);

  ScriptedConsole no_texts;
  // Drive C takes the place of the program drive, and no sdata has been put there.
  EXPECT_EQ(pwmain::run(no_texts, d.main_args('C', 'B')), 1);
  EXPECT_NE(no_texts.told().at(0).find("sdata"), std::string::npos);
  // Before pwsetup has laid out the drives: what to do about it.
  ScriptedConsole no_drives;
  EXPECT_EQ(pwmain::run(no_drives, {"A", "B", "--drives", "/nowhere/drives"}), 1);
  EXPECT_EQ(no_drives.told().at(0),
            "pwmain: cannot read /nowhere/drives/A/sdata (error 71): its folder is missing; run pwsetup first, "
            "which "
            "lays out the drives and starts pwmain");

  // The comma separates texts, so these three bytes count as two. This replaces the good sdata on
  // drive A for the runs that follow with d.
  d.write('A', "sdata", datadisk::Bytes{'a', ',', 'b'});
  ScriptedConsole short_texts;
  EXPECT_EQ(pwmain::run(short_texts, d.main_args()), 1);
  EXPECT_NE(short_texts.told().at(0).find("holds 2 texts"), std::string::npos);

  std::string texts;
  // Fifty texts, so that the complaint is about the width of the ninth and not about the count.
  // The quotes only delimit it: 1234 is four characters where three are required.
  for (int i = 1; i <= 50; ++i) texts += i == 9 ? "\"1234\"\r\n" : "x\r\n";
  d.write('A', "sdata", datadisk::Bytes(texts.begin(), texts.end()));
  ScriptedConsole wide_label;
  EXPECT_EQ(pwmain::run(wide_label, d.main_args()), 1);
  EXPECT_NE(wide_label.told().at(0).find("text 9 \"1234\" must be exactly 3"), std::string::npos)
      << wide_label.told().at(0);

  // Status 2 marks a refused argument list, as with the empty list above, while unusable texts
  // give 1.
  ScriptedConsole bad;
  EXPECT_EQ(pwmain::run(bad, {"A", "E"}), 2);
  ScriptedConsole option;
  EXPECT_EQ(pwmain::run(option, {"A", "B", "--frobnicate"}), 2);
}
