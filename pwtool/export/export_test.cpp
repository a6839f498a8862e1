/*
 * Runs the export command on a small fixed disk and judges it by its status and output. CSV and
 * JSON are compared with each other cell for cell and with the expected figures in export_cases;
 * the text form is then compared with the CSV. The expected values rest on the amounts and names
 * that ExportDisk stores, so a change to the fixture means working the figures out again.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "budget/name_tables.hpp"
#include "support/tool_disk.hpp"

using datadisk::SheetKind;
using nlohmann::json;
using pwtool_testing::parse_csv;
using pwtool_testing::ToolDisk;

namespace {

// One fixture for every export: March and April figures with a renamed
// category whose name needs CSV quoting and a byte above ASCII.
struct ExportDisk : ToolDisk {
  ExportDisk() {
    // The first number of a pair counts sub-accounts through the categories, ten to each: 1 is
    // item 1's first, 11 item 2's first, 21 item 3's and 31 item 4's. March so has a budget of
    // 1000 income and 50 + 150 = 200 expense.
    month(SheetKind::Budget, 3, {{1, 1000}, {11, 50}, {21, 150}});
    // Actual March is 1200 income and 75 + 100 = 175 expense. The sheet is kept so that comments
    // and remarks can be added and saved with the same amounts.
    budget::MonthSheet actual = month(SheetKind::Actual, 3, {{1, 1200}, {11, 75}, {31, 100}});
    actual.comments[2] = "a, b";
    actual.remarks[2] = {"line1", "say \"hi\"", "", "", ""};
    save(actual);
    // April has a budget but no actual amounts, which gives the differences and shares a one-sided
    // month.
    month(SheetKind::Budget, 4, {{1, 1}, {11, 1}});
    month(SheetKind::Budget, 5, {{41, 1}});
    // 100 spent against a budget of 1 is a used share of 10000 %, too wide for the screen's
    // column.
    month(SheetKind::Actual, 5, {{41, 100}});
    budget::NameTables names;
    // The names are read before two of them are changed, so the others, such as "Rent  1", keep
    // their values.
    budget::load_names(disk, names, 0, 0);
    // Byte 0x82 must come out as a UTF-8 e with an acute accent; the comma and quotes force CSV
    // quoting.
    names.item_names[2] = "Caf\x82, \"Rent\"";
    // Entry 13 is item 2's third sub-account, by the same count of ten to a category.
    names.subaccount_names[13] = "Bell\x07\x1b[2J";  // damage no one could type
    budget::NameWriteFlags flags{};
    flags[2] = flags[18] = true;
    budget::save_names(disk, names, flags, false, 0);
  }
};

// A JSON value as the CSV field it must equal: null is empty.
std::string as_field(const json& v) {
  if (v.is_null()) return "";
  if (v.is_string()) return v.get<std::string>();
  // Whole amounts must be tested for first, or 1000 would be formed as "1000.0" and differ from
  // the CSV field.
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  std::ostringstream s;
  // One decimal, as Cell::tenths asks for, so 120.0 does not shrink to "120".
  s.precision(1);
  s << std::fixed << v.get<double>();
  return s.str();
}

// The text export's cells after the row's name: numbers as the screen forms
// them, and the mark for an empty share; total rows have only their amounts
// (and the year's its %Mnth).
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  // Splitting at blanks also breaks up names of several words; the caller cuts those away from the
  // front.
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

struct ExportCase {
  std::vector<std::string> args;
  std::vector<std::string> columns;
  // Data rows, without the CSV's header line.
  std::size_t rows;
  // {row index, column, expected CSV field}
  std::vector<std::tuple<std::size_t, std::string, std::string>> cells;
};

const std::vector<std::string> monthly_columns = {"item",   "name",         "budget",     "budget_share",
                                                  "actual", "actual_share", "difference", "category_share"};
const std::vector<std::string> sub_account_columns = {"sub_account",  "name",          "budget",
                                                      "budget_share", "actual",        "actual_share",
                                                      "difference",   "category_share"};
const std::vector<std::string> year_columns = {"month",  "name",         "budget",     "budget_share",
                                               "actual", "actual_share", "difference", "month_share"};
const std::vector<std::string> all_columns = {
    "kind", "month", "item", "item_name", "sub_account", "sub_account_name", "amount", "comment", "remarks"};

// March worked through: income differs by actual less budget, 1200 - 1000 = 200, but an expense by
// budget less actual, 50 - 75 = -25. Item 2 has 50 / 200 = 25.0 % of the budget, 75 / 175 = 42.9 %
// of the actual expense and has used 75 / 50 = 150.0 %. Item 4 has no budget, so its used share is
// empty. Net income is 1000 - 200 = 800 budgeted and 1200 - 175 = 1025 actual, a difference of
// 225.
const ExportCase export_cases[] = {
    {{"--report", "monthly", "--months", "3"},
     monthly_columns,
     18,
     {{0, "budget", "1000"},
      {0, "budget_share", ""},
      {0, "actual_share", ""},
      {0, "difference", "200"},
      {0, "category_share", "120.0"},
      {1, "name", "Caf\u00e9, \"Rent\""},
      {1, "budget_share", "25.0"},
      {1, "actual_share", "42.9"},
      {1, "difference", "-25"},
      {1, "category_share", "150.0"},
      {3, "category_share", ""},
      {3, "actual_share", "57.1"},
      {16, "item", "17"},
      {16, "budget", "200"},
      {16, "budget_share", ""},
      {16, "difference", "25"},
      {17, "budget", "800"},
      {17, "difference", "225"},
      {17, "category_share", ""}}},
    {{"--report", "monthly", "--months", "5"},
     monthly_columns,
     18,
     {{4, "budget_share", "100.0"}, {4, "category_share", ""}}},  // 10000 % does not fit: the mark
    {{"--report", "monthly", "--months", "3-4", "--item", "2"},
     sub_account_columns,
     11,
     {{0, "budget", "51"},
      {0, "budget_share", "100.0"},
      {0, "difference", "-24"},
      {1, "name", "Rent  2"},
      {1, "budget_share", "0.0"},
      {1, "category_share", ""},
      {10, "sub_account", "total"},
      {10, "budget", "51"},
      {10, "budget_share", ""},
      {10, "difference", "-24"}}},
    {{"--report", "year", "--item", "2"},
     year_columns,
     13,
     {{2, "budget_share", "98.0"},
      {2, "actual_share", "100.0"},
      {2, "month_share", "150.0"},
      {3, "difference", "1"},
      {0, "month_share", ""},
      {0, "budget_share", "0.0"},
      {12, "month", "total"},
      {12, "difference", "-24"},
      {12, "month_share", "147.1"},
      {12, "actual_share", ""}}},
    {{"--report", "year", "--item", "1", "--sub-account", "1"},
     year_columns,
     13,
     {{2, "difference", "200"}, {3, "difference", "-1"}, {12, "difference", "199"}}},
    {{"--report", "all"},
     all_columns,
     2 * 12 * 178,  // each month: 18 items and 160 sub-accounts
     {{0, "kind", "budget"},
      {0, "sub_account", ""},
      {1, "sub_account", "1"},
      {1, "sub_account_name", "Income  1"},
      {176, "item", "17"},
      {176, "comment", ""},
      {177, "item", "18"}}},
};

}  // namespace

// For item 2 over March and April the budget is 50 + 1 = 51 and the actual 75, hence -24 and, in
// the yearly total, 75 / 51 = 147.1 %. March alone holds 50 / 51 = 98.0 % of that budget.
TEST(Export, EachReportInCsvAndJsonAgreesCellForCell) {
  ExportDisk d;
  for (const ExportCase& c : export_cases) {
    std::vector<std::string> args = {"export", "/B"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::vector<std::string> csv_args = args, json_args = args;
    csv_args.insert(csv_args.end(), {"--format", "csv"});
    json_args.insert(json_args.end(), {"--format", "json"});
    auto csv = d.tool(csv_args);
    auto js = d.tool(json_args);
    ASSERT_EQ(csv.status, 0) << csv.err;
    ASSERT_EQ(js.status, 0) << js.err;
    auto rows = parse_csv(csv.out);
    // The extra row is the header; data row r is therefore rows[r + 1] from here on.
    ASSERT_EQ(rows.size(), c.rows + 1) << c.args[1];
    EXPECT_EQ(rows[0], c.columns);
    json parsed = json::parse(js.out);
    ASSERT_TRUE(parsed.is_array());
    ASSERT_EQ(parsed.size(), c.rows);
    for (std::size_t r = 0; r < c.rows; ++r) {
      // Compared before the lookups because operator[] on a JSON object that is not const adds a
      // missing key as null.
      ASSERT_EQ(parsed[r].size(), c.columns.size());
      for (std::size_t k = 0; k < c.columns.size(); ++k) {
        const json& v = parsed[r][c.columns[k]];
        // as_field gives "1000" for the text and the number alike, so a quoted amount has to be
        // caught here.
        EXPECT_FALSE(v.is_string() && c.columns[k] == "budget") << "numbers as numbers";
        EXPECT_EQ(as_field(v), rows[r + 1][k]) << c.args[1] << " row " << r << " " << c.columns[k];
      }
    }
    for (const auto& [r, column, want] : c.cells) {
      // Expected cells name their column, so the position is looked up in the case's own list.
      std::size_t k = std::find(c.columns.begin(), c.columns.end(), column) - c.columns.begin();
      EXPECT_EQ(rows[r + 1][k], want) << c.args[1] << " " << c.args.back() << " row " << r << " " << column;
    }
  }
}

TEST(Export, AllAmountsCarryKindsNamesCommentsAndRemarks) {
  ExportDisk d;
  auto js = d.tool({"export", "/B", "--report", "all", "--format", "json"});
  ASSERT_EQ(js.status, 0) << js.err;
  json rows = json::parse(js.out);
  // sub is a json value so that nullptr can ask for the row of the category itself, whose
  // sub_account is null. With no match the result is null and the comparisons after it fail.
  auto find = [&](const char* kind, int month, int item, json sub) {
    for (const json& r : rows)
      if (r["kind"] == kind && r["month"] == month && r["item"] == item && r["sub_account"] == sub) return r;
    return json();
  };
  json category = find("actual", 3, 2, nullptr);
  EXPECT_EQ(category["amount"], 75);
  EXPECT_EQ(category["item_name"], "Caf\u00e9, \"Rent\"");
  EXPECT_EQ(category["comment"], "a, b");
  // Five remark lines are stored; the three empty ones at the end leave no trailing line breaks.
  EXPECT_EQ(category["remarks"], "line1\nsay \"hi\"");
  // The two control bytes each become a question mark, while the printable "[2J" after them stays.
  EXPECT_EQ(find("budget", 1, 2, 3)["sub_account_name"], "Bell??[2J")
      << "no control character reaches the output";
  json line = find("actual", 3, 2, 1);
  // The same 75 as its category, since sub-account 1 holds item 2's whole March amount; comment
  // and remarks belong to the category row.
  EXPECT_EQ(line["amount"], 75);
  EXPECT_EQ(line["sub_account_name"], "Rent  1");
  EXPECT_TRUE(line["comment"].is_null());
  json total = find("budget", 3, 18, nullptr);
  EXPECT_EQ(total["amount"], 800);
  EXPECT_TRUE(total["remarks"].is_null());
  // The same row in CSV, its remarks in one quoted field.
  auto csv = parse_csv(d.tool({"export", "/B", "--report", "all", "--format", "csv"}).out);
  // Without this flag the loop would pass even if no row matched.
  bool seen = false;
  for (const auto& r : csv)
    if (r[0] == "actual" && r[1] == "3" && r[2] == "2" && r[4].empty()) {
      EXPECT_EQ(r[7], "a, b");
      EXPECT_EQ(r[8], "line1\nsay \"hi\"");
      seen = true;
    }
  EXPECT_TRUE(seen);
  // As text: a heading for each kind and month, the screen's amount form, the
  // comment beside its category and the remark lines below it.
  std::string text = d.tool({"export", "/B", "--report", "all"}).out;
  // The leading line break makes the heading match at the start of a line only.
  std::size_t march = text.find("\nActual, March\n");
  ASSERT_NE(march, std::string::npos);
  // 15 is the length of the heading with its two line breaks, so this reads the first row below
  // it.
  EXPECT_EQ(text.substr(march + 15, 10), " 1 Income ");
  EXPECT_NE(text.find("\n 2 Caf\u00e9, \"Rent\"        75  a, b\n      line1\n      say \"hi\"\n    "
                      " 1 Rent  1             75\n",
                      march),
            std::string::npos)
      << text.substr(march, 400);
}

// Rebuilds from each CSV row the words its text row should end with and compares them in order.
TEST(Export, TextRowsShowTheCsvFiguresInTheScreensForms) {
  ExportDisk d;
  const std::vector<std::vector<std::string>> reports = {
      {"--report", "monthly", "--months", "3"},
      {"--report", "monthly", "--months", "3-4", "--item", "2"},
      {"--report", "year", "--item", "2"}};
  for (const auto& report : reports) {
    std::vector<std::string> args = {"export", "/B"};
    args.insert(args.end(), report.begin(), report.end());
    auto text = d.tool(args);
    ASSERT_EQ(text.status, 0) << text.err;
    args.insert(args.end(), {"--format", "csv"});
    auto csv = parse_csv(d.tool(args).out);
    std::vector<std::string> lines;
    std::istringstream in(text.out);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // Titles, a blank line, heading and rule; then the rows with one more rule before the totals.
    std::size_t first = std::find(lines.begin(), lines.end(), "") - lines.begin() + 3;
    std::size_t row = first;
    // r starts at 1 to pass the CSV header; row runs apart from it because the text has a rule
    // that the CSV lacks.
    for (std::size_t r = 1; r < csv.size(); ++r, ++row) {
      if (lines[row].rfind("----", 0) == 0) ++row;
      // "total" closes the sub-account and yearly reports, 17 and 18 the monthly one. No month or
      // sub-account number reaches 17, so the test suits the three reports.
      bool total = csv[r][0] == "total" || csv[r][0] == "17" || csv[r][0] == "18";
      std::vector<std::string> want;
      // An empty CSV share is drawn as five asterisks in the text.
      auto share = [&](std::size_t k) { return csv[r][k].empty() ? std::string("*****") : csv[r][k]; };
      want = {csv[r][2]};
      if (!total) want.push_back(share(3));
      want.push_back(csv[r][4]);
      if (!total) want.push_back(share(5));
      want.push_back(csv[r][6]);
      if (!total || report[1] == "year") want.push_back(share(7));
      std::vector<std::string> got = words(lines[row]);
      // Guards the subtraction below, which would otherwise step in front of the first word.
      ASSERT_GE(got.size(), want.size()) << lines[row];
      // Keeps the last words only, which drops the row's number and a name of any number of words.
      got.erase(got.begin(), got.end() - static_cast<long>(want.size()));
      EXPECT_EQ(got, want) << lines[row];
    }
  }
}

// A range of months is titled with both ends, a single month with its one name.
TEST(Export, TextTitlesAndNames) {
  ExportDisk d;
  auto monthly = d.tool({"export", "/B", "--report", "monthly", "--months", "3-5"});
  EXPECT_EQ(monthly.out.substr(0, monthly.out.find('\n')), "**** March to May   1990 ****");
  EXPECT_NE(monthly.out.find("\n 2 Caf\u00e9, \"Rent\"     "), std::string::npos) << monthly.out;
  EXPECT_NE(monthly.out.find("\nTotal Expense "), std::string::npos);
  auto single = d.tool({"export", "/B", "--report", "monthly", "--months", "3"});
  EXPECT_EQ(single.out.substr(0, single.out.find('\n')), "**** March   1990 ****");
}
