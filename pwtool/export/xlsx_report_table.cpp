/*
 * Writes a report as a table whose totals, differences and shares are formulas, each carrying the
 * stored figure as its result. TableWriter makes two passes: the first gives each line its row,
 * slipping in rows for unassigned amounts at the rule, and the second writes the lines, whose
 * formulas can then point at rows further down, such as the total. What kind of report it is
 * decides which rows a total adds up, what a share is a share of and which way a difference is
 * taken.
 */
#include "pwtool/export/xlsx_report_table.hpp"

#include <sstream>

#include "budget/index.hpp"
#include "budget/number_forms.hpp"
#include "budget/report_figures.hpp"
#include "pwtool/disk/utf8_text.hpp"

namespace pwtool {

namespace {

using budget::ReportKind;
using budget::SheetLine;

// The mark as a string literal inside a formula, quotation marks included.
const std::string mark_text = std::string("\"") + budget::percent_mark + "\"";

// The screens' percent rule: a part in tenths of a percent, the mark where
// it does not fit its field, and where there is no whole either the mark or 0.
std::string share_of(const std::string& part, const std::string& whole, bool none_is_mark) {
  // The outer IF keeps a zero whole from reaching the division. For a part of 1 and a whole of 3
  // the quotient is 33.33..., rounded to 33.3 and stored as 0.333. Both limits are exclusive, so
  // 10000 percent already gives the mark. `part` and `whole` are pasted in without parentheses and
  // so must be single cells.
  const std::string p = part + "*100/" + whole;
  return "IF(" + whole + "=0," + (none_is_mark ? mark_text : "0") + ",IF(AND(" + p + ">-1000," + p +
         "<10000),ROUND(" + p + ",1)/100," + mark_text + "))";
}

std::string column_range(int column, int first_row, int last_row) {
  return cell_name(first_row, column) + ":" + cell_name(last_row, column);
}

// Writes one table. It keeps references to its arguments, so it must not outlive them;
// write_report_table uses it as a temporary for a single call.
class TableWriter {
 public:
  TableWriter(XlsxCells& cells, const budget::ReportSheet& sheet, const TableSources& sources)
      : cells_(cells), sheet_(sheet), sources_(sources) {}

  PlacedTable write(int first_row) {
    PlacedTable placed;
    placed.rows.resize(sheet_.lines.size());
    int row = first_row;
    for (std::size_t i = 0; i < sheet_.lines.size(); ++i) {
      // The unassigned rows use up row numbers but have no entry in placed.rows. If the rule
      // follows sixteen lines that began at row 2, the two gaps take rows 18 and 19 and the next
      // line lands in row 20, so a line's row can't be worked out from its index alone.
      if (budget::rule_before(sheet_, i)) {
        if (sources_.expense_unassigned)
          expense_row_ = unassigned_row(row++, "unassigned", *sources_.expense_unassigned);
        if (sources_.net_unassigned)
          net_row_ = unassigned_row(row++, "unassigned (net income)", *sources_.net_unassigned);
      }
      placed.rows[i] = row++;
    }
    // write_line looks up other lines' rows here, so the whole list must be in place before the
    // first line is written.
    rows_ = placed.rows;
    for (std::size_t i = 0; i < sheet_.lines.size(); ++i) write_line(i);
    placed.end_row = row;
    return placed;
  }

 private:
  int unassigned_row(int row, const char* name, const Unassigned& u) {
    cells_.text(row, NameColumn, name);
    cells_.amount(row, BudgetColumn, u.budget);
    cells_.amount(row, ActualColumn, u.actual);
    return row;
  }

  // The first and last row of the lines above the rule.
  int first_part_row() const { return rows_.front(); }
  // Stops just before the first total, or at the last line if there is no total. The part lines
  // must therefore come first and unbroken.
  int last_part_row() const {
    std::size_t i = 0;
    while (i + 1 < sheet_.lines.size() && !sheet_.lines[i + 1].total) ++i;
    return rows_[i];
  }
  // A key the sheet doesn't have falls back to the last row.
  int row_of_key(int key) const {
    for (std::size_t i = 0; i < sheet_.lines.size(); ++i)
      if (sheet_.lines[i].key == key) return rows_[i];
    return rows_.back();
  }
  int total_row() const { return rows_.back(); }

  // The item whose sign a line's difference takes: for a sub-account, its category.
  int signed_item(const SheetLine& line) const {
    // Outside the monthly report a line's key is not the item to go by, since a total's key may be
    // 0, so the item comes from the sources. In a year table a category, when set, goes before the
    // item.
    switch (sheet_.kind) {
      case ReportKind::Monthly:
        return line.key;
      case ReportKind::SubAccount:
        return sources_.category;
      case ReportKind::Year:
        return sources_.category != 0 ? sources_.category : sources_.item;
    }
    return line.key;
  }

  std::string at(int row, int column) const { return cell_name(row, column); }

  // The list may be shorter than the sheet or empty; a line past its end gets an empty string,
  // which figure() takes to mean the stored amount.
  std::string given(const std::vector<std::string>& formulas, std::size_t i) const {
    return i < formulas.size() ? formulas[i] : std::string();
  }

  void figure(int row, int column, const std::string& formula, float stored, bool total) {
    if (formula.empty())
      cells_.amount(row, column, stored, total);
    else
      cells_.amount_formula(row, column, formula, stored, total);
  }

  void share(int row, int column, const std::string& part, const std::string& whole, bool none_is_mark,
             const std::optional<float>& stored) {
    cells_.share_formula(row, column, share_of(part, whole, none_is_mark), budget::shown_share(stored));
  }

  void write_line(std::size_t i) {
    const SheetLine& line = sheet_.lines[i];
    const budget::ReportRow& r = line.row;
    const int row = rows_[i];
    if (line.key == 0)
      cells_.text(row, KeyColumn, "Total");
    else
      cells_.number(row, KeyColumn, line.key);
    cells_.text(row, NameColumn, Utf8Text()(line.name));
    const std::string b = at(row, BudgetColumn), a = at(row, ActualColumn);
    const std::string difference = difference_formula(signed_item(line), b, a);
    if (!line.total) {
      figure(row, BudgetColumn, given(sources_.budget, i), r.budget, false);
      figure(row, ActualColumn, given(sources_.actual, i), r.actual, false);
      cells_.amount_formula(row, DiffColumn, difference, r.difference);
      part_shares(line, row);
      // Actual as a share of budget; a budget of 0 gives the mark.
      share(row, UsedShare, a, b, true, r.used_share);
      return;
    }
    // Net income is no sum of the lines above it but income less total expense, both found by key.
    if (sheet_.kind == ReportKind::Monthly && line.key == budget::net_income_item) {
      const int income = row_of_key(1), expense = row_of_key(budget::total_expense_item);
      cells_.amount_formula(row, BudgetColumn, at(income, BudgetColumn) + "-" + at(expense, BudgetColumn),
                            r.budget, true);
      cells_.amount_formula(row, ActualColumn, at(income, ActualColumn) + "-" + at(expense, ActualColumn),
                            r.actual, true);
      // Its difference is the stored net income's.
      std::string net = difference;
      // The budget and actual cells leave the net income gap out, so the difference adds it to
      // both sides. With actual 100 and gap 5 against budget 90 and gap 2 it is 105 - 92 = 13.
      if (net_row_)
        net =
            "(" + a + "+" + at(*net_row_, ActualColumn) + ")-(" + b + "+" + at(*net_row_, BudgetColumn) + ")";
      cells_.amount_formula(row, DiffColumn, net, r.difference, true);
      return;
    }
    // Total expense adds up items 2 to 16, not income.
    const int first = sheet_.kind == ReportKind::Monthly ? row_of_key(2) : first_part_row();
    const int last = last_part_row();
    auto sum = [&](int column) {
      std::string s = "SUM(" + column_range(column, first, last) + ")";
      // The gap's row lies below the summed range and has to be added by itself. It has no
      // difference cell, so the Diff column leaves it out.
      if (column != DiffColumn && expense_row_) s += '+' + at(*expense_row_, column);
      return s;
    };
    cells_.amount_formula(row, BudgetColumn, sum(BudgetColumn), r.budget, true);
    cells_.amount_formula(row, ActualColumn, sum(ActualColumn), r.actual, true);
    // The monthly report's total expense differs as its own two figures do;
    // the other totals add up the differences of their lines.
    cells_.amount_formula(row, DiffColumn, sheet_.kind == ReportKind::Monthly ? b + "-" + a : sum(DiffColumn),
                          r.difference, true);
    // Net income has returned by now, so it never gets a used share.
    if (sheet_.total_keeps_used_share) share(row, UsedShare, a, b, true, r.used_share);
  }

  void part_shares(const SheetLine& line, int row) {
    const budget::ReportRow& r = line.row;
    const std::string b = at(row, BudgetColumn), a = at(row, ActualColumn);
    if (sheet_.kind == ReportKind::Monthly) {
      if (line.key == 1) {
        cells_.mark(row, BudgetShare);
        cells_.mark(row, ActualShare);
        return;
      }
      // Here the whole is total expense, and a total of 0 gives a share of 0. The other reports
      // below measure against their last row and show the mark instead.
      const int expense = row_of_key(budget::total_expense_item);
      share(row, BudgetShare, b, cell_name(expense, BudgetColumn, true), false, r.budget_share);
      share(row, ActualShare, a, cell_name(expense, ActualColumn, true), false, r.actual_share);
      return;
    }
    if (sheet_.kind == ReportKind::SubAccount && sources_.category == 1) {
      cells_.mark(row, BudgetShare);
      cells_.mark(row, ActualShare);
      return;
    }
    share(row, BudgetShare, b, cell_name(total_row(), BudgetColumn, true), true, r.budget_share);
    share(row, ActualShare, a, cell_name(total_row(), ActualColumn, true), true, r.actual_share);
  }

  XlsxCells& cells_;
  const budget::ReportSheet& sheet_;
  const TableSources& sources_;
  // Each line's row by its index in the sheet, filled between the two passes.
  std::vector<int> rows_;
  // Set in the first pass only when the sources hold such a gap; the totals test them before
  // adding the gap in.
  std::optional<int> expense_row_, net_row_;
};

}  // namespace

std::string difference_formula(int item, const std::string& budget, const std::string& actual) {
  // Asks the sign rule about a budget of 0 and an actual of 1: a positive answer means actual less
  // budget. The operands are joined without parentheses, so a caller must pass a cell or a
  // function call, not a bare sum.
  return budget::diff_sign(item, 0, 1) > 0 ? actual + "-" + budget : budget + "-" + actual;
}

void write_table_heading(XlsxCells& cells, int row, const budget::ReportSheet& sheet) {
  // The heading is split at white space, so each column's name must be a single word, in the order
  // of TableColumn from NameColumn on.
  std::istringstream words(sheet.heading);
  int column = NameColumn;
  cells.text(row, KeyColumn, "No.", cells.formats().heading);
  for (std::string w; words >> w; ++column)
    cells.text(row, column, w,
               column == NameColumn ? cells.formats().heading : cells.formats().figure_heading);
}

PlacedTable write_report_table(XlsxCells& cells, int first_row, const budget::ReportSheet& sheet,
                               const TableSources& sources) {
  return TableWriter(cells, sheet, sources).write(first_row);
}

}  // namespace pwtool
