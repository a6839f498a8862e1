/*
 * Turns a ReportChoice into a report sheet read from the disk, and a sheet into the flat table
 * that CSV and JSON write. The choice's zeros steer the first step: they select the whole-budget,
 * category, item or sub-account form. The sheet's kind steers the second, naming the columns that
 * differ between reports.
 */
#include "pwtool/export/export_reports.hpp"

#include "budget/number_forms.hpp"
#include "pwtool/disk/utf8_text.hpp"
#include "pwtool/export/tool_texts.hpp"

namespace pwtool {

namespace {

constexpr int ref_figures = 9403;

// Takes the figure as the screen shows it, so an export agrees with the report.
Cell amount(float value) { return Cell::whole(budget::shown_amount(value)); }

// With no share to show the cell stays empty, not 0, which would read as a real 0.0 %.
Cell share(const std::optional<float>& p) {
  std::optional<double> shown = budget::shown_share(p);
  return shown ? Cell::tenths(*shown) : Cell::empty();
}

}  // namespace

budget::ReportSheet monthly_report(datadisk::DataDisk& disk, const ReportChoice& choice) {
  const ToolTexts texts(disk);
  if (choice.item == 0)
    return budget::monthly_sheet(
        budget::build_range_sums(disk, choice.first_month, choice.last_month, ref_figures), texts.sheet_texts());
  // Here item is a category; choice.sub_account plays no part in a monthly report.
  return budget::sub_account_sheet(
      budget::build_sub_account_sums(disk, choice.item, choice.first_month, choice.last_month, ref_figures),
      choice.first_month, choice.last_month, texts.sheet_texts());
}

budget::ReportSheet year_report(datadisk::DataDisk& disk, const ReportChoice& choice) {
  const ToolTexts texts(disk);
  // The choice's months are not read: a series covers the year.
  const int k = choice.item;
  const budget::YearSeries series =
      choice.sub_account == 0 ? budget::build_item_series(disk, k, ref_figures)
                              : budget::build_sub_account_series(disk, k, choice.sub_account, ref_figures);
  return budget::year_sheet(series, k, choice.sub_account, texts.sheet_texts());
}

Table report_table(const budget::ReportSheet& sheet) {
  using budget::ReportKind;
  Table table;
  const char* key = sheet.kind == ReportKind::Monthly      ? "item"
                    : sheet.kind == ReportKind::SubAccount ? "sub_account"
                                                           : "month";
  // The used share keyed as the screens head it: %Mnth or %Cat.
  const char* used = sheet.kind == ReportKind::Year ? "month_share" : "category_share";
  // These names pair by position with the cells pushed below, so the two lists must change
  // together.
  table.columns = {key, "name", "budget", "budget_share", "actual", "actual_share", "difference", used};
  const Utf8Text utf8;
  for (const budget::SheetLine& line : sheet.lines) {
    const budget::ReportRow& r = line.row;
    // Key 0 marks a sheet's total line; the monthly report's totals have keys of their own, 17 and
    // 18, and stay numbers.
    table.rows.push_back({line.key == 0 ? Cell::of_text("total") : Cell::whole(line.key),
                          Cell::of_text(utf8(line.name)), amount(r.budget), share(r.budget_share),
                          amount(r.actual), share(r.actual_share), amount(r.difference),
                          share(r.used_share)});
  }
  return table;
}

}  // namespace pwtool
