/*
 * Runs menu choice 3, which adds checkbook entries to the actual amounts of a data disk, and
 * checks the stored records byte by byte or decoded. A test initialises drive B for a year,
 * usually puts a checkbook on the same drive, types the transfer and reads the files back. Entries
 * are summed per month, category and sub-account, rounded to whole amounts, and then totalled into
 * items. The budget half of both amount files has to come through unchanged.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>

#include "datadisk/file_names.hpp"
#include "datadisk/file_ops.hpp"
#include "datadisk/memory_file_ops.hpp"
#include "datadisk/records.hpp"
#include "pwtool/run.hpp"
#include "support/drive_folder.hpp"
#include "support/setup_run.hpp"

using namespace platform;
using namespace datadisk;
using testing_support::DriveFolder;
using testing_support::run_setup;
using testing_support::to_utility_menu;

namespace {

// Dates are month, day, year and codes are two digits of category and two of sub-account. In 1987
// only 100 and 7 count for March, giving 107; the other March entries each break one rule and must
// leave no trace.
const std::vector<LedgerEntry> checkbook = {
    {"031587", "0105", 100.0},  // income, sub-account 5, March
    {"031587", "0100", 7},      // 00 is sub-account 10
    {"031587", "0099", 5},      // sub-account 99
    {"031587", "1700", 5},      // category 17
    {"031587", "0111", 5},      // sub-account 11
    {"031587", "    ", 5},      // no code
    {"031586", "0201", 5},      // another year
    {"041587", "0203", 10.40}, {"041587", "0203", 10.40}, {"051587", "0301", -2.5},
    {"051587", "0302", -2.6},  {"131587", "0201", 9},  // no such month
};

// The count is separate from the entries, so a test can store a pointer that disagrees with the
// length of the ledger file.
void put_checkbook(const DriveFolder& d, const std::vector<LedgerEntry>& entries, int count) {
  Bytes lk;
  for (const LedgerEntry& e : entries) {
    Bytes r = encode_ledger_entry(e, 0);
    lk.insert(lk.end(), r.begin(), r.end());
  }
  d.write('B', file::checkbook_entries, lk);
  d.write('B', file::checkbook_pointer, encode_pointer_record(count));
}

// Records count from 1: record 3 of length 4 is bytes 8 to 11. The record has to exist in full,
// since nothing here checks the range.
float amount_at(const DriveFolder& d, const std::string& file, int length, int record) {
  Bytes all = d.read('B', file);
  return decode_amount(Bytes(all.begin() + (record - 1) * length, all.begin() + record * length));
}
// Items 1 to 16 are the categories, with income as item 1; 17 is the sum of items 2 to 16, and 18
// is income less that sum.
float actual_item(const DriveFolder& d, int m, int i) {
  return amount_at(d, file::item_amounts, 154, item_record(SheetKind::Actual, m, i));
}
float actual_line(const DriveFolder& d, int m, int c, int s) {
  return amount_at(d, file::subaccount_amounts, 4, subaccount_record(SheetKind::Actual, m, c, s));
}

// Menu choice 3 with `disks` checkbook disks, up to the "ready" screen.
std::string transfer_keys(int disks) {
  // For two disks the loop adds " y" and then " n", each with Enter. The blank is the key that
  // lets a disk be read, the letter answers whether another follows, and the last blank leads on
  // to the "ready" screen.
  std::string keys = answers({"3", "y", " y"});
  for (int i = 1; i <= disks; ++i) keys += i < disks ? " y" + key_text::enter : " n" + key_text::enter;
  return keys + " ";
}

std::vector<std::string> drives_of(const DriveFolder& d) { return {"--drives", d.root().string()}; }

}  // namespace

TEST(SetupTransfer, AddsTheEntriesOfTheYearAndRewritesEveryActualRecord) {
  DriveFolder d;
  d.init_data_disk('B', "1987");
  Bytes items = d.read('B', file::item_amounts);
  // The budget record must survive the transfer, whereas the comment in the actual record must
  // disappear although no entry falls in January.
  ItemRecord budget;
  budget.amount = 55;
  ItemRecord noted;
  noted.comment = "old comment";
  Bytes b = encode_item_record(budget, 0), n = encode_item_record(noted, 0);
  std::copy(b.begin(), b.end(), items.begin());              // budget, item 1, January
  std::copy(n.begin(), n.end(), items.begin() + 216 * 154);  // actual, item 1, January
  d.write('B', file::item_amounts, items);
  put_checkbook(d, checkbook, static_cast<int>(checkbook.size()));
  Bytes subaccounts = d.read('B', file::subaccount_amounts);
  // Half of the file: 12 months of 16 categories with 10 sub-accounts, 4 bytes each, is 7680
  // bytes, budget first.
  Bytes before_budget(subaccounts.begin(), subaccounts.begin() + 7680);

  ScriptedConsole c;
  c.type(to_utility_menu + transfer_keys(1));
  EXPECT_EQ(run_setup(c, drives_of(d)), -1);
  EXPECT_EQ(c.screen().text(10, 21, 57), "Your PENNYWORT data disk is now ready") << c.screen().dump();

  EXPECT_EQ(actual_line(d, 3, 1, 5), 100);
  EXPECT_EQ(actual_line(d, 3, 1, 10), 7);
  // Rounding comes after adding: 20.80 gives 21, while two entries rounded singly would give 20.
  EXPECT_EQ(actual_line(d, 4, 2, 3), 21);  // 10.40 + 10.40 = 20.80
  EXPECT_EQ(actual_line(d, 5, 3, 1), -2);  // floor(-2.5 + 0.5)
  // floor(-2.6 + 0.5) is floor(-2.1), so -3.
  EXPECT_EQ(actual_line(d, 5, 3, 2), -3);
  EXPECT_EQ(actual_line(d, 3, 2, 1), 0);
  EXPECT_EQ(actual_item(d, 3, 1), 107);
  EXPECT_EQ(actual_item(d, 3, 17), 0);
  EXPECT_EQ(actual_item(d, 3, 18), 107);
  EXPECT_EQ(actual_item(d, 4, 2), 21);
  EXPECT_EQ(actual_item(d, 4, 17), 21);
  EXPECT_EQ(actual_item(d, 4, 18), -21);
  EXPECT_EQ(actual_item(d, 5, 3), -5);
  // There is no income in May, so the balance is 0 - (-5) = 5.
  EXPECT_EQ(actual_item(d, 5, 18), 5);
  Bytes after = d.read('B', file::item_amounts);
  EXPECT_EQ(decode_item_record(Bytes(after.begin(), after.begin() + 154)).amount, 55);  // budget kept
  // Item records come as 12 months of 18 items per half, so the actual half starts after 216
  // records; an untouched month is written as an empty record.
  EXPECT_EQ(decode_item_record(Bytes(after.begin() + 216 * 154, after.begin() + 217 * 154)), ItemRecord{});
  Bytes sub = d.read('B', file::subaccount_amounts);
  EXPECT_EQ(Bytes(sub.begin(), sub.begin() + 7680), before_budget);
  EXPECT_EQ(sub.size(), 15360u);
}

TEST(SetupTransfer, TheSameDiskTwiceAddsTwiceAndEachTransferStartsFromZero) {
  DriveFolder d;
  d.init_data_disk('B', "1987");
  put_checkbook(d, checkbook, static_cast<int>(checkbook.size()));
  ScriptedConsole c;
  c.type(to_utility_menu + transfer_keys(2));
  run_setup(c, drives_of(d));
  EXPECT_EQ(actual_line(d, 3, 1, 5), 200);
  // Four times 10.40 is 41.60, which rounds to 42.
  EXPECT_EQ(actual_line(d, 4, 2, 3), 42);
  // A second transfer in the same run rewrites the year from its own disks.
  ScriptedConsole again;
  // The single blank leaves the "ready" screen for the menu, where the second transfer begins. The
  // disk already holds doubled amounts by then, so 100 shows that neither those nor the sums in
  // memory were carried over.
  again.type(to_utility_menu + transfer_keys(2) + " " + transfer_keys(1));
  run_setup(again, drives_of(d));
  EXPECT_EQ(actual_line(d, 3, 1, 5), 100);
  EXPECT_EQ(actual_item(d, 4, 17), 21);
  EXPECT_EQ(actual_item(d, 4, 18), -21);
}

TEST(SetupTransfer, ATransferRetriedAfterAnErrorCountsItsEntriesOnce) {
  DriveFolder d;
  d.init_data_disk('B', "1987");
  put_checkbook(d, checkbook, static_cast<int>(checkbook.size()));
  Bytes before = d.read('B', file::item_amounts);
  // Real files, except that the first write of the run, the first
  // write-back's journal, is refused as on a write-protected disk; after the
  // error screen the utility starts again and the transfer is made once more.
  FaultyFileOps ops(real_file_ops());
  ops.fail_write_at(1, EROFS, false);
  ScriptedConsole c;
  c.type(to_utility_menu + transfer_keys(1));
  // The leading blank leaves the error screen; the title and drive dialog then have to be gone
  // through again.
  c.type(" " + to_utility_menu + transfer_keys(1));
  run_setup(c, drives_of(d), ops);
  EXPECT_EQ(ops.failures(), 1);
  EXPECT_EQ(c.screen().text(10, 21, 57), "Your PENNYWORT data disk is now ready") << c.screen().dump();
  // Sums kept from the failed attempt would show here as 200, and as 42 on the next line.
  EXPECT_EQ(actual_line(d, 3, 1, 5), 100);
  EXPECT_EQ(actual_line(d, 4, 2, 3), 21);
  EXPECT_EQ(actual_item(d, 4, 17), 21);
  Bytes after = d.read('B', file::item_amounts);
  EXPECT_EQ(Bytes(after.begin(), after.begin() + 216 * 154), Bytes(before.begin(), before.begin() + 216 * 154));
}

TEST(SetupTransfer, CountsThatAreZeroMissingOrTooLarge) {
  struct Case {
    const char* what;
    int count;
    bool pointer;
    float march;
  };
  const Case cases[] = {
      {"count 0 adds nothing", 0, true, 0},
      {"no pointer file counts 0", 5, false, 0},
      {"count larger than lkdata stops at its end", 30000, true, 107},
      {"negative count adds nothing", -3, true, 0},
  };
  for (const Case& k : cases) {
    // Each case gets a fresh disk, so no amounts remain from the one before.
    DriveFolder d;
    d.init_data_disk('B', "1987");
    put_checkbook(d, checkbook, k.count);
    if (!k.pointer) std::filesystem::remove(d.drive('B') / file::checkbook_pointer);
    // Taken after put_checkbook, to show that the transfer leaves the ledger file as it found it.
    Bytes lkdata = d.read('B', file::checkbook_entries);
    ScriptedConsole c;
    c.type(to_utility_menu + transfer_keys(1));
    run_setup(c, drives_of(d));
    EXPECT_EQ(c.screen().text(10, 21, 57), "Your PENNYWORT data disk is now ready") << k.what;
    EXPECT_EQ(actual_item(d, 3, 1), k.march) << k.what;
    EXPECT_EQ(d.read('B', file::checkbook_entries), lkdata) << k.what;  // only read
    EXPECT_EQ(std::filesystem::exists(d.drive('B') / file::checkbook_pointer), k.pointer) << k.what;
  }
}

TEST(SetupTransfer, MissingLedgerFileIsFileNotFoundAndWritesNothing) {
  DriveFolder d;
  // Initialising creates no ledger file, and put_checkbook is not called, so the first read of the
  // checkbook disk fails.
  d.init_data_disk('B', "1987");
  Bytes before = d.read('B', file::item_amounts);
  ScriptedConsole c;
  c.type(to_utility_menu + answers({"3", "y", " y"}) + " ");
  run_setup(c, drives_of(d));
  EXPECT_EQ(c.screen().text(6, 32, 47), " File Not Found ") << c.screen().dump();
  EXPECT_EQ(d.read('B', file::item_amounts), before);
  // What Ctrl-C says: the missing file at the error screen, nothing once the
  // title has come back after it.
  EXPECT_EQ(c.waiting_for(),
            "the file " + (d.drive('B') / file::checkbook_entries).string() + " (File Not Found)");
  ScriptedConsole after;
  // The first of the two closing blanks starts the read that fails, the second leaves the error
  // screen.
  after.type(to_utility_menu + "3\ry\r y\r  ");
  run_setup(after, drives_of(d));
  EXPECT_EQ(after.waiting_for(), "");
}

TEST(SetupTransfer, AnswerNoLeavesTheDiskAlone) {
  DriveFolder d;
  d.init_data_disk('B', "1987");
  put_checkbook(d, checkbook, 3);
  Bytes before = d.read('B', file::item_amounts);
  // The two scripts decline at the first and at the second question.
  for (std::string keys : {answers({"3", "n"}), answers({"3", "y", " n"})}) {
    ScriptedConsole c;
    c.type(to_utility_menu + keys);
    run_setup(c, drives_of(d));
    EXPECT_EQ(c.screen().text(4, 21, 32), "UTILITY MENU") << keys;
    EXPECT_EQ(d.read('B', file::item_amounts), before);
  }
  // Ending the script after the disk has been read keeps the question about another disk on
  // screen.
  ScriptedConsole asking;
  asking.type(to_utility_menu + answers({"3", "y", " y"}) + " ");
  run_setup(asking, drives_of(d));
  EXPECT_EQ(asking.screen().text(22, 17, 60), " Process another LEDGERLARK data disk?(y/n) ")
      << asking.screen().dump();
  EXPECT_EQ(asking.screen().text(25), std::string(80, ' '));
}

TEST(SetupTransfer, BankStatementsThroughPwtoolBecomeTheYearsActualAmounts) {
  // The README's road with the shipped examples: a current account, then a
  // card added with --append, into the data drive; then menu choice 3.
  DriveFolder d;
  d.init_data_disk('B', "2026");
  const std::string examples = PW_EXAMPLES;
  std::ostringstream out, err;
  std::vector<std::string> giro = {"--drives", d.root().string(), "checkbook", examples + "/giro-2026.csv",
                                   "--rules", examples + "/giro-rules.toml", "--out", "B"};
  // Both imports are asserted, because the amounts below mean nothing unless both statements
  // reached drive B; the giro goes first since the card is appended to it.
  ASSERT_EQ(pwtool::run(giro, out, err), 0) << err.str();
  std::vector<std::string> card = {"--drives", d.root().string(), "checkbook", examples + "/card-2026.csv",
                                   "--rules", examples + "/card-rules.toml", "--out", "B", "--append"};
  ASSERT_EQ(pwtool::run(card, out, err), 0) << err.str();
  ScriptedConsole c;
  c.type(to_utility_menu + transfer_keys(1));
  run_setup(c, drives_of(d));
  ASSERT_EQ(c.screen().text(10, 21, 57), "Your PENNYWORT data disk is now ready") << c.screen().dump();
  struct Item {
    int month, item;
    float amount;
  };
  // January can be checked by hand: 850 + 64 + 45 + 45 + 24 + 18 = 1046, and 2450 - 1046 = 1404.
  // April has no entries and stays at zero.
  const Item items[] = {
      {1, 1, 2450}, {1, 2, 850},  {1, 3, 64},    {1, 5, 45},   {1, 6, 45},    {1, 10, 24},
      {1, 11, 18},  {1, 17, 1046}, {1, 18, 1404}, {2, 5, 28},   {2, 8, 19},    {2, 10, -24},
      {2, 17, 873}, {2, 18, 1577}, {3, 6, 1002},  {3, 16, 8},   {3, 17, 1010}, {3, 18, -1010},
      {4, 1, 0},    {4, 17, 0},
  };
  for (const Item& i : items) EXPECT_EQ(actual_item(d, i.month, i.item), i.amount) << i.month << "/" << i.item;
  EXPECT_EQ(actual_line(d, 1, 5, 1), 45);   // 42.15 + 3.20
  EXPECT_EQ(actual_line(d, 2, 5, 1), -4);   // the refund of 4.50
  // Items add up rounded sub-accounts: -4 + 32 gives the 28 listed for February, item 5, where
  // rounding 31.75 - 4.50 = 27.25 would give 27.
  EXPECT_EQ(actual_line(d, 2, 5, 2), 32);   // 31.75 from the card
  EXPECT_EQ(actual_line(d, 2, 10, 1), -24); // the bookshop's return
}
