/*
 * Runs copy-budget against in-memory disks and compares its messages and the resulting data with
 * expected values. BudgetYear supplies a year whose months differ in known ways, and budget_month
 * reads a month back through the sheet loader rather than through the tool. The tests cover a real
 * copy, a dry run, the sum limit, the sample disk and faults injected at successive file calls.
 * Snapshots or byte ranges taken before a run show what it must leave alone.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>

#include "budget/month_sheet.hpp"
#include "datadisk/memory_file_ops.hpp"
#include "pwtool/run.hpp"
#include "support/tool_disk.hpp"

using datadisk::SheetKind;
using pwtool_testing::ToolDisk;

namespace {

// Month 1's budget with a comment and remarks; month 4's budget otherwise;
// actual amounts in month 2.
struct BudgetYear : ToolDisk {
  explicit BudgetYear(const std::string& year = "1990") : ToolDisk(year) {
    budget::MonthSheet b = month(SheetKind::Budget, 1, {{1, 3000}, {11, 800}, {12, 50}, {41, 120}});
    b.comments[2] = "Flat";
    b.remarks[2] = {"Deposit back", "", "", "", "last line"};
    // month() has already saved the amounts; the comment and remarks were set afterwards and need
    // a second save.
    save(b);
    month(SheetKind::Budget, 4, {{11, 850}, {160, 5}});
    month(SheetKind::Actual, 2, {{1, 2800}, {11, 800}});
  }
  // Returns the half-open range from..to. The file must exist, as its contents are dereferenced
  // unchecked.
  std::vector<std::uint8_t> bytes(const std::string& file, std::size_t from, std::size_t to) const {
    const auto& all = *files.contents("/B/" + file);
    return {all.begin() + static_cast<long>(from), all.begin() + static_cast<long>(to)};
  }
  // The actual half of both amount files, and month 1's budget records.
  std::vector<std::uint8_t> untouched() const {
    // pwdata3 has 154-byte records, 18 a month: the budget takes 12 * 18 = 216, and the actual
    // half runs from 216 to 432. pwdata4 has 4-byte amounts, 160 a month, so its actual half runs
    // from 1920 to 3840. Month 1's budget is the first 18 and the first 160 records.
    std::vector<std::uint8_t> kept = bytes("pwdata3", 216 * 154, 432 * 154);
    for (auto part :
         {bytes("pwdata4", 1920 * 4, 3840 * 4), bytes("pwdata3", 0, 18 * 154), bytes("pwdata4", 0, 160 * 4)})
      kept.insert(kept.end(), part.begin(), part.end());
    return kept;
  }
};

budget::MonthSheet budget_month(ToolDisk& d, int m) {
  budget::MonthSheet s;
  budget::load_sheet(d.disk, s, SheetKind::Budget, m);
  return s;
}

}  // namespace

TEST(CopyBudget, EveryMonthTakesTheBudgetAsTypedThereAndTheActualAmountsStay) {
  BudgetYear d;
  auto kept = d.untouched();
  auto o = d.tool({"copy-budget", "/B", "--from", "1", "--to", "2-12"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out,
            "/B: month 1's budget copied into months 2 to 12 (amounts, comments, remarks and totals; actual "
            "amounts unchanged)\n");
  budget::MonthSheet source = budget_month(d, 1);
  for (int m = 2; m <= 12; ++m) {
    budget::MonthSheet copy = budget_month(d, m);
    EXPECT_EQ(copy.amounts, source.amounts) << m;
    EXPECT_EQ(copy.subaccount_amounts, source.subaccount_amounts) << m;
    EXPECT_EQ(copy.comments, source.comments) << m;
    EXPECT_EQ(copy.remarks, source.remarks) << m;
  }
  EXPECT_EQ(source.amounts[17], 970);
  EXPECT_EQ(source.amounts[18], 2030);
  EXPECT_EQ(d.untouched(), kept);
  // A completed copy leaves no journal behind.
  EXPECT_EQ(d.files.contents("/B/pwjrnl"), nullptr);
  auto check = d.tool({"check", "/B"});
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.out, "") << "every total agrees with its parts";

  // One month only.
  BudgetYear one;
  ASSERT_EQ(one.tool({"copy-budget", "/B", "--from", "4", "--to", "7"}).status, 0);
  // Month 1 keeps 970, months 4 and 7 share 855, and the months outside the span stay at 0.
  for (int m = 1; m <= 12; ++m)
    EXPECT_EQ(budget_month(one, m).amounts[17], m == 1 ? 970 : m == 4 || m == 7 ? 855 : 0) << m;
}

TEST(CopyBudget, TheDryRunSaysWhatWouldChangeAndWritesNothing) {
  BudgetYear d;
  auto before = d.snapshot();
  // Month 3 starts empty and month 4 does not, so the two show different kinds of line. Rent in
  // month 4 is 850 before and after, hence "sub-accounts" instead of numbers, and the 5 in
  // category 16 drops to 0.
  auto o = d.tool({"copy-budget", "/B", "--from", "1", "--to", "3-4", "--dry-run"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out,
            "month 3, Income: 0 -> 3000\n"
            "month 3, Rent: 0 -> 850, comment, remarks\n"
            "month 3, Groceries: 0 -> 120\n"
            "month 3, Total Expense: 0 -> 970\n"
            "month 3, Net Income: 0 -> 2030\n"
            "month 4, Income: 0 -> 3000\n"
            "month 4, Rent: sub-accounts, comment, remarks\n"
            "month 4, Groceries: 0 -> 120\n"
            "month 4, Other 3: 5 -> 0\n"
            "month 4, Total Expense: 855 -> 970\n"
            "month 4, Net Income: -855 -> 2030\n"
            "dry run: month 1's budget would go into months 3 to 4; nothing written\n");
  EXPECT_EQ(d.tool({"copy-budget", "/B", "--from", "1", "--to", "1", "--dry-run"}).out,
            "month 1: unchanged\ndry run: month 1's budget would go into month 1; nothing written\n");
  EXPECT_EQ(d.snapshot(), before);
}

TEST(CopyBudget, TheSumLimitHoldsAsAtTheKeysAndASampleDiskIsRefused) {
  struct Case {
    const char* what;
    int category, line;
    float amount;
    int second_category;  // 0: none; else one more unit there
    bool refused;
  };
  // Each limit is tried at 999999 and one past it. The last case reaches 999999 + 1 = 1000000 only
  // through the total of two expense categories.
  const Case cases[] = {
      {"income at the limit", 1, 1, 999999, 0, false},
      {"income past it", 1, 1, 1000000, 0, true},
      {"total expense at the limit", 2, 1, 999999, 0, false},
      {"total expense one past it", 2, 1, 999999, 16, true},
  };
  for (const Case& c : cases) {
    ToolDisk d;
    d.line(SheetKind::Budget, 1, c.category, c.line, c.amount);
    if (c.second_category != 0) d.line(SheetKind::Budget, 1, c.second_category, 1, 1);
    auto before = d.snapshot();
    auto o = d.tool({"copy-budget", "/B", "--from", "1", "--to", "2"});
    if (c.refused) {
      EXPECT_EQ(o.status, 2) << c.what;
      EXPECT_EQ(o.err,
                "pwtool: /B: month 1's budget passes the sum limit of 999999 (pwtool check /B tells more)\n")
          << c.what;
      EXPECT_EQ(d.snapshot(), before) << c.what;
    } else {
      EXPECT_EQ(o.status, 0) << c.what << o.err;
      // Category 1 is income and shows up in net income, item 18, as there are no expenses here;
      // category 2 shows up in total expense, item 17.
      EXPECT_EQ(budget_month(d, 2).amounts[c.category == 1 ? 18 : 17], c.amount) << c.what;
    }
  }
  BudgetYear sample("19XX");
  auto before = sample.snapshot();
  // The dry run is refused with the same message, although it would write nothing.
  for (bool dry : {false, true}) {
    std::vector<std::string> line = {"copy-budget", "/B", "--from", "1", "--to", "2-12"};
    if (dry) line.push_back("--dry-run");
    auto o = sample.tool(line);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "pwtool: /B: a sample disk (19XX) is never saved to; nothing copied\n");
  }
  EXPECT_EQ(sample.snapshot(), before);
}

// Each round starts from a fresh disk and moves the fault one file call further on. After
// recovery, a partly copied span would match neither of the two snapshots.
TEST(CopyBudget, AFaultAtAnyCallLeavesTheOldMonthsOrAllTheNewOnesAfterRecovery) {
  BudgetYear clean;
  const auto old_disk = clean.snapshot();
  ASSERT_EQ(clean.tool({"copy-budget", "/B", "--from", "1", "--to", "2-12"}).status, 0);
  const auto new_disk = clean.snapshot();
  for (int call = 1;; ++call) {
    BudgetYear d;
    datadisk::FaultyFileOps faulty(d.files);
    faulty.fail_at(call, ENOSPC, false);
    std::ostringstream out, err;
    int status = pwtool::run({"copy-budget", "/B", "--from", "1", "--to", "2-12"}, out, err, faulty);
    if (status == 0) break;  // past the last call: nothing failed
    EXPECT_EQ(status, 2) << call;
    d.disk.recover(0);
    auto now = d.snapshot();
    EXPECT_TRUE(now == old_disk || now == new_disk) << "fault at call " << call;
    // Bounds the loop in case the command never succeeds.
    ASSERT_LT(call, 10000);
  }
}
