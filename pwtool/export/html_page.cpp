/*
 * Builds the whole year of a data disk as one HTML page: a summary, the monthly report, a section
 * with table and chart for each item, and the sub-account tables. html_page first makes the yearly
 * sheet and the total expense series, then hands them to the helpers, each of which returns a
 * finished piece of markup that is appended in page order. The ids written by one helper are the
 * link targets of another, so they have to change together.
 */
#include "pwtool/export/html_page.hpp"

#include <algorithm>
#include <vector>

#include "budget/chart_sheet.hpp"
#include "budget/index.hpp"
#include "budget/number_forms.hpp"
#include "pwtool/disk/utf8_text.hpp"
#include "pwtool/export/export_reports.hpp"
#include "pwtool/export/html_escape.hpp"
#include "pwtool/export/html_sheet.hpp"
#include "pwtool/export/html_style.hpp"
#include "pwtool/export/svg_chart.hpp"
#include "pwtool/export/tool_texts.hpp"

namespace pwtool {

namespace {

using budget::at;

constexpr int ref_chart_series = 9410;
// The summary names at most this many categories over budget.
constexpr int most_over_shown = 3;

std::string bare_amount(float value) {
  const std::string s = budget::format_amount(value);
  // For a text of blanks alone find_first_not_of gives npos; the min turns that into the size, so
  // substr returns an empty string instead of throwing.
  return s.substr(std::min(s.size(), s.find_first_not_of(' ')));
}

// The key must be in the sheet, as the result of the search is dereferenced unchecked. The callers
// pass item keys and sheets of the whole monthly report. The reference lives as long as the sheet.
const budget::SheetLine& line_of(const budget::ReportSheet& sheet, int key) {
  return *std::find_if(sheet.lines.begin(), sheet.lines.end(),
                       [&](const budget::SheetLine& l) { return l.key == key; });
}

// Income, total expense and net income, budget against actual, as the
// report of `to_date` shows them; when that ends before December, the whole
// year's budget beside them.
std::string summary_table(const budget::ReportSheet& to_date, const budget::ReportSheet& year) {
  // The first title names the months covered, so differing titles mean that to_date stops before
  // the year does.
  const bool part = to_date.titles.front() != year.titles.front();
  const std::string months = title_words(to_date.titles.front());
  const std::string caption = part ? "The year in three lines, actual amounts " + months : "The year in three lines";
  std::string s = "<div class=\"scroll\" role=\"region\" tabindex=\"0\" aria-label=\"" + html_escaped(caption) +
                  "\"><table id=\"summary\" class=\"summary\"><caption>" + html_escaped(caption) +
                  "</caption><thead><tr><td></td><th scope=\"col\">" +
                  html_escaped(part ? "Budget " + months : std::string("Budget")) +
                  "</th><th scope=\"col\">Actual</th><th scope=\"col\">Diff</th>" +
                  (part ? "<th scope=\"col\">Budget of the year</th>" : "") + "</tr></thead><tbody>";
  for (int key : {1, budget::total_expense_item, budget::net_income_item}) {
    const budget::SheetLine& line = line_of(to_date, key);
    // The figures used are 0 for the budget, 2 for the actual amount and 4 for the difference; the
    // shares between them are left out.
    const std::array<std::string, 6> f = shown_figures(to_date, line);
    s += "<tr><th scope=\"row\">" + html_escaped(item_words(key, key == 1 ? line.name : line.label)) +
         "</th><td>" + html_escaped(f[0]) + "</td><td>" + html_escaped(f[2]) + "</td><td>" + html_escaped(f[4]) +
         "</td>";
    // Depends on the same flag as the fourth heading, which keeps rows and header equally wide.
    if (part) s += "<td>" + html_escaped(shown_figures(year, line_of(year, key))[0]) + "</td>";
    s += "</tr>";
  }
  return s + "</tbody></table></div>";
}

// The expense categories furthest above their budget in `period` ("for the
// year"): those whose shown difference is below 0, the furthest first.
std::string over_budget(const budget::ReportSheet& year, const std::string& period) {
  // The pointers lead into the caller's sheet, so nothing is copied and the sheet must outlive the
  // list.
  std::vector<const budget::SheetLine*> over;
  // Starts at 2 because item 1 is income, where a negative difference means too little earned.
  for (int c = 2; c <= budget::category_count; ++c) {
    const budget::SheetLine& line = line_of(year, c);
    // Tests the amount as shown, so an overrun that the report displays as 0 is not listed.
    if (budget::shown_amount(line.row.difference) < 0) over.push_back(&line);
  }
  // The most negative difference comes first: -24, -100 and -99 are listed as -100, -99, -24.
  // Equal ones stay in category order.
  std::stable_sort(over.begin(), over.end(), [](const budget::SheetLine* a, const budget::SheetLine* b) {
    return a->row.difference < b->row.difference;
  });
  if (over.empty())
    return "<p class=\"over-list\">No expense category is above its budget " + html_escaped(period) + ".</p>";
  // The size test matters: resize on a shorter list would add null pointers, which the loop below
  // would follow.
  if (over.size() > most_over_shown) over.resize(most_over_shown);
  std::string s = "<p>Furthest above budget " + html_escaped(period) + ":</p><ol class=\"over-list\">";
  // The sign is turned for reading: budget 51 and actual 75 give a difference of -24, written as
  // 24 above its budget.
  for (const budget::SheetLine* l : over)
    s += "<li>" + html_escaped(item_words(l->key, l->name)) + ": <strong>" + bare_amount(-l->row.difference) +
         "</strong> above its budget (budget " + bare_amount(l->row.budget) + ", actual " +
         bare_amount(l->row.actual) + ")</li>";
  return s + "</ol>";
}

// The last month with an actual income or expense; December when there is none.
int last_actual_month(datadisk::DataDisk& disk, const budget::YearSeries& expense) {
  const budget::YearSeries income = budget::build_item_series(disk, 1, ref_chart_series);
  // Searches backwards, so empty months in between do not matter: with actual amounts in March and
  // May the answer is 5.
  for (int m = budget::month_count; m >= 1; --m)
    if (income.actual[at(m)] != 0 || expense.actual[at(m)] != 0) return m;
  return budget::month_count;
}

std::string item_title(const budget::SheetLine& line) { return item_words(line.key, line.name); }

std::string item_section(datadisk::DataDisk& disk, int k, const budget::YearSeries& total_expense,
                         const budget::SheetLine& named) {
  // sub_account stays 0, which makes year_report give the item as a whole.
  ReportChoice choice;
  choice.item = k;
  const budget::ReportSheet sheet = year_report(disk, choice);
  // For item 3 this yields "item-3" for the table, "item-3-chart" for the chart and
  // "item-3-section" for the article that the contents link to.
  const std::string id = "item-" + std::to_string(k);
  const std::string title = item_title(named);
  // The total expense series is handed in because the chart of each item needs it and it is the
  // same for the whole page.
  const ChartData chart{budget::item_chart(budget::build_item_series(disk, k, ref_chart_series), k, total_expense),
                        title, id + "-chart"};
  std::string s = "<article class=\"item\" id=\"" + id + "-section\"><h3>" + html_escaped(title) +
                  "</h3><div class=\"pair\">" + html_table(sheet, id, title + ", month by month") +
                  "<figure>";
  s += chart.sheet.has_data ? svg_chart(chart) : "<p class=\"no-chart\">No data to chart.</p>";
  return s + "</figure></div></article>";
}

std::string contents(const budget::ReportSheet& year) {
  std::string s =
      "<nav aria-label=\"Contents\"><ul><li><a href=\"#summary-section\">Summary</a></li>"
      "<li><a href=\"#monthly-section\">The monthly report</a></li>";
  // Runs over the same lines as html_page's item loop, so each link has its section.
  for (const budget::SheetLine& line : year.lines)
    s += "<li><a href=\"#item-" + std::to_string(line.key) + "-section\">" + html_escaped(item_title(line)) +
         "</a></li>";
  return s + "<li><a href=\"#sub-accounts-section\">Sub-accounts</a></li></ul></nav>";
}

}  // namespace

std::string html_page(datadisk::DataDisk& disk) {
  ReportChoice whole_year;
  whole_year.first_month = 1;
  whole_year.last_month = budget::month_count;
  // With no item chosen this is the report of all items; its lines also supply the item names used
  // further down.
  const budget::ReportSheet year = monthly_report(disk, whole_year);
  const std::string period = title_words(year.titles.front());
  const std::string year_words = title_words(ToolTexts(disk).year);
  const budget::YearSeries total_expense =
      budget::build_item_series(disk, budget::total_expense_item, ref_chart_series);

  std::string s =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      // Nothing may be fetched and nothing run: the page stays as private as the disk.
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src "
      "'unsafe-inline'\">\n"
      "<meta name=\"generator\" content=\"pwtool export\">\n<title>Budget " +
      html_escaped(year_words) + "</title>\n<style>" + html_style + "</style>\n</head>\n<body>\n";
  s += "<header><h1>Budget " + html_escaped(year_words) + "</h1></header>\n" + contents(year) + "\n<main>\n";
  // Actual amounts that stop before December are set against the budget of their months.
  ReportChoice to_date = whole_year;
  to_date.last_month = last_actual_month(disk, total_expense);
  // A last month of December reuses the yearly sheet. The titles are then equal, and the summary
  // drops its extra column and says "for the year".
  const budget::ReportSheet so_far = to_date.last_month == budget::month_count ? year : monthly_report(disk, to_date);
  s += "<section id=\"summary-section\"><h2>Summary</h2>" + summary_table(so_far, year) +
       over_budget(so_far, so_far.titles == year.titles ? "for the year" : "for " + title_words(so_far.titles.front())) +
       "</section>\n";
  // This table covers twelve months even when the summary above stops earlier.
  s += "<section id=\"monthly-section\" class=\"monthly\"><h2>The monthly report</h2>" +
       html_table(year, "monthly", period) + "</section>\n";
  s += "<section id=\"items-section\"><h2>Each item through the year</h2><div class=\"items\">\n";
  // Includes the total lines, so total expense and net income get a section too.
  for (const budget::SheetLine& line : year.lines) s += item_section(disk, line.key, total_expense, line) + "\n";
  s += "</div></section>\n<section id=\"sub-accounts-section\" class=\"sub-accounts\"><h2>Sub-accounts, " +
       html_escaped(period) + "</h2>\n";
  // Stops at the last category, as the totals after it have no sub-accounts.
  for (int c = 1; c <= budget::category_count; ++c) {
    ReportChoice choice = whole_year;
    // A chosen item turns monthly_report into the sub-account report of that category, here for
    // the whole year.
    choice.item = c;
    const budget::ReportSheet sheet = monthly_report(disk, choice);
    s += html_table(sheet, "sub-accounts-" + std::to_string(c), item_title(line_of(year, c))) + "\n";
  }
  return s + "</section>\n</main>\n<footer>Made with pwtool export from the data disk of " +
         html_escaped(period) + ".</footer>\n</body>\n</html>\n";
}

}  // namespace pwtool
