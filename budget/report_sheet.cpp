/*
 * Builds a report as plain data, with titles, heading, rule and lines, and then turns single lines
 * into cells at a chosen column. The three sheet functions fill a ReportSheet from sums and texts,
 * with the figures coming from the row functions. The texts are copied into the sheet, so it can
 * outlive what it was built from. Offsets count from the label's column, which lets a caller place
 * the same sheet elsewhere through place_line.
 */
#include "budget/report_sheet.hpp"

#include "budget/index.hpp"

namespace budget {

namespace {

// The column offsets set further down belong to these strings; a change to the spacing here needs
// the same change there.
constexpr const char* category_heading = "   Category         Budget  %Bgt    Actual  %Act     Diff    %Cat";
constexpr const char* category_rule = "----------------   -------  -----  -------  -----  -------   -----";
constexpr const char* month_heading = "  Month       Budget  %Bgt    Actual  %Act     Diff   %Mnth";
constexpr const char* month_rule = "---------    -------  -----  -------  -----  -------  -----";

// Every sheet's rows end one column before the screen frame's side bar.
constexpr int frame_last_column = 78;
constexpr int report_label_column = 7;
constexpr int year_label_column = 10;

// A percentage is six wide and starts one column left of its five dashes: in the monthly rule the
// first dashes of %Bgt are at offset 28, the cell at 27. The sub-account heading and rule get one
// more character in front, so all six offsets go up by one.
ReportSheet category_sheet(ReportKind kind) {
  ReportSheet sheet;
  sheet.kind = kind;
  if (kind == ReportKind::Monthly) {
    sheet.heading = category_heading;
    sheet.rule = category_rule;
    sheet.columns = {19, 27, 35, 43, 51, 60};
  } else {
    // The sub-account report's labels are a column wider.
    sheet.heading = std::string(" ") + category_heading;
    sheet.rule = std::string("-") + category_rule;
    sheet.columns = {20, 28, 36, 44, 52, 61};
  }
  sheet.label_column = report_label_column;
  // A distance, not a screen column: 78 - 7 = 71. A row whose label stands at column 7 may thus
  // run to column 78, and one placed elsewhere keeps the same width.
  sheet.reach = frame_last_column - report_label_column;
  return sheet;
}

std::string framed(const std::string& name) { return "**** " + name + " ****"; }

}  // namespace

// The second month is named only when it differs from the first.
std::string period_title(const SheetTexts& texts, int first_month, int last_month) {
  std::string months = texts.month_names[at(first_month)];
  if (last_month != first_month) months += " to " + texts.month_names[at(last_month)];
  return framed(months + "   " + texts.year);
}

// The months of the title come from the sums themselves, so title and figures cannot disagree. The
// categories go in first and the two totals last, which rule_before relies on.
ReportSheet monthly_sheet(const RangeSums& sums, const SheetTexts& texts) {
  ReportSheet sheet = category_sheet(ReportKind::Monthly);
  sheet.titles = {period_title(texts, sums.first_month, sums.last_month)};
  const Numbered<ReportRow, item_count> rows = monthly_rows(sums);
  for (int i = 1; i <= category_count; ++i) {
    const std::string& name = texts.names.item_names[at(i)];
    sheet.lines.push_back({i, name, texts.item_labels[at(i)] + name, rows[at(i)], false});
  }
  // The report's own words for the two totals; the name column keeps them as stored.
  constexpr std::size_t expense = at(total_expense_item), net = at(net_income_item);
  sheet.lines.push_back(
      {total_expense_item, texts.names.item_names[expense], "Total Expense", rows[expense], true});
  sheet.lines.push_back({net_income_item, texts.names.item_names[net], "Net Income", rows[net], true});
  return sheet;
}

// The sums do not carry their months, so the caller must pass the same range they were built with;
// it is used for the title alone.
ReportSheet sub_account_sheet(const SubAccountSums& sums, int first_month, int last_month,
                              const SheetTexts& texts) {
  ReportSheet sheet = category_sheet(ReportKind::SubAccount);
  const std::string& category = texts.names.item_names[at(sums.category)];
  sheet.titles = {period_title(texts, first_month, last_month), framed(category)};
  const Numbered<ReportRow, subaccounts_per_category> rows = sub_account_rows(sums);
  for (int s = 1; s <= subaccounts_per_category; ++s) {
    const std::string& name = texts.names.subaccount_name(sums.category, s);
    sheet.lines.push_back({s, name, texts.item_labels[at(s)] + name, rows[at(s)], false});
  }
  const std::string total = "Total " + category;
  sheet.lines.push_back({0, total, total, sub_account_total_row(sums), true});
  return sheet;
}

// Sub-account 0 stands for the item itself. The rows are worked out with the item's number in both
// cases, so a line follows its category.
ReportSheet year_sheet(const YearSeries& series, int item, int sub_account, const SheetTexts& texts) {
  ReportSheet sheet;
  sheet.kind = ReportKind::Year;
  const std::string& name =
      sub_account == 0 ? texts.names.item_names[at(item)] : texts.names.subaccount_name(item, sub_account);
  sheet.titles = {framed(cut_at_blank_run(name))};
  sheet.heading = month_heading;
  sheet.rule = month_rule;
  sheet.columns = {13, 21, 29, 37, 44, 53};
  sheet.label_column = year_label_column;
  sheet.reach = frame_last_column - year_label_column;
  sheet.total_keeps_used_share = true;
  // Slot 0 is in use here, unlike in most of the numbered arrays: it holds the Total row, the
  // months are 1 to 12.
  const Numbered<ReportRow, month_count> rows = year_rows(series, item);
  for (int m = 1; m <= month_count; ++m) {
    const std::string& month = texts.month_names[at(m)];
    sheet.lines.push_back({m, month, month, rows[at(m)], false});
  }
  sheet.lines.push_back({0, "Total", "Total", rows[0], true});
  return sheet;
}

// lead_from must not be greater than label_column, since their difference is the number of blanks;
// label 7 and lead 2 give five. The cells are made from left to right. A total gets no cell at all
// for its shares, whereas an ordinary row gets one even for an empty share, which is then shown as
// the mark.
std::vector<RowCell> sheet_cells(const ReportSheet& sheet, const SheetLine& line, int label_column,
                                 int lead_from) {
  const SheetColumns& k = sheet.columns;
  const ReportRow& r = line.row;
  auto at_column = [&](int offset) { return label_column + offset; };
  std::vector<RowCell> cells = {
      text_cell(lead_from, std::string(static_cast<std::size_t>(label_column - lead_from), ' ') + line.label)};
  cells.push_back(amount_cell(at_column(k.budget), r.budget));
  if (!line.total) cells.push_back(share_cell(at_column(k.budget_share), r.budget_share));
  cells.push_back(amount_cell(at_column(k.actual), r.actual));
  if (!line.total) cells.push_back(share_cell(at_column(k.actual_share), r.actual_share));
  cells.push_back(amount_cell(at_column(k.difference), r.difference));
  if (!line.total || sheet.total_keeps_used_share)
    cells.push_back(share_cell(at_column(k.used_share), r.used_share));
  return cells;
}

// The right limit moves with the label: reach 71 from label column 1 allows the row to run to
// column 72.
std::vector<PlacedCell> place_line(const ReportSheet& sheet, const SheetLine& line, int label_column,
                                   int lead_from) {
  return lay_out_row(sheet_cells(sheet, line, label_column, lead_from), label_column + sheet.reach);
}

// The index must be that of an existing line. Testing for 0 first keeps index - 1 from wrapping
// around. In the monthly sheet the answer is true for index 16, Total Expense, and false for Net
// Income after it.
bool rule_before(const ReportSheet& sheet, std::size_t index) {
  return sheet.lines[index].total && (index == 0 || !sheet.lines[index - 1].total);
}

}  // namespace budget
