#include "pwtool/export/export_reports.hpp"

#include "budget/index.hpp"
#include "budget/name_tables.hpp"
#include "budget/number_forms.hpp"
#include "budget/year_series.hpp"
#include "pwtool/disk/file_survey.hpp"
#include "pwtool/export/month_names.hpp"
#include "pwtool/disk/utf8_text.hpp"

namespace pwtool {

namespace {

using budget::at;

constexpr int ref_names_lines = 9401;
constexpr int ref_names_items = 9402;
constexpr int ref_figures = 9403;

// The item label of the program disk's screen texts: the number and a blank.
std::string label(int number) {
  std::string n = std::to_string(number);
  return std::string(2 - std::min<std::size_t>(2, n.size()), ' ') + n + " ";
}

struct Names {
  budget::NameTables tables;
  Utf8Text utf8;
  std::string year;
  explicit Names(datadisk::DataDisk& disk) {
    budget::load_names(disk, tables, ref_names_lines, ref_names_items);
    year = utf8(stored_year_text(disk));
  }
  std::string item(int i) const { return utf8(tables.item_names[at(i)]); }
  std::string subaccount(int c, int s) const { return utf8(tables.subaccount_name(c, s)); }
};

ReportLine numbered(int number, std::string name, const budget::ReportRow& row) {
  return {Cell::whole(number), name, label(number) + name, row, false};
}

ReportLine total_line(std::string name, std::string label, const budget::ReportRow& row) {
  return {Cell::of_text("total"), std::move(name), std::move(label), row, true};
}

std::string range_title(const ReportChoice& c, const std::string& year) {
  std::string months = month_names[at(c.first_month)];
  if (c.last_month != c.first_month) months += std::string(" to ") + month_names[at(c.last_month)];
  return "**** " + months + "   " + year + " ****";
}

Cell amount(float value) { return Cell::whole(budget::shown_amount(value)); }

Cell share(const std::optional<float>& p) {
  std::optional<double> shown = budget::shown_share(p);
  return shown ? Cell::tenths(*shown) : Cell::empty();
}

}  // namespace

Report monthly_report(datadisk::DataDisk& disk, const ReportChoice& choice) {
  Names names(disk);
  Report report;
  report.titles.push_back(range_title(choice, names.year));
  if (choice.item == 0) {
    report.kind = ReportKind::Monthly;
    auto rows = budget::monthly_rows(
        budget::build_range_sums(disk, choice.first_month, choice.last_month, ref_figures));
    for (int i = 1; i <= 16; ++i) report.lines.push_back(numbered(i, names.item(i), rows[at(i)]));
    // The screen's own words for the two totals; the export names them as stored.
    report.lines.push_back({Cell::whole(17), names.item(17), "Total Expense", rows[17], true});
    report.lines.push_back({Cell::whole(18), names.item(18), "Net Income", rows[18], true});
    return report;
  }
  const int k = choice.item;
  report.kind = ReportKind::SubAccount;
  report.titles.push_back("**** " + names.item(k) + " ****");
  budget::SubAccountSums sums =
      budget::build_sub_account_sums(disk, k, choice.first_month, choice.last_month, ref_figures);
  auto rows = budget::sub_account_rows(sums);
  for (int s = 1; s <= 10; ++s) report.lines.push_back(numbered(s, names.subaccount(k, s), rows[at(s)]));
  std::string total = "Total " + names.item(k);
  report.lines.push_back(total_line(total, total, budget::sub_account_total_row(sums)));
  return report;
}

Report year_report(datadisk::DataDisk& disk, const ReportChoice& choice) {
  Names names(disk);
  Report report;
  report.kind = ReportKind::Year;
  const int k = choice.item;
  budget::YearSeries series;
  if (choice.sub_account == 0) {
    series = budget::build_item_series(disk, k, ref_figures);
    report.titles.push_back("**** " + names.item(k) + " ****");
  } else {
    series = budget::build_sub_account_series(disk, k, choice.sub_account, ref_figures);
    report.titles.push_back("**** " + names.subaccount(k, choice.sub_account) + " ****");
  }
  auto rows = budget::year_rows(series, k);
  for (int m = 1; m <= 12; ++m)
    report.lines.push_back({Cell::whole(m), month_names[at(m)], month_names[at(m)], rows[at(m)], false});
  report.lines.push_back(total_line("Total", "Total", rows[0]));
  return report;
}

Table report_table(const Report& report) {
  Table table;
  const char* key = report.kind == ReportKind::Monthly      ? "item"
                    : report.kind == ReportKind::SubAccount ? "sub_account"
                                                            : "month";
  const char* last = report.kind == ReportKind::Year ? "month_share" : "category_share";
  table.columns = {key, "name", "budget", "budget_share", "actual", "actual_share", "difference", last};
  for (const ReportLine& line : report.lines) {
    const budget::ReportRow& r = line.row;
    table.rows.push_back({line.key, Cell::of_text(line.name), amount(r.budget), share(r.budget_share),
                          amount(r.actual), share(r.actual_share), amount(r.difference),
                          share(r.category_share)});
  }
  return table;
}

}  // namespace pwtool
