// The journal export's own lines and its refusals; what the programs make of
// them is journal_programs_test's.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "budget/name_tables.hpp"
#include "support/other_programs.hpp"
#include "support/temp_folder.hpp"
#include "support/tool_disk.hpp"

using datadisk::SheetKind;
using pwtool_testing::ToolDisk;

namespace {

// Rent's line 1: 800 from January, the same in February, nothing from
// April, 900 in December; Income's line 1 500 in January only.
struct BudgetDisk : ToolDisk {
  // The budget has gaps from April to November, and only February has actual amounts, so both
  // changes and missing months can be tested.
  BudgetDisk() : ToolDisk("2024") {
    month(SheetKind::Budget, 1, {{1, 500}, {11, 800}});
    month(SheetKind::Budget, 2, {{11, 800}});
    month(SheetKind::Budget, 3, {{11, 800}});
    month(SheetKind::Budget, 12, {{11, 900}});
    month(SheetKind::Actual, 2, {{1, 500}, {11, 800}});
  }
};

// Matches a whole line only: the newline put in front lets the first line match too, and the last
// one needs its own newline.
bool has_line(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

}  // namespace

// An entry appears only where a budget differs from the month before. Income's 500 is written as
// -500 in January and ends with a 0 in February. Rent has 800 in January, nothing for the
// unchanged February and March, 0 in April and 900 in December: five entries in all.
TEST(JournalExport, BeancountBudgetEntriesWhereTheBudgetChanges) {
  BudgetDisk d;
  auto o = d.tool({"export", "/B", "--report", "all", "--format", "beancount", "--commodity", "EUR"});
  ASSERT_EQ(o.status, 0) << o.err;
  const char* const entries[] = {
      "2024-01-01 custom \"budget\" Income:Income:Income-1 \"monthly\" -500 EUR",
      "2024-02-01 custom \"budget\" Income:Income:Income-1 \"monthly\" 0 EUR",
      "2024-01-01 custom \"budget\" Expenses:Rent:Rent-1 \"monthly\" 800 EUR",
      "2024-04-01 custom \"budget\" Expenses:Rent:Rent-1 \"monthly\" 0 EUR",
      "2024-12-01 custom \"budget\" Expenses:Rent:Rent-1 \"monthly\" 900 EUR",
  };
  // The count catches entries beyond the expected ones, such as a repeated 800 in February.
  std::size_t count = 0;
  for (std::size_t at = o.out.find(" custom "); at != std::string::npos; at = o.out.find(" custom ", at + 1))
    ++count;
  EXPECT_EQ(count, std::size(entries)) << o.out;
  for (const char* e : entries) EXPECT_TRUE(has_line(o.out, e)) << e << "\n" << o.out;
  EXPECT_TRUE(has_line(o.out, "2024-01-01 open Expenses:Rent:Rent-1"));
  EXPECT_TRUE(has_line(o.out, "2024-02-29 * \"February actual\"")) << "a leap year's February";
}

// A budget period ends on the first day of the next month, so December's runs into 2025. Actual
// amounts are dated on the month's last day.
TEST(JournalExport, LedgerMonthsAndTheirDates) {
  BudgetDisk d;
  auto o = d.tool({"export", "/B", "--report", "all", "--format", "ledger"});
  ASSERT_EQ(o.status, 0) << o.err;
  for (const char* line :
       {"~ monthly from 2024-01-01 to 2024-02-01  January budget",
        "~ monthly from 2024-12-01 to 2025-01-01  December budget", "2024-02-29 February actual"})
    EXPECT_TRUE(has_line(o.out, line)) << line << "\n" << o.out;
  EXPECT_EQ(o.out.find("April budget"), std::string::npos) << "no month without a budget";
  EXPECT_EQ(o.out.find("January actual"), std::string::npos) << "no month without actual amounts";
  EXPECT_EQ(o.out.find(" EUR"), std::string::npos) << "no commodity unless asked";
}

// A stored year that is no full number, such as "19XX" or a two-digit "26", is refused with a hint
// at --year, and nothing is written. With --year the same disk exports, dated in the year given.
TEST(JournalExport, TheYearOfTheDates) {
  ToolDisk sample("19XX");
  auto refused = sample.tool({"export", "/B", "--report", "all", "--format", "ledger"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("--year YYYY"), std::string::npos) << refused.err;
  EXPECT_EQ(refused.out, "");
  sample.month(SheetKind::Actual, 3, {{11, 5}});
  auto given = sample.tool({"export", "/B", "--report", "all", "--format", "beancount", "--year", "2031"});
  ASSERT_EQ(given.status, 0) << given.err;
  EXPECT_TRUE(has_line(given.out, "2031-03-31 * \"March actual\"")) << given.out;
  ToolDisk blanks("  26");
  EXPECT_NE(blanks.tool({"export", "/B", "--report", "all", "--format", "ledger"}).err.find("--year YYYY"),
            std::string::npos);
}

// 1e20 is beyond a 64-bit integer, which ends near 9.2e18. Both formats must refuse it, say which
// sub-account and month hold it, and write no part of a journal.
TEST(JournalExport, AnAmountNoSumCanHoldIsRefused) {
  ToolDisk d;
  d.line(SheetKind::Actual, 3, 5, 3, 1e20f);  // damage: no entry makes it
  for (const char* format : {"ledger", "beancount"}) {
    auto o = d.tool({"export", "/B", "--report", "all", "--format", format});
    EXPECT_EQ(o.status, 2) << format;
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find("sub-account 3 of category 5 in March"), std::string::npos) << o.err;
  }
}

// Each set of options must fail with status 2, a message and no output. The ledger symbols fail
// for a blank and a digit and for a byte that is not UTF-8; the beancount ones for small letters,
// for being shorter than two characters and for a sign that is no capital. The last three give an
// option to a format that doesn't take it.
TEST(JournalExport, RefusedOptions) {
  ToolDisk d;
  const std::vector<std::vector<std::string>> refused = {
      {"--format", "ledger", "--year", "26"},
      {"--format", "ledger", "--year", "9999"},
      {"--format", "ledger", "--commodity", "E 1"},
      {"--format", "ledger", "--commodity", "\xff"},
      {"--format", "beancount", "--commodity", "eur"},
      {"--format", "beancount", "--commodity", "X"},
      {"--format", "beancount", "--commodity", "\u20ac"},
      {"--format", "csv", "--commodity", "EUR"},
      {"--format", "json", "--year", "2026"},
      {"--format", "json", "--bom"},
  };
  // Every set is added to an otherwise valid whole-year export, so the refusal can come only from
  // the options.
  for (const auto& options : refused) {
    std::vector<std::string> args = {"export", "/B", "--report", "all"};
    args.insert(args.end(), options.begin(), options.end());
    auto o = d.tool(args);
    EXPECT_EQ(o.status, 2) << options[1] << " " << options.back();
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err, "");
  }
  // A journal needs the whole year, so a single month's report is refused as well.
  auto monthly = d.tool({"export", "/B", "--report", "monthly", "--months", "3", "--format", "ledger"});
  EXPECT_EQ(monthly.status, 2);
  EXPECT_NE(monthly.err.find("--report all"), std::string::npos) << monthly.err;
}

// The columns used here are the kind of sheet, the month, the category, a field that is empty on
// the category's own row, and the remarks at index 8. Row 0 is the heading.
TEST(JournalExport, CsvForSpreadsheets) {
  ToolDisk d;
  budget::MonthSheet actual = d.month(SheetKind::Actual, 3, {{11, 75}});
  // Five remarks with gaps: the blank one in the middle must survive as an empty line, while the
  // two at the end are dropped.
  actual.remarks[2] = {"one", "", "three", "", ""};
  d.save(actual);
  auto plain = d.tool({"export", "/B", "--report", "all", "--format", "csv"});
  auto marked = d.tool({"export", "/B", "--report", "all", "--format", "csv", "--bom"});
  ASSERT_EQ(marked.status, 0) << marked.err;
  // The byte order mark is the only difference --bom may make.
  EXPECT_EQ(marked.out, "\xEF\xBB\xBF" + plain.out);
  auto rows = pwtool_testing::parse_csv(plain.out);
  ASSERT_GT(rows.size(), 1u);
  EXPECT_EQ(rows[1][8], "") << "no remarks: an empty field";
  bool seen = false;
  for (const auto& r : rows)
    if (r[0] == "actual" && r[1] == "3" && r[2] == "2" && r[4].empty()) {
      EXPECT_EQ(r[8], "one\n\nthree") << "a blank line between remarks stays";
      seen = true;
    }
  // Without this the test would pass if no row had matched and the remark check had never run.
  EXPECT_TRUE(seen);
}

// Sends the CSV through a real spreadsheet program and compares what it read with the JSON export.
// Had a name been taken as a formula, its result would come back instead: 2 for "=1+1".
TEST(JournalExport, ASpreadsheetReadsFormulaLikeNamesAsTheirText) {
  PW_REQUIRE_PROGRAM("ssconvert");
  ToolDisk d;
  budget::NameTables names;
  budget::load_names(d.disk, names, 0, 0);
  // One name for each leading character that can start a formula: equals, plus, minus and at.
  const char* const formulas[] = {"=1+1", "=A1", "+3", "-2", "@SUM(1)"};
  budget::NameWriteFlags flags{};
  for (int c = 2; c <= 6; ++c) {
    names.item_names[static_cast<std::size_t>(c)] = formulas[c - 2];
    flags[static_cast<std::size_t>(c)] = true;
  }
  budget::save_names(d.disk, names, flags, false, 0);
  // The amount -20 is a true negative number and must come back as one, beside the name "-2" that
  // must stay text.
  budget::MonthSheet actual = d.month(SheetKind::Actual, 3, {{11, 75}, {21, -20}});
  actual.comments[2] = "=HYPERLINK(1)";
  d.save(actual);
  testing_support::TempFolder tmp;
  auto csv = d.tool({"export", "/B", "--report", "all", "--format", "csv"});
  auto json = d.tool({"export", "/B", "--report", "all", "--format", "json"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  // CSV is both input and output, so the file read back holds the cells as the spreadsheet
  // understood them.
  auto read = pwtool_testing::run_program("ssconvert '" + tmp.write("all.csv", csv.out) + "' '" +
                                          (tmp / "read.csv").string() + "'");
  ASSERT_EQ(read.status, 0) << read.err;
  auto rows = pwtool_testing::parse_csv(tmp.read("read.csv"));
  const auto objects = nlohmann::ordered_json::parse(json.out);
  // The CSV has one row more than the JSON has objects, its heading.
  ASSERT_EQ(rows.size(), objects.size() + 1);
  // Every cell as the spreadsheet shows it is JSON's text or number as it is.
  for (std::size_t r = 0; r < objects.size(); ++r) {
    std::size_t column = 0;
    // The ordered JSON type keeps keys in the order written, so the nth key belongs to the nth
    // column.
    for (const auto& [key, value] : objects[r].items()) {
      // A null matches an empty cell, a string is compared without its quotes, and a number by its
      // JSON digits.
      std::string want = value.is_null() ? "" : value.is_string() ? value.get<std::string>() : value.dump();
      // A row that is too short stops the test here, before the next line would index past its
      // end.
      ASSERT_LT(column, rows[r + 1].size());
      EXPECT_EQ(rows[r + 1][column], want) << "row " << r + 1 << " " << key;
      ++column;
    }
  }
  // Whatever protects the names in the CSV must not show up in the JSON.
  EXPECT_NE(json.out.find("\"=1+1\""), std::string::npos) << "JSON keeps the text";
}
