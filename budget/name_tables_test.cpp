/*
 * Checks how stored names are cut for showing, and that a name save touches the flagged records
 * alone and nothing on a sample disk.
 */
#include "budget/name_tables.hpp"

#include <gtest/gtest.h>

#include "datadisk/file_names.hpp"
#include "support/disk_fixture.hpp"

using namespace budget;

// Pins the limit from both sides: 17 blanks between A and B end the text, 16 are kept as part of
// it. Blanks at the end go whatever their number.
TEST(TrimTrailingBlanks, CutsBeforeTheFirstRunOf17Blanks) {
  EXPECT_EQ(cut_at_blank_run("Rent" + std::string(10, ' ')), "Rent");
  EXPECT_EQ(cut_at_blank_run(std::string(14, ' ')), "");
  EXPECT_EQ(cut_at_blank_run("Fourteen chars"), "Fourteen chars");
  EXPECT_EQ(cut_at_blank_run("A" + std::string(20, ' ') + "B"), "A");
  EXPECT_EQ(cut_at_blank_run("A" + std::string(17, ' ') + "B"), "A");
  EXPECT_EQ(cut_at_blank_run("A" + std::string(16, ' ') + "B  "), "A" + std::string(16, ' ') + "B");
  EXPECT_EQ(cut_at_blank_run("A  B   "), "A  B");
}

// Records lie one after another without separators, so name 2 of 14 characters starts at byte 14
// and sub-account 21 of 15 characters at byte 20 * 15. Sub-account 21 is the first line of
// category 3, hence flag 16 + 3.
TEST(NameTables, FlaggedNamesAreWrittenFilledAndComeBackTrimmed) {
  testing_support::DiskFixture d;
  datadisk::DataDisk& disk = d.disk;
  datadisk::MemoryFileOps& files = d.files;
  NameTables names;
  load_names(disk, names, 0, 0);
  NameWriteFlags flags{};
  names.item_names[2] = "Fourteen chars";
  names.item_names[3] = "Not flagged";
  flags[2] = true;
  names.subaccount_names[21] = "Bus";
  flags[16 + 3] = true;
  save_names(disk, names, flags, false, 0);
  auto pwdata1 = *files.contents("/B/" + datadisk::file::item_names);
  EXPECT_EQ(std::string(pwdata1.begin() + 14, pwdata1.begin() + 28), "Fourteen chars");
  auto pwdata2 = *files.contents("/B/" + datadisk::file::subaccount_names);
  EXPECT_EQ(std::string(pwdata2.begin() + 20 * 15, pwdata2.begin() + 21 * 15), "Bus" + std::string(12, ' '));
  NameTables back;
  load_names(disk, back, 0, 0);
  EXPECT_EQ(back.item_names[2], "Fourteen chars");
  EXPECT_NE(back.item_names[3], "Not flagged");
  EXPECT_EQ(back.subaccount_names[21], "Bus");
  // A copy of the bytes, taken before the second save. The flag of name 2 is still set, so the
  // sample disk argument alone keeps "Sample" out of the file.
  auto before = *files.contents("/B/" + datadisk::file::item_names);
  names.item_names[2] = "Sample";
  save_names(disk, names, flags, true, 0);
  EXPECT_EQ(*files.contents("/B/" + datadisk::file::item_names), before);
}
