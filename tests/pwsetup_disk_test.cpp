/*
 * Runs the setup program from its utility menu and checks what year entry, confirmations and disk
 * failures leave on the screen and on drive B. The scripts start with to_utility_menu, and a run
 * stops with -1 once its keys are used up, so the length of a script decides which screen is
 * examined. The first tests write to a real folder, while the last two pass in-memory file
 * operations, which can be made read-only or told to fail at a chosen step.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "datadisk/file_names.hpp"
#include "datadisk/initial_contents.hpp"
#include "datadisk/memory_file_ops.hpp"
#include "datadisk/records.hpp"
#include "support/drive_folder.hpp"
#include "support/setup_run.hpp"

using namespace platform;
using testing_support::DriveFolder;
using testing_support::run_setup;
using testing_support::to_utility_menu;
namespace fs = std::filesystem;

namespace {

// Passes the folder that holds the drives, not a drive itself: drive B is the folder B inside it.
std::vector<std::string> drives_of(const DriveFolder& d) { return {"--drives", d.root().string()}; }
// Menu choice 2 up to the year field.
const std::string to_year = answers({"2", " y", "y"});

}  // namespace

TEST(SetupInitialise, WritesTheFiveFilesAsTyped) {
  DriveFolder d;
  ScriptedConsole c;
  // The two-character 19 is refused and the field starts again. In the second answer the blank
  // counts as a character, so "19 3" fills all four places and is stored unchanged.
  c.type(to_utility_menu + to_year + answers({"19", "19 3"}));
  EXPECT_EQ(run_setup(c, drives_of(d)), -1);
  EXPECT_EQ(c.screen().text(10, 21, 57), "Your PENNYWORT data disk is now ready") << c.screen().dump();
  EXPECT_EQ(d.read('B', "year"), (datadisk::Bytes{'1', '9', ' ', '3'}));
  std::size_t total = 0;
  for (const char* f : {"year", "pwdata1", "pwdata2", "pwdata3", "pwdata4"})
    total += fs::file_size(d.drive('B') / f);
  EXPECT_EQ(total, 84544u);
  datadisk::Bytes names = d.read('B', "pwdata2");
  // Names are 15 bytes each with nothing between them, so the fortieth starts at byte 39 * 15 =
  // 585.
  EXPECT_EQ(std::string(names.begin() + 39 * 15, names.begin() + 40 * 15), "Car Payment  10");
  EXPECT_FALSE(fs::exists(d.drive('B') / "pwjrnl"));
}

TEST(SetupInitialise, YearBoxInReverseVideoAndShortYearsAskAgain) {
  DriveFolder d;
  ScriptedConsole c;
  // The 12 is dropped as too short. Then the letter a is ignored, which leaves 00 in the box.
  c.type(to_utility_menu + to_year + "12" + key_text::enter + "0a0");
  run_setup(c, drives_of(d));
  const Screen& s = c.screen();
  EXPECT_EQ(s.text(22, 29, 56), "ENTER THE YEAR(?\?\?\?): 00    ") << s.dump();
  // The year occupies columns 51 to 54, and the box adds one column on either side, making 50 to
  // 55.
  EXPECT_EQ(s.cell(22, 50).attribute, reverse_video);
  EXPECT_EQ(s.cell(22, 55).attribute, reverse_video);
  EXPECT_EQ(s.cell(22, 56).attribute, normal_video);
  EXPECT_EQ(s.cell(22, 49).attribute, normal_video);
  EXPECT_FALSE(fs::exists(d.drive('B') / "year"));
}

TEST(SetupInitialise, ConfirmationsNoWritesNothingAndOtherAnswersBeep) {
  DriveFolder d;
  // The three runs share one disk, which works because each must leave it empty for the next.
  for (std::string keys : {answers({"2", " n"}), answers({"2", " y", "n"}), answers({"2", " x", "n"})}) {
    ScriptedConsole c;
    c.type(to_utility_menu + keys);
    run_setup(c, drives_of(d));
    EXPECT_EQ(c.screen().text(4, 21, 32), "UTILITY MENU") << keys;
    EXPECT_TRUE(fs::is_empty(d.drive('B'))) << keys;
    bool beeped = c.tones().back() == ToneRecord{100, 2};
    // Only the script with the x may end on the long tone; for the other two the last tone must be
    // a different one.
    EXPECT_EQ(beeped, keys.find('x') != std::string::npos) << keys;
  }
  ScriptedConsole esc;
  esc.type(to_utility_menu + "2" + key_text::enter + " ").press(key::esc);
  run_setup(esc, drives_of(d));
  EXPECT_EQ(esc.tones().back(), (ToneRecord{100, 2}));
}

TEST(SetupInitialise, WriteProtectedDiskShowsTheMessageAndChangesNothing) {
  datadisk::MemoryFileOps memory;
  memory.add_folder("/d/B");
  // Old contents that are easy to recognise, so that even a partial overwrite would show.
  memory.put("/d/B/pwdata1", datadisk::Bytes(252, 'o'));
  memory.set_read_only(true);
  ScriptedConsole c;
  c.type(to_utility_menu + to_year + "1987" + key_text::enter + "k");
  EXPECT_EQ(run_setup(c, {"--drives", "/d"}, memory), -1);
  // After the key: the title screen again.
  EXPECT_EQ(c.screen().text(23, 29, 51), "PRESS   C   TO CONTINUE") << c.screen().dump();
  EXPECT_EQ(*memory.contents("/d/B/pwdata1"), datadisk::Bytes(252, 'o'));
  ScriptedConsole shown;
  // The same keys without the final k, so the run stops while the message is still displayed. The
  // first run left the disk unchanged, so it can be used again.
  shown.type(to_utility_menu + to_year + "1987" + key_text::enter);
  run_setup(shown, {"--drives", "/d"}, memory);
  EXPECT_EQ(shown.screen().text(6, 30, 49), " Disk Write Protect ") << shown.screen().dump();
  EXPECT_EQ(shown.screen().cell(6, 30).attribute, reverse_video);
  EXPECT_EQ(shown.screen().text(20, 17, 61), "CORRECT CONDITION AND PRESS ANY KEY TO RESUME");
}

TEST(SetupErrors, UnknownCodeShowsTheWarningLines) {
  datadisk::MemoryFileOps memory;
  memory.add_folder("/d/B");
  datadisk::FaultyFileOps faulty(memory);
  // The 5 depends on the order of file operations: one more or one fewer before this open would
  // move the failure to another step. EACCES is what appears as code 75 below.
  faulty.fail_at(5, EACCES, false);  // opening the year file, after the hold and the looks for a journal and a mark
  ScriptedConsole c;
  // A fixed figure makes the free memory line predictable.
  c.set_free_memory(4321);
  c.type(to_utility_menu + answers({"3", "y"}) + " ");
  run_setup(c, {"--drives", "/d"}, faulty);
  const Screen& s = c.screen();
  EXPECT_EQ(s.text(8, 29, 48), "  WARNING CODE:  75 ") << s.dump();
  EXPECT_EQ(s.text(9, 29, 50), "   FREE MEMORY:  4321 ");
  EXPECT_EQ(s.text(13, 21, 54), "** Look Up BASIC error code  75 **");
  // A wholly blank top row shows that nothing of the earlier screen remains there.
  EXPECT_EQ(s.text(1), std::string(80, ' '));
}
