/*
 * Drives the setup program's title, drive dialog and menu with scripted keys and checks text,
 * colours, tones and the start of the main program. A script that runs out of keys ends the run
 * with -1 on the screen then showing, while a successful hand-over ends it with 0. The title's
 * tones come first in each recording, so tests of later sounds skip or count them. Starting the
 * main program is only recorded, with a result the test can choose.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "datadisk/memory_file_ops.hpp"
#include "pwsetup/title_screen.hpp"
#include "support/drive_folder.hpp"
#include "support/setup_run.hpp"

using namespace platform;
using testing_support::DriveFolder;
using testing_support::run_setup;
using testing_support::to_utility_menu;

namespace {
std::vector<std::string> drives_of(const DriveFolder& d) { return {"--drives", d.root().string()}; }
}  // namespace

TEST(SetupTitle, PictureRisesWithAClickALine) {
  DriveFolder d;
  ScriptedConsole c;
  EXPECT_EQ(run_setup(c, drives_of(d)), -1);
  const Screen& s = c.screen();
  std::array<std::string, 22> picture = pwsetup::title_picture();
  // Picture line i ends up on screen row i + 1, indented by five columns, so a line may have at
  // most 75 characters to fit in 80 columns.
  for (int i = 1; i <= 22; ++i) {
    std::string line = picture[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(s.text(i + 1, 1, 5), "     ") << i;
    EXPECT_EQ(s.text(i + 1, 6, 5 + static_cast<int>(line.size())), line) << i << "\n" << s.dump();
    EXPECT_LE(line.size(), 75u);
  }
  EXPECT_EQ(s.text(4, 57, 72), "Household budget");
  EXPECT_EQ(s.text(24), std::string(80, ' '));
  EXPECT_EQ(s.text(23, 29, 51), "PRESS   C   TO CONTINUE");
  // The C stands in column 37; the reversed patch takes in one blank on each side of it and ends
  // before column 39.
  EXPECT_EQ(s.cell(23, 36).attribute, reverse_video);
  EXPECT_EQ(s.cell(23, 38).attribute, reverse_video);
  EXPECT_EQ(s.cell(23, 39).attribute, normal_video);
  // Two tones for each of the 22 lines make 44; the assertion also guards the indexing below.
  ASSERT_EQ(c.tones().size(), 44u);
  EXPECT_EQ(c.tones()[0], (ToneRecord{100, 0.1}));
  EXPECT_EQ(c.tones()[1], (ToneRecord{32766, 0.1}));
  // The cast matters because plain char may be signed, and 240 would then compare as a negative
  // number.
  EXPECT_EQ(static_cast<unsigned char>(s.text(3, 28, 28)[0]), 240);
}

TEST(SetupTitle, CreditKeyOnlyAsUpperCase) {
  DriveFolder d;
  for (char k : {'W', 'w', 'x'}) {
    ScriptedConsole c;
    c.type(std::string(1, k));
    run_setup(c, drives_of(d));
    // Dropping the title's 44 tones leaves just those caused by the key.
    std::vector<ToneRecord> tones(c.tones().begin() + 44, c.tones().end());
    if (k == 'W')
      EXPECT_EQ(tones, (std::vector<ToneRecord>{{32000, 9}, {430, 1}}));
    else
      EXPECT_EQ(tones, (std::vector<ToneRecord>{{430, 1}})) << k;
  }
  ScriptedConsole c;
  c.ahead("W");  // stays in view while the inaudible tone lasts; the dialog then clears
  run_setup(c, drives_of(d));
}

TEST(SetupDriveDialog, LettersAndChanges) {
  DriveFolder d;
  ScriptedConsole c;
  // e, 1 and an empty answer repeat silently; lower case is accepted; x
  // repeats only the Changes question; y asks both again.
  c.type(answers({" e", "1", "", "c", "d", "x", "y", "a", "b", "n"}));
  EXPECT_EQ(run_setup(c, drives_of(d)), -1);
  EXPECT_EQ(c.screen().text(4, 21, 32), "UTILITY MENU") << c.screen().dump();
  // 44 tones from the picture and one for the key that leaves the title; a beep for a refused
  // answer would make it 46.
  EXPECT_EQ(c.tones().size(), 45u);  // the title's, no beep
  // Stopping after the refused x shows the dialog with both letters still in place and the Changes
  // answer blanked again.
  ScriptedConsole half;
  half.type(answers({" c", "d", "x"}));
  run_setup(half, drives_of(d));
  EXPECT_EQ(half.screen().text(10, 11, 65), "Which disk drive will hold the program disk?(a/b/c/d) c");
  EXPECT_EQ(half.screen().text(12, 11, 62), "Which disk drive will hold the data disk?(a/b/c/d) d");
  EXPECT_EQ(half.screen().text(15, 33, 47), "Changes?(y/n)  ");
}

TEST(SetupMenu, OnlyOneToThreeAreTaken) {
  DriveFolder d;
  ScriptedConsole c;
  // In "x0" the 0 replaces the x, so 0 is what gets refused. The cursor key leaves a letter in the
  // field, which the following 1 replaces before Enter.
  c.type(to_utility_menu).type(answers({"x0", "4", " ", ""})).press(key::up).type(answers({"1"}));
  EXPECT_EQ(run_setup(c, drives_of(d)), 0);
  ASSERT_EQ(c.starts().size(), 1u);
  EXPECT_EQ(c.starts()[0].path, (d.drive('A') / "pwmain").string());
  // The program drive comes first and the data drive second, both in upper case, followed by the
  // drives option so that the main program uses the same folder.
  EXPECT_EQ(c.starts()[0].args, (std::vector<std::string>{"A", "B", "--drives", d.root().string()}));
}

TEST(SetupMenu, HandOverRetriesAfterTheProgramDiskPrompt) {
  DriveFolder d;
  ScriptedConsole c;
  // Failed starts are recorded too, which is how the retry can be counted.
  c.set_start_result(false);
  c.type(to_utility_menu).type(answers({"1"})).type("k");
  EXPECT_EQ(run_setup(c, drives_of(d)), -1);
  EXPECT_EQ(c.starts().size(), 2u);  // the first try and one after the key
  EXPECT_EQ(c.screen().text(11, 20, 58), "Place PENNYWORT program disk in drive A");
  EXPECT_EQ(c.screen().text(12, 28, 50), "Press a key to continue");
  // What Ctrl-C there says it was waiting for.
  EXPECT_EQ(c.waiting_for(), "the main program " + c.starts().back().path + ", which could not be started");
}

TEST(SetupFields, OneCharacterFieldReplacesAndCancels) {
  DriveFolder d;
  ScriptedConsole c;
  // y then n leaves n: "Changes?" answered "n" ends the dialog.
  c.type(answers({" a", "b", "yn"}));
  run_setup(c, drives_of(d));
  EXPECT_EQ(c.screen().text(4, 21, 32), "UTILITY MENU");
  ScriptedConsole e;
  // Esc and Backspace-Enter give empty answers: the question repeats.
  e.type(" ").press(key::esc).type("a").press(key::backspace).press(key::enter).press(key::up);
  run_setup(e, drives_of(d));
  // The cursor key types its scan-code letter H; nothing beeped.
  EXPECT_EQ(e.screen().text(10, 65, 65), "H");
  EXPECT_EQ(e.tones().size(), 45u);
}

TEST(SetupLayout, ANewDrivesFolderIsLaidOut) {
  DriveFolder d;
  std::filesystem::path fresh = d.root() / "fresh";
  ScriptedConsole c;
  run_setup(c, {"--drives", fresh.string()});
  EXPECT_TRUE(std::filesystem::is_symlink(fresh / "A" / "pwmain"));
  // The link targets do not exist here, so the links themselves are read; exists() would follow
  // them and report false.
  EXPECT_EQ(std::filesystem::read_symlink(fresh / "A" / "pwmain"), "/nonexistent/bin/pwmain");
  EXPECT_EQ(std::filesystem::read_symlink(fresh / "A" / "sdata"), "/nonexistent/share/pennywort/sdata");
  EXPECT_TRUE(std::filesystem::is_directory(fresh / "B"));
  EXPECT_TRUE(std::filesystem::is_empty(fresh / "B"));
}

TEST(SetupCommandLine, HelpVersionAndBadOptions) {
  ScriptedConsole c;
  EXPECT_EQ(run_setup(c, {"--help"}), 0);
  // at(0) throws if nothing was told, so a missing help text fails the test instead of reading
  // past the end.
  EXPECT_NE(c.told().at(0).find("--drives DIR"), std::string::npos);
  EXPECT_EQ(run_setup(c, {"--version"}), 0);
  EXPECT_EQ(run_setup(c, {"--drive", "Q=/x"}), 2);
  EXPECT_EQ(run_setup(c, {"stray"}), 2);
}
