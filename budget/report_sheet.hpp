#pragma once
#include <array>
#include <string>
#include <vector>

#include "budget/name_tables.hpp"
#include "budget/report_figures.hpp"
#include "budget/row_layout.hpp"
#include "budget/year_series.hpp"

namespace budget {

// A report's layout, built once: the screens place it, every export renders
// it. Texts are code page 437 as stored.
enum class ReportKind { Monthly, SubAccount, Year };

// Where a row's figures start, counted from the label's column.
struct SheetColumns {
  int budget, budget_share, actual, actual_share, difference, used_share;
};

struct SheetLine {
  int key = 0;           // the item, sub-account or month number; 0 for a total
  std::string name;      // the name as stored, the exports' name column
  std::string label;     // what the row shows before its figures
  ReportRow row;
  bool total = false;    // below the rule: the amounts only
};

struct ReportSheet {
  ReportKind kind = ReportKind::Monthly;
  std::vector<std::string> titles;  // each from its first "*"
  std::string heading;
  std::string rule;
  SheetColumns columns{};
  int label_column = 1;                 // where the screen writes the labels, the heading and the rule
  int reach = 0;                        // the last column a row may take, from the label's
  bool total_keeps_used_share = false;  // the yearly table's Total line keeps %Mnth
  std::vector<SheetLine> lines;
};

// What the sheets name things by: the disk's names and year, and the program
// disk's item labels ("1 ") and month names; indices from 1.
struct SheetTexts {
  const NameTables& names;
  const Numbered<std::string, item_count>& item_labels;
  const Numbered<std::string, month_count>& month_names;
  std::string year;
};

// "**** March   1987 ****", or "**** March to May   1987 ****" for a range.
std::string period_title(const SheetTexts& texts, int first_month, int last_month);

// The monthly report of the months `sums` covers.
ReportSheet monthly_sheet(const RangeSums& sums, const SheetTexts& texts);
// A category's sub-account report over the same months.
ReportSheet sub_account_sheet(const SubAccountSums& sums, int first_month, int last_month,
                              const SheetTexts& texts);
// An item through the year, or (with `sub_account` 1 to 10) one line of the
// category `item`.
ReportSheet year_sheet(const YearSeries& series, int item, int sub_account, const SheetTexts& texts);

// A line's cells with its label at `label_column`. The label's cell starts at
// `lead_from` (at or left of the label) with blanks, so that it covers what
// stood there.
std::vector<RowCell> sheet_cells(const ReportSheet& sheet, const SheetLine& line, int label_column,
                                 int lead_from);
// The same cells laid out within the sheet's reach.
std::vector<PlacedCell> place_line(const ReportSheet& sheet, const SheetLine& line, int label_column,
                                   int lead_from);
// Whether the rule stands before line `index`: the first total.
bool rule_before(const ReportSheet& sheet, std::size_t index);

}  // namespace budget
