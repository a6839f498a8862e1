// The journals as hledger, ledger and Beancount read them: the real
// programs, on a small fixture disk, the demo year and a table of awkward
// names.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "budget/index.hpp"
#include "budget/month_sheet.hpp"
#include "budget/name_tables.hpp"
#include "support/other_programs.hpp"
#include "support/temp_folder.hpp"
#include "support/tool_disk.hpp"

using budget::at;
using datadisk::SheetKind;
using pwtool_testing::parse_csv;
using pwtool_testing::run_program;
using testing_support::TempFolder;
using pwtool_testing::ToolDisk;

namespace {

// A leap year with a budget that changes and stops, months with only a
// budget or only actual amounts, sub-accounts spent on but never budgeted,
// and notes of categories with no amount in their month.
struct JournalDisk : ToolDisk {
  JournalDisk() : ToolDisk("2024") {
    month(SheetKind::Budget, 1, {{1, 2000}, {2, 500}, {11, 800}, {41, 300}});
    month(SheetKind::Budget, 2, {{1, 2000}, {2, 500}, {11, 800}, {41, 350}});
    month(SheetKind::Budget, 3, {{11, 800}});
    month(SheetKind::Budget, 12, {{1, 2500}, {11, 800}});
    budget::MonthSheet january = month(SheetKind::Actual, 1, {{1, 2000}, {11, 800}, {41, 320}, {42, 45}});
    january.comments[5] = "Bulk buy";
    january.remarks[5] = {"Freezer filled", "", "", "", ""};
    january.comments[3] = "Car off the road";
    save(january);
    budget::MonthSheet march = month(SheetKind::Actual, 3, {});
    march.comments[5] = "Nothing bought";
    march.remarks[5] = {"", "Away all month", "", "", ""};
    save(march);
    budget::MonthSheet may = month(SheetKind::Budget, 5, {});
    may.comments[2] = "Rent waived";
    save(may);
    month(SheetKind::Actual, 2, {{1, 2000}, {2, 500}, {11, 800}, {41, 360}});
    month(SheetKind::Actual, 12, {{1, 2500}, {11, 800}, {151, 20}});
  }
};

// Actual amounts and no budget at all.
struct NoBudgetDisk : ToolDisk {
  NoBudgetDisk() : ToolDisk("2024") {
    month(SheetKind::Actual, 1, {{1, 2000}, {11, 800}, {41, 320}});
    month(SheetKind::Actual, 6, {{1, 2100}, {42, 45}, {151, 20}});
  }
};

// Damage `pwtool check` finds: Groceries' January total above its lines
// (and so the totals above it), and a fraction in February's Rent line.
// Groceries has a line named like the difference's account.
struct UnsoundDisk : ToolDisk {
  UnsoundDisk() : ToolDisk("2024") {
    budget::NameTables names;
    budget::load_names(disk, names, 0, 0);
    names.subaccount_name(5, 3) = "unassigned";
    budget::NameWriteFlags flags{};
    flags[16 + 5] = true;
    budget::save_names(disk, names, flags, false, 0);
    month(SheetKind::Actual, 1, {{1, 2000}, {41, 320}, {42, 45}, {43, 5}});
    item(SheetKind::Actual, 1, 5, 400);
    month(SheetKind::Actual, 2, {{1, 2000}, {41, 300}});
    line(SheetKind::Actual, 2, 2, 1, 10.5f);
  }
};

// The demo year, a sample disk, laid out by the tool itself in /N.
struct DemoDisk : ToolDisk {
  DemoDisk() { EXPECT_EQ(tool({"demo", "/N"}).status, 0); }
};

std::string exported(ToolDisk& d, const std::string& folder, const std::vector<std::string>& options) {
  std::vector<std::string> args = {"export", folder, "--report", "all"};
  args.insert(args.end(), options.begin(), options.end());
  pwtool_testing::Outcome o = d.tool(args);
  EXPECT_EQ(o.status, 0) << o.err;
  return o.out;
}

// A whole amount as the programs print it, with or without its commodity;
// an empty cell is 0.
long long amount_of(const std::string& cell) { return cell.empty() ? 0 : std::stoll(cell); }

// The item amounts of the disk, with the sign these programs count by:
// income negative, spending positive, the balance the net income.
struct DiskFigures {
  // [kind][month][item]
  std::array<budget::Numbered<budget::Numbered<long long, budget::item_count>, budget::month_count>, 2>
      amounts{};
  budget::Numbered<std::string, budget::category_count> names;

  explicit DiskFigures(ToolDisk& d, const std::string& folder) {
    datadisk::DataDisk disk(d.files, folder);
    budget::NameTables stored;
    budget::load_names(disk, stored, 0, 0);
    for (int c = 1; c <= budget::category_count; ++c) names[at(c)] = stored.item_names[at(c)];
    budget::MonthSheet sheet;
    for (int kind = 0; kind < 2; ++kind)
      for (int m = 1; m <= budget::month_count; ++m) {
        budget::load_sheet(disk, sheet, kind == 0 ? SheetKind::Budget : SheetKind::Actual, m);
        for (int i = 1; i <= budget::item_count; ++i)
          amounts[at(kind)][at(m)][at(i)] = static_cast<long long>(sheet.amounts[at(i)]);
        amounts[at(kind)][at(m)][1] = -amounts[at(kind)][at(m)][1];
      }
  }
  // The account of a category (or of the balance, item 18) in either style,
  // for names that need no more than blanks and slashes made into hyphens.
  std::string ledger_account(int item) const {
    return item == budget::net_income_item ? "assets:household"
                                           : (item == 1 ? "income:" : "expenses:") + names[at(item)];
  }
  std::string beancount_account(int item) const {
    if (item == budget::net_income_item) return "Assets:Household";
    std::string name = names[at(item)];
    for (char& c : name)
      if (c == ' ' || c == '/') c = '-';
    return (item == 1 ? "Income:" : "Expenses:") + name;
  }
  long long year_total(int item) const {
    long long sum = 0;
    for (int m = 1; m <= budget::month_count; ++m) sum += amounts[1][at(m)][at(item)];
    return sum;
  }
};

const int compared_items[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18};

// hledger's budget report, one month a column pair, each category's actual
// amount against its budget, matches the disk's figures.
void expect_budget_report(const std::string& journal_file, const DiskFigures& disk, int year) {
  std::string y = std::to_string(year), next = std::to_string(year + 1);
  auto run = run_program("hledger -f '" + journal_file + "' balance --budget -M --depth 2 -O csv -b " + y +
                         "-01-01 -e " + next + "-01-01");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  auto rows = parse_csv(run.out);
  ASSERT_FALSE(rows.empty());
  ASSERT_EQ(rows[0].size(), 25u);
  std::map<std::string, std::vector<std::string>> by_account;
  for (const auto& r : rows) by_account[r[0]] = r;
  for (int item : compared_items) {
    auto found = by_account.find(disk.ledger_account(item));
    for (int m = 1; m <= budget::month_count; ++m) {
      long long actual = 0, goal = 0;
      if (found != by_account.end()) {
        actual = amount_of(found->second[at(2 * m - 1)]);
        goal = amount_of(found->second[at(2 * m)]);
      }
      EXPECT_EQ(actual, disk.amounts[1][at(m)][at(item)]) << disk.ledger_account(item) << " month " << m;
      EXPECT_EQ(goal, disk.amounts[0][at(m)][at(item)])
          << disk.ledger_account(item) << " budget, month " << m;
    }
  }
}

// ledger's balance of the year, each category's total, matches the disk's.
void expect_year_balance(const std::string& journal_file, const DiskFigures& disk) {
  auto run =
      run_program("ledger -f '" + journal_file +
                  "' --strict --pedantic balance --no-total --depth 2 -F '%(account)|%(quantity(display_total))\\n'");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "") << "no warning";
  std::map<std::string, long long> totals;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    std::size_t bar = line.find('|');
    ASSERT_NE(bar, std::string::npos) << line;
    totals[line.substr(0, bar)] = std::stoll(line.substr(bar + 1));
  }
  for (int item : compared_items)
    EXPECT_EQ(totals[disk.ledger_account(item)], disk.year_total(item)) << disk.ledger_account(item);
}

// The account's category: "expenses:Groceries" of "expenses:Groceries:Market".
std::string category_of(const std::string& account) {
  std::size_t second = account.find(':', account.find(':') + 1);
  return account.substr(0, second);
}

// ledger's own budget views, month by month: `budget` for each month, its
// sub-accounts' actual amounts and goals added up by category, and the
// monthly `--budget register` of every category, actual less budget.
void expect_ledger_budget_views(const std::string& journal_file, const DiskFigures& disk, int year) {
  for (int m = 1; m <= budget::month_count; ++m) {
    char period[16];
    std::snprintf(period, sizeof period, "%04d-%02d", year, m);
    auto run = run_program("ledger -f '" + journal_file + "' budget --flat -p " + period +
                           " -F '%(account)|%(quantity(scrub(get_at(display_total, 0))))|"
                           "%(quantity(scrub(get_at(display_total, 1))))\n'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::map<std::string, std::pair<long long, long long>> by_category;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
      std::size_t bar = line.find('|'), second = line.rfind('|');
      ASSERT_NE(bar, second) << line;
      if (bar == 0) continue;  // the total
      auto& sums = by_category[category_of(line.substr(0, bar))];
      sums.first += std::stoll(line.substr(bar + 1, second - bar - 1));
      sums.second -= std::stoll(line.substr(second + 1));  // the goal comes negated
    }
    for (int item : compared_items) {
      auto sums = by_category[disk.ledger_account(item)];
      EXPECT_EQ(sums.first, disk.amounts[1][at(m)][at(item)]) << disk.ledger_account(item) << " month " << m;
      EXPECT_EQ(sums.second, disk.amounts[0][at(m)][at(item)])
          << disk.ledger_account(item) << " budget, month " << m;
    }
  }
  for (int item : compared_items) {
    std::string pattern = "^" + disk.ledger_account(item) + (item == budget::net_income_item ? "$" : ":");
    for (std::size_t slash = pattern.find('/'); slash != std::string::npos; slash = pattern.find('/', slash + 2))
      pattern.insert(slash, "\\");
    auto run = run_program("ledger -f '" + journal_file + "' --budget -M register '" + pattern +
                           "' -F '%(format_date(date, \"%m\"))|%(quantity(scrub(display_amount)))\\n'");
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<int, long long> over;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) over[std::stoi(line)] += std::stoll(line.substr(3));
    for (int m = 1; m <= budget::month_count; ++m)
      EXPECT_EQ(over[m], disk.amounts[1][at(m)][at(item)] - disk.amounts[0][at(m)][at(item)])
          << disk.ledger_account(item) << " register, month " << m;
  }
}

// bean-check passes it, and the year's totals per category agree.
void expect_beancount(const std::string& file, const DiskFigures& disk) {
  auto check = run_program("bean-check '" + file + "'");
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  EXPECT_EQ(check.out + check.err, "");
  auto query = run_program("bean-query -f csv '" + file +
                           "' 'SELECT root(account, 2) AS a, sum(number) AS n GROUP BY a'");
  ASSERT_EQ(query.status, 0) << query.err;
  std::map<std::string, long long> totals;
  for (const auto& r : parse_csv(query.out)) {
    auto trimmed = [](std::string s) {
      s.erase(0, s.find_first_not_of(' '));
      s.erase(s.find_last_not_of(' ') + 1);
      return s;
    };
    if (r.size() == 2 && r[0] != "a") totals[trimmed(r[0])] = std::stoll(trimmed(r[1]));
  }
  for (int item : compared_items)
    EXPECT_EQ(totals[disk.beancount_account(item)], disk.year_total(item)) << disk.beancount_account(item);
}

// `check` of the journal in `format` with the figures of its disk, and the
// year it is of: the fixture's leap year, then the demo year (given the year
// and a commodity).
template <typename Check>
void check_both_years(const std::string& format, Check check) {
  TempFolder tmp;
  const std::string ending = format == "beancount" ? ".beancount" : ".journal";
  JournalDisk fixture;
  check(tmp.write("fixture" + ending, exported(fixture, "/B", {"--format", format})),
        DiskFigures(fixture, "/B"), 2024);
  DemoDisk demo;
  check(tmp.write("demo" + ending,
                  exported(demo, "/N", {"--format", format, "--year", "2026", "--commodity", "EUR"})),
        DiskFigures(demo, "/N"), 2026);
}

}  // namespace

TEST(JournalPrograms, HledgerBudgetReportMatchesTheDiskMonthByMonth) {
  PW_REQUIRE_PROGRAM("hledger");
  check_both_years("ledger", expect_budget_report);
}

TEST(JournalPrograms, HledgersStrictCheckPassesWithAndWithoutACommodity) {
  PW_REQUIRE_PROGRAM("hledger");
  check_both_years("ledger", [](const std::string& file, const DiskFigures&, int) {
    auto run = run_program("hledger -f '" + file + "' check --strict");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
  });
}

TEST(JournalPrograms, NeverBudgetedSubAccountsKeepBudgetRows) {
  PW_REQUIRE_PROGRAM("hledger");
  TempFolder tmp;
  JournalDisk fixture;
  auto run =
      run_program("hledger -f '" + tmp.write("f.journal", exported(fixture, "/B", {"--format", "ledger"})) +
                  "' balance --budget -M -O csv");
  ASSERT_EQ(run.status, 0) << run.err;
  std::map<std::string, std::vector<std::string>> rows;
  for (const auto& r : parse_csv(run.out)) rows[r[0]] = r;
  for (const char* account : {"expenses:Groceries:Groceries 2", "expenses:Other 3:Other 3 1"}) {
    ASSERT_EQ(rows.count(account), 1u) << account << "\n" << run.out;
    EXPECT_EQ(rows[account][2], "0") << account << ": a goal of 0 in January";
  }
  EXPECT_EQ(rows["expenses:Groceries:Groceries 2"][1], "45");
  EXPECT_EQ(rows["expenses:Other 3:Other 3 1"][23], "20");
}

TEST(JournalPrograms, LedgerBudgetViewsMatchTheDiskMonthByMonth) {
  PW_REQUIRE_PROGRAM("ledger");
  check_both_years("ledger", expect_ledger_budget_views);
  TempFolder tmp;
  NoBudgetDisk none;
  expect_ledger_budget_views(tmp.write("none.journal", exported(none, "/B", {"--format", "ledger"})),
                             DiskFigures(none, "/B"), 2024);
}

TEST(JournalPrograms, NotesOfCategoriesWithoutAmountsStayInTheirMonth) {
  PW_REQUIRE_PROGRAM("hledger");
  PW_REQUIRE_PROGRAM("ledger");
  TempFolder tmp;
  JournalDisk fixture;
  const std::string journal = exported(fixture, "/B", {"--format", "ledger"});
  const std::string file = tmp.write("f.journal", journal);
  const std::pair<const char*, const char*> actual_notes[] = {
      {"2024-01", "Utilities \u2014 Car off the road"},
      {"2024-03", "Groceries \u2014 Nothing bought"},
      {"2024-03", "Groceries \u2014 Away all month"}};
  for (auto [period, note] : actual_notes)
    for (const char* program : {"hledger", "ledger"}) {
      // ledger shows an entry of only zero amounts with --empty.
      auto print = run_program(std::string(program) + " -f '" + file + "' print --empty -p " + period);
      EXPECT_EQ(print.status, 0) << print.err;
      EXPECT_NE(print.out.find(note), std::string::npos) << program << " " << period << "\n" << print.out;
    }
  // A budget note stays in its month's budget entry, and in Beancount beside the month's budget.
  auto month_block = [](const std::string& text, const std::string& heading) {
    std::size_t at = text.find(heading);
    return at == std::string::npos ? std::string() : text.substr(at, text.find("\n\n", at) - at);
  };
  EXPECT_NE(month_block(journal, "May budget").find("; Rent \u2014 Rent waived"), std::string::npos) << journal;
  const std::string beancount = exported(fixture, "/B", {"--format", "beancount"});
  EXPECT_NE(month_block(beancount, "; May budget").find("; Rent \u2014 Rent waived"), std::string::npos)
      << beancount;
  const std::string march = month_block(beancount, "\"March actual\"");
  for (const char* note : {"Groceries \u2014 Nothing bought", "Groceries \u2014 Away all month"})
    EXPECT_NE(march.find(note), std::string::npos) << beancount;
}

TEST(JournalPrograms, AnUnsoundDiskIsExportedWithAWordAndOneSetOfFigures) {
  PW_REQUIRE_PROGRAM("hledger");
  PW_REQUIRE_PROGRAM("bean-query");
  UnsoundDisk d;
  TempFolder tmp;
  std::map<std::string, std::string> out;
  for (const char* format : {"csv", "json", "text", "html", "ledger", "beancount"}) {
    auto o = d.tool({"export", "/B", "--report", "all", "--format", format});
    EXPECT_EQ(o.status, 0) << format << ": " << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << format << ": " << o.err;
    EXPECT_NE(o.err.find("pwtool check"), std::string::npos) << format << ": " << o.err;
    out[format] = o.out;
  }
  // The stored totals as the CSV has them: [month][item], income negative.
  std::map<int, std::map<int, long long>> stored;
  for (const auto& r : parse_csv(out["csv"]))
    if (r[0] == "actual" && r[4].empty()) {
      long long amount = std::stoll(r[6]);
      stored[std::stoi(r[1])][std::stoi(r[2])] = r[2] == "1" ? -amount : amount;
    }
  ASSERT_EQ(stored[1][5], 400);
  ASSERT_EQ(stored[2][2], 0);
  std::string journal = tmp.write("u.journal", out["ledger"]);
  auto hledger = run_program("hledger -f '" + journal + "' balance -M --depth 2 -O csv -b 2024-01-01 -e 2025-01-01");
  ASSERT_EQ(hledger.status, 0) << hledger.err;
  std::map<std::string, std::vector<std::string>> rows;
  for (const auto& r : parse_csv(hledger.out)) rows[r[0]] = r;
  const std::pair<const char*, int> accounts[] = {
      {"income:Income", 1}, {"expenses:Rent", 2}, {"expenses:Groceries", 5}, {"assets:household", 18}};
  for (auto [account, item] : accounts)
    for (int m : {1, 2}) {
      auto row = rows.find(account);  // a row of zeros is left out
      EXPECT_EQ(row == rows.end() ? 0 : amount_of(row->second[at(m)]), stored[m][item])
          << account << " month " << m << "\n" << hledger.out;
    }
  auto unassigned = run_program("hledger -f '" + journal + "' accounts unassigned");
  std::set<std::string> unassigned_accounts;
  std::istringstream names(unassigned.out);
  for (std::string name; std::getline(names, name);) unassigned_accounts.insert(name);
  // Groceries' own line "unassigned" keeps its name.
  EXPECT_EQ(unassigned_accounts,
            (std::set<std::string>{"expenses:Rent:unassigned", "expenses:Groceries:unassigned",
                                   "expenses:Groceries:unassigned (2)", "expenses:unassigned"}));
  std::string beancount = tmp.write("u.beancount", out["beancount"]);
  auto query = run_program("bean-query -f csv '" + beancount +
                           "' 'SELECT month, root(account, 2) AS a, sum(number) AS n GROUP BY month, a'");
  ASSERT_EQ(query.status, 0) << query.err;
  std::map<std::string, long long> sums;
  for (const auto& r : parse_csv(query.out))
    if (r.size() == 3 && r[0] != "month") {
      std::string account = r[1];
      account.erase(account.find_last_not_of(' ') + 1);
      sums[std::to_string(std::stoi(r[0])) + " " + account.substr(account.find_first_not_of(' '))] = std::stoll(r[2]);
    }
  const std::pair<const char*, int> beancount_accounts[] = {
      {"Income:Income", 1}, {"Expenses:Rent", 2}, {"Expenses:Groceries", 5}, {"Assets:Household", 18}};
  for (auto [account, item] : beancount_accounts)
    for (int m : {1, 2})
      EXPECT_EQ(sums[std::to_string(m) + " " + account], stored[m][item]) << account << " month " << m;
}

TEST(JournalPrograms, LedgerBalanceMatchesTheYearsTotals) {
  PW_REQUIRE_PROGRAM("ledger");
  check_both_years("ledger", [](const std::string& file, const DiskFigures& disk, int) {
    expect_year_balance(file, disk);
  });
}

TEST(JournalPrograms, BeanCheckPassesAndTheTotalsAgree) {
  PW_REQUIRE_PROGRAM("bean-check");
  PW_REQUIRE_PROGRAM("bean-query");
  check_both_years("beancount", [](const std::string& file, const DiskFigures& disk, int) {
    expect_beancount(file, disk);
  });
}
