/*
 * Checks the sums, the limit and the saving of a month sheet. The sheets are built from a few line
 * amounts, with the totals derived by the same function that editing uses. The save tests write
 * through a disk fixture and then read back single records or compare whole files byte by byte,
 * which also shows what a save must leave alone. The last test makes file operations fail one
 * after another and checks the state after recovery.
 */
#include "budget/month_sheet.hpp"

#include <gtest/gtest.h>

#include <cerrno>

#include "budget/sample_disk.hpp"
#include "datadisk/disk_error.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/initial_contents.hpp"
#include "support/disk_fixture.hpp"

using namespace budget;
using datadisk::Bytes;

namespace {

MonthSheet sheet_with(SheetKind kind, int month, std::initializer_list<std::pair<int, float>> lines) {
  MonthSheet s;
  clear_sheet(s, kind, month);
  for (auto [index, amount] : lines) s.subaccount_amounts[static_cast<std::size_t>(index)] = amount;
  for (int c = 1; c <= 16; ++c) apply_category_sum(s, c);
  return s;
}

}  // namespace

TEST(SumLimit, IncomeAndTotalExpenseStopAt999999) {
  MonthSheet s = sheet_with(SheetKind::Budget, 1, {{1, 999998}, {11, 999998}});
  EXPECT_FALSE(check_sum_limit(s, 1, 1));  // exactly 999999
  EXPECT_TRUE(check_sum_limit(s, 1, 2));
  EXPECT_FALSE(check_sum_limit(s, 2, 1));
  EXPECT_TRUE(check_sum_limit(s, 2, 2));
  // Category 3 is empty, but 0 + 2 + 999998 from category 2 makes 1000000.
  EXPECT_TRUE(check_sum_limit(s, 3, 2));  // other categories count toward the expense
  EXPECT_FALSE(check_sum_limit(s, 2, -999998));
  MonthSheet full = sheet_with(SheetKind::Budget, 1, {{11, 999999}});
  EXPECT_TRUE(check_sum_limit(full, 5, 1));
  // Income may reach the limit although the expense is already there, as the two are not added.
  EXPECT_FALSE(check_sum_limit(full, 1, 999999));
}

TEST(CategorySum, IncomeMovesNetIncomeExpenseMovesBoth) {
  MonthSheet s = sheet_with(SheetKind::Budget, 1, {{1, 1000}, {11, 300}, {12, 50}});
  EXPECT_EQ(s.amounts[1], 1000);
  EXPECT_EQ(s.amounts[2], 350);
  EXPECT_EQ(s.amounts[17], 350);
  EXPECT_EQ(s.amounts[18], 650);
  s.line(1, 2) = 500;
  apply_category_sum(s, 1);
  EXPECT_EQ(s.amounts[17], 350);
  EXPECT_EQ(s.amounts[18], 1150);
  s.line(3, 1) = 2000;
  apply_category_sum(s, 3);
  EXPECT_EQ(s.amounts[17], 2350);
  EXPECT_EQ(s.amounts[18], -850);  // stored and shown with its sign
}

// December is the last budget month, so its records lie directly before the actual ones, and a
// write that ran too far would show there.
TEST(SaveSheet, AClearedSheetWritesZerosAndBlanksForTheWholeMonth) {
  testing_support::DiskFixture d;
  MonthSheet used = sheet_with(SheetKind::Budget, 12, {{5, 70}});
  used.comments[1] = "old";
  used.save_flags.fill(true);
  save_sheet(d.disk, used, false);
  EXPECT_EQ(d.read_item(SheetKind::Budget, 12, 1).comment, "old" + std::string(13, ' '));
  Bytes actual_before = d.file(datadisk::file::item_amounts);
  MonthSheet cleared;
  clear_sheet(cleared, SheetKind::Budget, 12);
  cleared.save_flags.fill(true);
  save_sheet(d.disk, cleared, false);
  for (int i = 1; i <= 18; ++i) EXPECT_EQ(d.read_item(SheetKind::Budget, 12, i), datadisk::ItemRecord{}) << i;
  for (int s = 1; s <= 160; ++s)
    EXPECT_EQ(d.read_line(SheetKind::Budget, 12, 1 + (s - 1) / 10, 1 + (s - 1) % 10), 0);
  Bytes after = d.file(datadisk::file::item_amounts);
  // The budget half takes 12 x 18 = 216 records of 154 bytes; the actual half after it must stay
  // the same.
  EXPECT_TRUE(std::equal(after.begin() + 216 * 154, after.end(), actual_before.begin() + 216 * 154));
}

TEST(SaveSheet, OnlyFlaggedCategoriesAndTheTwoTotals) {
  testing_support::DiskFixture d;
  MonthSheet loaded = sheet_with(SheetKind::Actual, 1, {{1, 900}, {21, 40}, {31, 100}});
  loaded.save_flags.fill(true);
  save_sheet(d.disk, loaded, false);
  Bytes before = d.file(datadisk::file::subaccount_amounts);
  MonthSheet s;
  load_sheet(d.disk, s, SheetKind::Actual, 1);
  s.line(5, 1) = 7;
  apply_category_sum(s, 5);
  s.amounts[17] = 12345;  // the totals written are recomputed, not copied
  s.save_flags[5] = true;
  save_sheet(d.disk, s, false);
  EXPECT_EQ(d.read_item(SheetKind::Actual, 1, 5).amount, 7);
  EXPECT_EQ(d.read_item(SheetKind::Actual, 1, 17).amount, 40 + 7 + 100);
  EXPECT_EQ(d.read_item(SheetKind::Actual, 1, 18).amount, 900 - 147);
  Bytes after = d.file(datadisk::file::subaccount_amounts);
  // Both kinds together have 2 x 12 x 160 = 3840 line records of 4 bytes. Actual January starts at
  // record 1921, so the ten lines of category 5 are records 1961 to 1970.
  for (std::size_t r = 1; r <= 3840; ++r) {
    bool category_five = r >= 1921 + 40 && r <= 1921 + 49;
    if (category_five) continue;
    EXPECT_TRUE(std::equal(after.begin() + (r - 1) * 4, after.begin() + r * 4, before.begin() + (r - 1) * 4))
        << r;
  }
  EXPECT_EQ(d.read_line(SheetKind::Actual, 1, 5, 1), 7);
}

// Category 1 sums to 7e11 and category 2 to 5. Single precision cannot hold 5 beside such an
// amount, so the expense survives only if the income never enters its sum.
TEST(SaveSheet, ExpenseBesideAHugeIncomeFromADamagedDiskIsKept) {
  testing_support::DiskFixture d;
  // Lines no one can type; income so large that income + 5 rounds back to it.
  MonthSheet s = sheet_with(SheetKind::Budget, 1, {{1, 1e12f}, {2, -3e11f}, {11, 5}});
  s.save_flags.fill(true);
  save_sheet(d.disk, s, false);
  EXPECT_EQ(d.read_item(SheetKind::Budget, 1, 17).amount, 5);
  EXPECT_EQ(d.read_item(SheetKind::Budget, 1, 18).amount, 7e11f - 5);
}

TEST(SaveSheet, LoadTakesTotalsAsStoredAndCommentsWithTheirBlanks) {
  testing_support::DiskFixture d;
  MonthSheet s = sheet_with(SheetKind::Budget, 2, {{1, 10}});
  s.amounts[17] = 5;  // a disk whose totals disagree
  s.comments[1] = "kept";
  s.remarks[1][4] = "last line";
  s.save_flags.fill(true);
  save_sheet(d.disk, s, false);
  MonthSheet back;
  load_sheet(d.disk, back, SheetKind::Budget, 2);
  // The 5 set above never reaches the disk, because the save adds up expense categories that are
  // all 0.
  EXPECT_EQ(back.amounts[17], 0);  // recomputed at the save, read as stored
  EXPECT_EQ(back.comments[1], "kept" + std::string(12, ' '));
  EXPECT_EQ(back.remarks[1][4], "last line" + std::string(19, ' '));
  EXPECT_EQ(back.line(1, 1), 10);
}

TEST(SaveSheet, SampleDiskIsNeverWritten) {
  testing_support::DiskFixture d;
  Bytes before = d.file(datadisk::file::item_amounts);
  MonthSheet s = sheet_with(SheetKind::Budget, 1, {{1, 10}});
  // With every flag set, an ordinary save would change the file.
  s.save_flags.fill(true);
  save_sheet(d.disk, s, is_sample_disk("19XX"));
  EXPECT_EQ(d.file(datadisk::file::item_amounts), before);
}

TEST(SaveSheet, AFailedSaveLeavesTheMonthAsItWas) {
  testing_support::DiskFixture d;
  Bytes items = d.file(datadisk::file::item_amounts), lines = d.file(datadisk::file::subaccount_amounts);
  datadisk::FaultyFileOps faulty(d.files);
  datadisk::DataDisk disk(faulty, "/B");
  MonthSheet s = sheet_with(SheetKind::Budget, 4, {{1, 10}, {11, 20}});
  s.save_flags.fill(true);
  // Each round fails one operation later than the last. A round that ends in the old state leaves
  // both files as they were, so the next one starts from the same contents.
  for (int n = 1; n <= 12; ++n) {
    faulty.reset();
    faulty.fail_at(n, ENOSPC, true);
    try {
      save_sheet(disk, s, false);
    } catch (const datadisk::DiskError&) {
    }
    // The fault is lifted first, so that recovery itself can run to its end.
    faulty.reset();
    disk.recover(0);
    bool old_state =
        d.file(datadisk::file::item_amounts) == items && d.file(datadisk::file::subaccount_amounts) == lines;
    bool new_state =
        d.read_item(SheetKind::Budget, 4, 2).amount == 20 && d.read_line(SheetKind::Budget, 4, 1, 1) == 10;
    // Items from the new save beside lines from the old one, or the reverse, match neither state
    // and fail here.
    EXPECT_TRUE(old_state || new_state) << n;
    // Once the new amounts are on disk, the copies taken at the start no longer serve for
    // comparison.
    if (new_state) break;
  }
}
