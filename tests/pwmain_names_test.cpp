/*
 * Runs the name editor behind menu choice 8: moving the highlight, renaming categories and
 * sub-accounts, and saving on the way out. Scripts end inside the editor to look at the highlight,
 * or leave it with Esc to look at the files. Saves that rewrite equal bytes are told apart from no
 * save by file times, which the fixture sets back a year before a run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "datadisk/file_names.hpp"
#include "datadisk/memory_file_ops.hpp"
#include "platform/scripted_console.hpp"
#include "support/drive_folder.hpp"
#include "support/main_run.hpp"

using namespace platform;
using datadisk::Bytes;
using testing_support::DriveFolder;
using testing_support::MainDisk;
using testing_support::run_main;
namespace fs = std::filesystem;

namespace {

// A disk whose two name files look a year old. Once a run has written a file its time stays new,
// so a check that a file was not written needs a disk on which no earlier run wrote it.
struct NamesDisk : MainDisk {
  explicit NamesDisk(const std::string& year = "1987") : MainDisk(year) {
    // Far in the past, so that any write of a file shows.
    for (const std::string& f : {datadisk::file::item_names, datadisk::file::subaccount_names})
      fs::last_write_time(drives.drive('B') / f,
                          fs::file_time_type::clock::now() - std::chrono::hours(24 * 365));
  }
  // Anything younger than a day counts as written. The wide gap to the one-year-old stamp makes
  // the result independent of clock resolution and of how long the test takes.
  bool written(const std::string& file) const {
    return fs::last_write_time(drives.drive('B') / file) >
           fs::file_time_type::clock::now() - std::chrono::hours(24);
  }
  // Records are numbered from 1 and have a fixed length: number 12 at length 15 covers bytes 165
  // to 179. The file must hold at least n * length bytes, or the iterators run past its end.
  std::string record(const std::string& file, int length, int n) const {
    Bytes all = drives.read('B', file);
    return std::string(all.begin() + (n - 1) * length, all.begin() + n * length);
  }
};

// The category whose name is highlighted in the list, or 0.
int highlighted_category(const Screen& s) {
  for (int c = 1; c <= 16; ++c) {
    // The list has six rows to a column, so category 7 is at row 16, column 36 and category 16 at
    // row 19, column 60. These are the columns where the names start; the number labels three
    // columns to the left are never highlighted.
    int row = 16 + (c - 1) % 6, column = c <= 6 ? 12 : c <= 12 ? 36 : 60;
    if (s.cell(row, column).attribute == reverse_video) return c;
  }
  return 0;
}

int highlighted_sub_account(const Screen& s) {
  for (int line = 1; line <= 10; ++line)
    if (s.cell(16 + (line - 1) % 5, line <= 5 ? 7 : 27).attribute == reverse_video) return line;
  return 0;
}

ScriptedConsole& press(ScriptedConsole& c, const RawKey& key, int times) {
  for (int i = 0; i < times; ++i) c.press(key);
  return c;
}

}  // namespace

TEST(NameEditor, TheListItsNotesAndTheMovesWithTheirStops) {
  struct Case {
    int downs;
    RawKey then;
    int expected;
  };
  // A case starts on category downs + 1. Up and Down run on across columns, as from 6 to 7, while
  // Left and Right jump by 6 and stay put if there is no category to land on: 10 goes to 16, but
  // 11 would need 17 and stays. F7 stands for a key without a function here.
  const Case cases[] = {
      {5, key::down, 7},    {6, key::up, 6},     {9, key::right, 16}, {10, key::right, 11},
      {11, key::right, 12}, {0, key::left, 1},   {5, key::left, 6},   {6, key::left, 1},
      {0, key::up, 1},      {15, key::down, 16}, {0, key::right, 7},  {15, key::left, 10},
      {3, key::f(7), 4},
  };
  NamesDisk d;
  for (const Case& k : cases) {
    ScriptedConsole c;
    c.type(" 8");
    press(c, key::down, k.downs).press(k.then);
    d.run(c);
    EXPECT_EQ(highlighted_category(c.screen()), k.expected)
        << k.downs << " " << k.then.code << c.screen().dump();
  }
  ScriptedConsole c;
  c.type(" 8");
  d.run(c);
  const Screen& s = c.screen();
  EXPECT_EQ(s.text(3, 34, 42), "MAIN MENU");  // the menu stays above
  EXPECT_EQ(s.text(14, 2, 78), std::string(77, '\xCD'));
  EXPECT_EQ(s.text(16, 9, 17), " 1 Income");
  EXPECT_EQ(s.text(21, 57, 69), "18 Net Income");
  EXPECT_EQ(s.text(16, 12, 17), "Income");
  EXPECT_EQ(s.cell(16, 9).attribute, normal_video);  // the label is not highlighted
  EXPECT_EQ(s.text(23, 5, 74), "Note:  Use cursor keys to choose the category name you want to change.");
  EXPECT_EQ(s.text(25, 10, 69), "Esc=MENU     F5=Change Category Name     F9=View Sub-account");
  EXPECT_EQ(s.cell(25, 10).attribute, reverse_video);
}

TEST(NameEditor, RenamedCategoriesAndSubAccountsReachTheDiskAndEveryScreen) {
  NamesDisk d;
  ScriptedConsole c;
  c.type(" 8").press(key::down).press(key::f(5)).type(answers({"Rent and rates"}));
  // F3 opens the name field just as F5 does, although the key line on the screen offers F5.
  c.press(key::down).press(key::f(3)).type(answers({"Power"}));
  c.press(key::up).press(key::f(9)).press(key::down).press(key::f(5)).type(answers({"Fifteen chars 1"}));
  c.press(key::right).press(key::f(5)).type(answers({"Bus"})).press(key::f(9)).press(key::esc);
  c.press(key::esc);
  // The editor returns to the menu, so this script needs no leading space before the choice.
  c.type(answers({"11"})).type("y");  // the category screen of a budget month
  d.run(c);
  EXPECT_EQ(d.record(datadisk::file::item_names, 14, 2), "Rent and rates");
  EXPECT_EQ(d.record(datadisk::file::item_names, 14, 3), "Power" + std::string(9, ' '));
  EXPECT_EQ(d.record(datadisk::file::subaccount_names, 15, 12), "Fifteen chars 1");
  EXPECT_EQ(d.record(datadisk::file::subaccount_names, 15, 17), "Bus" + std::string(12, ' '));
  EXPECT_EQ(c.screen().text(5, 3, 19), " 2 Rent and rates") << c.screen().dump();
  EXPECT_EQ(c.screen().text(6, 3, 10), " 3 Power");
  ScriptedConsole again;  // a new start reads them back trimmed
  again.type(" 8").press(key::down).press(key::f(9));
  d.run(again);
  EXPECT_EQ(again.screen().text(17, 4, 21), " 2 Fifteen chars 1");
  EXPECT_EQ(again.screen().text(17, 24, 32), " 7 Bus   ");
  // The title is centred in 41 columns: 22 characters leave 19 blanks, and the odd one goes to the
  // left.
  EXPECT_EQ(again.screen().text(14, 3, 43),
            std::string(10, ' ') + "*** Rent and rates ***" + std::string(9, ' '));
}

TEST(NameEditor, TheBoxItsMovesAndTheRepaintAfterIt) {
  NamesDisk d;
  struct Case {
    std::vector<RawKey> keys;
    int expected;
  };
  const std::vector<Case> cases = {
      {{key::down, key::down, key::down, key::down, key::right}, 10},
      {{key::right, key::left}, 1},
      {{key::down, key::down, key::down, key::down, key::down}, 6},
      {{key::up, key::left, key::f(9)}, 1},
      {{key::right, key::right, key::down, key::down, key::down, key::down, key::down}, 10},
  };
  for (const Case& k : cases) {
    ScriptedConsole c;
    c.type(" 8").press(key::f(9));
    for (const RawKey& r : k.keys) c.press(r);
    d.run(c);
    EXPECT_EQ(highlighted_sub_account(c.screen()), k.expected) << c.screen().dump();
    EXPECT_EQ(c.screen().text(22, 4, 40), "Note: Use cursor keys to choose item,");
  }
  ScriptedConsole c;
  c.type(" 8").press(key::down).press(key::down).press(key::f(9)).press(key::esc);
  d.run(c);
  const Screen& s = c.screen();
  // The box lies over part of the category list, so closing it has to restore the rule, the
  // covered names and the highlight on the category it was opened from.
  EXPECT_EQ(s.text(13, 2, 45), std::string(44, ' '));
  EXPECT_EQ(s.text(14, 2, 47), std::string(46, '\xCD'));
  EXPECT_EQ(s.text(16, 2, 52),
            std::string(7, ' ') + " 1 Income" + std::string(15, ' ') + " 7 Maint/Rep" + std::string(8, ' '));
  EXPECT_EQ(highlighted_category(s), 3);
  EXPECT_EQ(s.text(24, 5, 73), "       Press [F5] to change name or [F9] to view sub-account section.");
  EXPECT_EQ(s.text(22, 2, 48), std::string(47, ' '));
}

TEST(NameEditor, UnchangedNamesAreRewrittenAndTheRowsBlankedOnEsc) {
  NamesDisk d;
  Bytes names = d.drives.read('B', datadisk::file::item_names);
  Bytes lines = d.drives.read('B', datadisk::file::subaccount_names);
  ScriptedConsole keep;
  // The first F5 is confirmed unchanged and the second is left with Esc. Using the field is enough
  // to have the category names rewritten on leaving, with equal bytes, while the sub-account file
  // is untouched because no box was opened.
  keep.type(" 8").press(key::f(5)).press(key::enter).press(key::f(5)).press(key::esc).press(key::esc);
  d.run(keep);
  EXPECT_TRUE(d.written(datadisk::file::item_names));
  EXPECT_FALSE(d.written(datadisk::file::subaccount_names));
  EXPECT_EQ(d.drives.read('B', datadisk::file::item_names), names);
  EXPECT_EQ(keep.screen().text(14, 2, 78), std::string(77, ' '));
  for (int row = 16; row <= 22; ++row) EXPECT_EQ(keep.screen().text(row, 2, 78), std::string(77, ' ')) << row;
  EXPECT_EQ(keep.screen().text(3, 34, 42), "MAIN MENU");
  // A second disk is needed because the first run has already renewed the time of the category
  // file. Both are laid out alike, so the bytes read from the first serve for comparison.
  NamesDisk box;
  ScriptedConsole open;
  open.type(" 8").press(key::f(9)).press(key::esc).press(key::esc);
  box.run(open);
  EXPECT_FALSE(box.written(datadisk::file::item_names));
  EXPECT_TRUE(box.written(datadisk::file::subaccount_names));
  EXPECT_EQ(box.drives.read('B', datadisk::file::subaccount_names), lines);
}

TEST(NameEditor, ASampleDiskKeepsItsNamesAndAFailedSaveChangesNothing) {
  NamesDisk sample("19XX");
  ScriptedConsole c;
  // After the editor closes, the script opens a budget month, whose category list shows the new
  // name although the file was not written.
  c.type(" 8").press(key::f(5)).type(answers({"Wages"})).press(key::esc).type(answers({"11"})).type("y");
  sample.run(c);
  EXPECT_FALSE(sample.written(datadisk::file::item_names));
  EXPECT_EQ(c.screen().text(4, 3, 10), " 1 Wages");  // in memory until the program ends

  datadisk::MemoryFileOps memory;
  testing_support::lay_memory_drives(memory);
  Bytes before = *memory.contents("/drives/B/pwdata1");
  // Set after the drives are laid out, which itself needs to write. The run can still read at
  // start-up and fails when Esc leaves the editor and the names are saved.
  memory.set_read_only(true);
  ScriptedConsole ro;
  ro.type(" 8").press(key::f(5)).type(answers({"Wages"})).press(key::esc);
  run_main(ro, {"A", "B", "--drives", "/drives"}, memory);
  EXPECT_EQ(ro.screen().text(6, 30, 49), " Disk Write Protect ") << ro.screen().dump();
  EXPECT_EQ(*memory.contents("/drives/B/pwdata1"), before);
}
