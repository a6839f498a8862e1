/*
 * Exports a test disk as HTML through the command line and searches the resulting page as plain
 * text. A fixture built on the shared test disk stores item names and returns the page; tests that
 * concern the summary first cut that section out, so that a match in a later table can't satisfy
 * them. Names and sheets have to be on the disk before the page is asked for. One test goes the
 * other way and expects the command to be refused.
 */
#include <gtest/gtest.h>

#include "budget/name_tables.hpp"
#include "support/tool_disk.hpp"

using datadisk::SheetKind;
using pwtool_testing::ToolDisk;

namespace {

// Every call of page() runs the export anew, so a name or sheet saved after it shows only in the
// next page.
struct PageDisk : ToolDisk {
  void name(int item, const std::string& name) {
    budget::NameTables names;
    // The stored names are loaded first and one entry replaced, with only that item's flag set for
    // the save.
    budget::load_names(disk, names, 0, 0);
    names.item_names[static_cast<std::size_t>(item)] = name;
    budget::NameWriteFlags flags{};
    flags[static_cast<std::size_t>(item)] = true;
    budget::save_names(disk, names, flags, false, 0);
  }
  std::string page() {
    pwtool_testing::Outcome o = tool({"export", "/B", "--report", "all", "--format", "html"});
    // EXPECT and not ASSERT: a fatal assertion can't stand in a function that returns a value.
    EXPECT_EQ(o.status, 0) << o.err;
    return o.out;
  }
};

// The text after the first `from` up to the next `to`, or "" without a `from`. Without a `to` the
// count comes out huge and substr stops at the end of the text.
std::string between(const std::string& text, const std::string& from, const std::string& to) {
  std::size_t a = text.find(from);
  if (a == std::string::npos) return "";
  a += from.size();
  return text.substr(a, text.find(to, a) - a);
}

}  // namespace

TEST(HtmlPage, NamesAreTextNeverMarkup) {
  PageDisk d;
  d.name(3, "<b>");
  // Byte 0x82 is an e with an acute accent in the DOS code page; the page must hold it in UTF-8.
  d.name(4, "Caf\x82 & \"Bar\"");
  d.name(5, "Bell\x07");  // damage no one could type
  const std::string page = d.page();
  // This searches the whole page, so the page's own markup can't use this tag either.
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_NE(page.find("3 &lt;b&gt;"), std::string::npos);
  EXPECT_NE(page.find("4 Caf\u00e9 &amp; &quot;Bar&quot;"), std::string::npos);
  EXPECT_NE(page.find("5 Bell?"), std::string::npos);
  EXPECT_EQ(page.find('\x07'), std::string::npos);
}

TEST(HtmlPage, SelfContainedWithoutScript) {
  PageDisk d;
  const std::string page = d.page();
  // rfind from position 0 can match only at the very start, so nothing may come before the
  // doctype.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  // Only links that begin with http are barred; links within the page remain possible.
  for (const char* absent : {"<script", "src=", "href=\"http", "url(http", "@import", "<link"})
    EXPECT_EQ(page.find(absent), std::string::npos) << absent;
  EXPECT_NE(page.find("<title>Budget 1990</title>"), std::string::npos);
}

TEST(HtmlPage, SummaryNamesTheCategoriesFurthestAboveBudget) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, float>> budget, actual;  // {sub-account index, amount}
    std::vector<std::string> listed;                    // in order; none: the line saying so
  };
  // Line 1 of categories 2 to 6; 0.4 above shows as 0 and is not above.
  const Case cases[] = {
      {"none above", {{11, 100}}, {{11, 100}, {21, 0.4f}}, {}},
      {"the three furthest, furthest first",
       {{11, 100}, {21, 100}, {31, 100}, {41, 100}},
       {{11, 150}, {21, 400}, {31, 101}, {41, 130}, {51, 0.4f}},
       {"<li>3 Food: <strong>300</strong> above its budget (budget 100, actual 400)</li>",
        "<li>2 Rent: <strong>50</strong>", "<li>5 Fun: <strong>30</strong>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageDisk d;
    const char* names[] = {"Rent", "Food", "Car", "Fun", "Pets"};
    // Categories 2 to 6 take names[0] to names[4].
    for (int k = 2; k <= 6; ++k) d.name(k, names[k - 2]);
    for (SheetKind kind : {SheetKind::Budget, SheetKind::Actual}) {
      budget::MonthSheet s;
      budget::clear_sheet(s, kind, 12);
      for (auto [i, v] : kind == SheetKind::Budget ? c.budget : c.actual)
        s.subaccount_amounts[static_cast<std::size_t>(i)] = v;
      // The amounts were written straight into the sheet, so each category's sum has to be worked
      // out before saving.
      for (int k = 1; k <= 16; ++k) budget::apply_category_sum(s, k);
      d.save(s);
    }
    const std::string summary = between(d.page(), "<section id=\"summary-section\">", "</section>");
    std::size_t at = 0;
    for (const std::string& item : c.listed) {
      // Each search starts at the previous hit, so items that are present but in the wrong order
      // fail.
      at = summary.find(item, at);
      ASSERT_NE(at, std::string::npos) << item << "\n" << summary;
    }
    // Counting all list items catches a surplus one, which the searches above would miss.
    std::size_t items = 0;
    for (std::size_t i = summary.find("<li>"); i != std::string::npos; i = summary.find("<li>", i + 1))
      ++items;
    EXPECT_EQ(items, c.listed.size()) << summary;
    // The line for "none" must appear exactly when no item is expected.
    EXPECT_EQ(summary.find("No expense category is above its budget") != std::string::npos, c.listed.empty());
  }
}

// A single month's report has no HTML form: the command ends with status 2 and names the option it
// wants.
TEST(HtmlPage, OnlyTheWholeYear) {
  PageDisk d;
  pwtool_testing::Outcome o =
      d.tool({"export", "/B", "--report", "monthly", "--months", "3", "--format", "html"});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("--format html goes with --report all"), std::string::npos) << o.err;
}

// The budget runs all year, 12 x 100 = 1200, but actual amounts end in March. The comparison
// therefore takes 3 x 100 = 300 against 3 x 120 = 360, a difference of -60, and the year's 1200
// stands in a column of its own.
TEST(HtmlPage, ActualAmountsThatStopEarlyMeetTheBudgetOfTheirMonths) {
  PageDisk d;
  for (int m = 1; m <= 12; ++m) d.month(SheetKind::Budget, m, {{11, 100}});
  for (int m = 1; m <= 3; ++m) d.month(SheetKind::Actual, m, {{11, 120}});
  const std::string summary = between(d.page(), "<section id=\"summary-section\">", "</section>");
  for (const char* part :
       {"<caption>The year in three lines, actual amounts January to March 1990</caption>",
        "<th scope=\"col\">Budget January to March 1990</th><th scope=\"col\">Actual</th><th "
        "scope=\"col\">Diff</th><th scope=\"col\">Budget of the year</th>",
        "<th scope=\"row\">17 Total Expense</th><td>300</td><td>360</td><td>-60</td><td>1200</td>",
        "Furthest above budget for January to March 1990:", "<li>2 Rent: <strong>60</strong>"})
    EXPECT_NE(summary.find(part), std::string::npos) << part << "\n" << summary;
}

TEST(HtmlPage, EveryItemIsNamedByNumberAndNameOrItsNumberAlone) {
  PageDisk d;
  d.name(2, "Rent");
  d.name(3, "Rent");
  d.name(13, "");
  d.month(SheetKind::Budget, 1, {{11, 100}, {21, 100}, {121, 100}});
  d.month(SheetKind::Actual, 1, {{11, 150}, {21, 150}, {121, 150}});
  const std::string page = d.page();
  for (const char* named :
       {"<caption>2 Rent</caption>", "<caption>3 Rent</caption>", "<caption>Category 13</caption>",
        "<h3>Category 13</h3>", "Bar chart for 3 Rent,", "Bar chart for Category 13,",
        "<th scope=\"row\">Category 13</th>", "<li>2 Rent: ", "<li>3 Rent: ", "<li>Category 13: "})
    EXPECT_NE(page.find(named), std::string::npos) << named;
  // A blank name must not leave an empty caption, label or heading anywhere.
  for (const char* empty : {"<caption></caption>", "aria-label=\"\"", "<th scope=\"row\"></th>", "<h3></h3>"})
    EXPECT_EQ(page.find(empty), std::string::npos) << empty;
}
