/*
 * Runs the new-year and demo subcommands and compares the files they leave, byte for byte or
 * through the budget library's own loaders. An OldYear supplies the source disk at /B. For
 * new-year, expected_new_disk builds the wanted result a second way, straight from library calls,
 * while disk_files collects what the subcommand wrote, so both sides meet as maps from file name
 * to bytes. The last test repeats new-year with a failing file call at one position after another
 * until a run gets past the fault, and accepts only an empty or a complete new disk.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>

#include "budget/name_tables.hpp"
#include "budget/report_figures.hpp"
#include "budget/sheet_totals.hpp"
#include "datadisk/initial_contents.hpp"
#include "pwtool/run.hpp"
#include "support/tool_disk.hpp"

using datadisk::SheetKind;
using pwtool_testing::ToolDisk;

namespace {

const char* const data_files[] = {"year", "pwdata1", "pwdata2", "pwdata3", "pwdata4"};

// This year's disk: renamed names, budgets with a comment and remarks, actual amounts.
struct OldYear : ToolDisk {
  OldYear() {
    // The first number of a pair is a sub-account line, ten to an item: 11 opens item 2 and 160
    // closes item 16. February's expense is therefore 40 + 7 = 47.
    budget::MonthSheet b = month(SheetKind::Budget, 2, {{1, 900}, {11, 40}, {160, 7}});
    b.comments[2] = "Flat";
    b.remarks[2] = {"Deposit back", "", "", "", "last line"};
    save(b);
    month(SheetKind::Budget, 12, {{41, 12}});
    // Actual amounts are laid only to show that they stay behind: the new disk must read 0 where
    // this one has 950.
    month(SheetKind::Actual, 2, {{1, 950}, {11, 45}});
    budget::NameTables names;
    budget::load_names(disk, names, 0, 0);
    names.item_names[16] = "Hobbies";
    names.subaccount_names[151] = "Paint";
    budget::NameWriteFlags flags{};
    // Flag k covers item name k and flag 16 + k the ten sub-account names of item k. Name 151
    // belongs to item (151 - 1) / 10 + 1 = 16, hence flag 32.
    flags[16] = flags[32] = true;
    budget::save_names(disk, names, flags, false, 0);
  }
};

// What the new disk must hold: the initialisation, then OLD's names (and
// budget months) as the name save and the month save write them.
std::map<std::string, std::vector<std::uint8_t>> expected_new_disk(OldYear& old, const std::string& year,
                                                                   bool budgets) {
  datadisk::MemoryFileOps files;
  files.add_folder("/E");
  datadisk::DataDisk expected(files, "/E");
  // The initialisation goes first, because the name and month saves below write onto the files it
  // lays.
  expected.commit(datadisk::initialisation_batch(year, 0), 0);
  budget::NameTables names;
  budget::load_names(old.disk, names, 0, 0);
  budget::NameWriteFlags all;
  all.fill(true);
  budget::save_names(expected, names, all, false, 0);
  if (budgets)
    for (int m = 1; m <= 12; ++m) {
      budget::MonthSheet s;
      budget::load_sheet(old.disk, s, SheetKind::Budget, m);
      s.save_flags.fill(true);
      budget::save_sheet(expected, s, false);
    }
  std::map<std::string, std::vector<std::uint8_t>> out;
  // contents gives a null pointer for an absent file, so the dereference relies on the steps above
  // having written all five.
  for (const char* f : data_files) out[f] = *files.contents(std::string("/E/") + f);
  return out;
}

std::map<std::string, std::vector<std::uint8_t>> disk_files(ToolDisk& d, const std::string& folder) {
  std::map<std::string, std::vector<std::uint8_t>> out;
  // A missing file becomes an empty vector instead of a missing key; the fault test takes five
  // empty entries to mean that no disk was made.
  for (const char* f : data_files) {
    const auto* bytes = d.files.contents(folder + "/" + f);
    out[f] = bytes ? *bytes : std::vector<std::uint8_t>{};
  }
  return out;
}

}  // namespace

TEST(NewYear, TheInitialisationsBytesWithTheOldNamesAndBudgets) {
  for (bool budgets : {false, true}) {
    OldYear old;
    auto before = old.snapshot();
    std::vector<std::string> args = {"new-year", "/B", "/N", "--year", "1991"};
    if (budgets) args.push_back("--copy-budgets");
    auto o = old.tool(args);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(disk_files(old, "/N"), expected_new_disk(old, "1991", budgets)) << budgets;
    EXPECT_EQ(old.files.contents("/N/pwjrnl"), nullptr);
    auto after = old.snapshot();
    // Only the names from the first snapshot are compared, since /N has gained files by now; at()
    // throws if one of OLD's files has vanished.
    for (const auto& [name, bytes] : before) EXPECT_EQ(after.at(name), bytes) << "OLD is only read: " << name;
  }
  // Spot checks on the expectation itself: OLD's budget, no actual amounts, the new year.
  OldYear old;
  old.tool({"new-year", "/B", "/N", "--year", "1991", "--copy-budgets"});
  datadisk::DataDisk fresh(old.files, "/N");
  budget::MonthSheet feb;
  budget::load_sheet(fresh, feb, SheetKind::Budget, 2);
  EXPECT_EQ(feb.amounts[2], 40);
  EXPECT_EQ(feb.comments[2], "Flat            ");
  EXPECT_EQ(feb.remarks[2][4], "last line                   ");
  EXPECT_EQ(feb.amounts[18], 900 - 47);
  budget::load_sheet(fresh, feb, SheetKind::Actual, 2);
  EXPECT_EQ(feb.amounts[1], 0);
  budget::NameTables names;
  budget::load_names(fresh, names, 0, 0);
  EXPECT_EQ(names.item_names[16], "Hobbies");
  EXPECT_EQ(names.subaccount_names[151], "Paint");
  EXPECT_EQ(*old.files.contents("/N/year"), (std::vector<std::uint8_t>{'1', '9', '9', '1'}));
}

TEST(Demo, ASoundSampleYearWithEveryReportFilledAndOneMonthInTheRed) {
  ToolDisk d;
  auto o = d.tool({"demo", "/N"});
  ASSERT_EQ(o.status, 0) << o.err;
  auto check = d.tool({"check", "/N"});
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.out, "") << "sound, and no notes";
  EXPECT_EQ(*d.files.contents("/N/year"), (std::vector<std::uint8_t>{'1', '9', 'X', 'X'}));
  datadisk::DataDisk demo(d.files, "/N");
  int months_in_the_red = 0;
  for (int m = 1; m <= 12; ++m) {
    budget::RangeSums sums = budget::build_range_sums(demo, m, m, 0);
    EXPECT_GT(sums.budget[1], 0) << m;
    EXPECT_GT(sums.actual[17], 0) << m;
    // Item 18 is income less expense; the comparison adds 1 for a month below zero.
    months_in_the_red += sums.actual[18] < 0;
  }
  EXPECT_EQ(months_in_the_red, 1);
  bool commented = false;
  budget::MonthSheet s;
  for (int m = 1; m <= 12; ++m) {
    budget::load_sheet(demo, s, SheetKind::Actual, m);
    for (int c = 1; c <= 16; ++c) commented |= s.comments[c] != std::string(16, ' ');
  }
  EXPECT_TRUE(commented);
  budget::NameTables names;
  budget::load_names(demo, names, 0, 0);
  EXPECT_EQ(names.subaccount_names[1], "Salary");
  auto again = d.snapshot();
  auto refused = d.tool({"demo", "/N"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "pwtool: /N: already holds a data disk; choose an empty folder\n");
  EXPECT_EQ(d.snapshot(), again);
}

TEST(NewYear, AFaultAtAnyCallLeavesNoDiskOrAWholeOneAfterRecovery) {
  OldYear clean;
  ASSERT_EQ(clean.tool({"new-year", "/B", "/N", "--year", "1991"}).status, 0);
  const auto whole = disk_files(clean, "/N");
  // The fault moves one file call further each round. A round that ends with status 0 made fewer
  // calls than the fault's position, so every earlier position has been tried by then.
  for (int call = 1;; ++call) {
    OldYear d;
    datadisk::FaultyFileOps faulty(d.files);
    faulty.fail_at(call, ENOSPC, false);
    std::ostringstream out, err;
    int status = pwtool::run({"new-year", "/B", "/N", "--year", "1991"}, out, err, faulty);
    if (status == 0) break;  // past the last call: nothing failed
    EXPECT_EQ(status, 2) << call;
    const std::string message = err.str();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    // Recovery goes through the plain file operations, not the faulty ones, as a later start on a
    // healthy drive would.
    datadisk::DataDisk fresh(d.files, "/N");
    fresh.recover(0);
    auto now = disk_files(d, "/N");
    bool nothing = true;
    for (const auto& [name, bytes] : now) nothing = nothing && bytes.empty();
    EXPECT_TRUE(nothing || now == whole) << "fault at call " << call;
    // Stops the loop if no run ever succeeds.
    ASSERT_LT(call, 10000);
  }
}
