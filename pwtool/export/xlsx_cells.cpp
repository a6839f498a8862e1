/*
 * Makes the workbook's formats and writes typed cells and formulas with them. The cell writers
 * record in `widths_` the widest content of a column, and the destructor turns these records into
 * column widths. An XlsxCells must therefore be destroyed before its workbook is closed, and the
 * XlsxFormats it refers to must outlive it. Figures that are not finite, or not there, are shown
 * as text instead of numbers.
 */
#include "pwtool/export/xlsx_cells.hpp"

#include <cmath>
#include <cstdio>

#include "budget/number_forms.hpp"
#include "pwtool/disk/utf8_text.hpp"

namespace pwtool {

namespace {

constexpr const char* whole_units = "#,##0";
constexpr const char* tenths_percent = "0.0%";

lxw_format* new_format(lxw_workbook* workbook) { return workbook_add_format(workbook); }

// How many characters an amount shows in whole units with its separators.
std::size_t amount_characters(double value) {
  // Digits plus one separator per full group of three after the first digit, plus a minus sign:
  // -1234567 has 7 digits, so 7 + 2 + 1 = 10.
  if (!std::isfinite(value)) return 5;
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.0f", std::fabs(value));
  const std::size_t n = std::string(digits).size();
  return n + (n - 1) / 3 + (value < 0 ? 1 : 0);
}

}  // namespace

XlsxFormats::XlsxFormats(lxw_workbook* workbook) {
  title = new_format(workbook);
  format_set_bold(title);
  format_set_font_size(title, 12);
  heading = new_format(workbook);
  format_set_bold(heading);
  format_set_bottom(heading, LXW_BORDER_THIN);
  figure_heading = new_format(workbook);
  format_set_bold(figure_heading);
  format_set_bottom(figure_heading, LXW_BORDER_THIN);
  format_set_align(figure_heading, LXW_ALIGN_RIGHT);
  text = new_format(workbook);
  // "@" is the spreadsheet's text format, so a cell such as "007" stays text when someone edits
  // it.
  format_set_num_format(text, "@");
  wrapped = new_format(workbook);
  format_set_num_format(wrapped, "@");
  format_set_text_wrap(wrapped);
  format_set_align(wrapped, LXW_ALIGN_VERTICAL_TOP);
  // A formula that gives the mark shows it where its figure would stand.
  amount = new_format(workbook);
  format_set_num_format(amount, whole_units);
  format_set_align(amount, LXW_ALIGN_RIGHT);
  total = new_format(workbook);
  format_set_num_format(total, whole_units);
  format_set_bold(total);
  share = new_format(workbook);
  format_set_num_format(share, tenths_percent);
  format_set_align(share, LXW_ALIGN_RIGHT);
  mark = new_format(workbook);
  format_set_align(mark, LXW_ALIGN_RIGHT);
}

XlsxCells::~XlsxCells() {
  // Two characters of room are added, so a widest content of 9 gives a width of 11. Columns that
  // were never measured keep the default width.
  for (const auto& [column, characters] : widths_) {
    const auto c = static_cast<lxw_col_t>(column);
    worksheet_set_column(sheet_, c, c, static_cast<double>(characters) + 2, nullptr);
  }
}

// A width only grows, and stops at 60 so that one long remark can't stretch the sheet; a new
// column starts from 0.
void XlsxCells::widen(int column, std::size_t n) {
  std::size_t& w = widths_[column];
  if (n > w) w = std::min<std::size_t>(n, 60);
}

void XlsxCells::text(int row, int column, const std::string& utf8, lxw_format* format) {
  worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), utf8.c_str(),
                         format ? format : formats_.text);
  // A title runs on over the cells beside it.
  if (format == formats_.title) return;
  // A text of several lines is as wide as its longest.
  std::size_t start = 0, longest = 0;
  // Measures each line that ends in a newline; the last one has none and is measured after the
  // loop. "ab\ncdef" gives 2 here, then 4, and the column gets 4.
  for (std::size_t end; (end = utf8.find('\n', start)) != std::string::npos; start = end + 1)
    longest = std::max(longest, characters(utf8.substr(start, end - start)));
  widen(column, std::max(longest, characters(utf8.substr(start))));
}

// A null format leaves the workbook's default here, whereas text() puts its own text format in its
// place.
void XlsxCells::number(int row, int column, double value, lxw_format* format) {
  worksheet_write_number(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), value, format);
  widen(column, amount_characters(value));
}

void XlsxCells::amount(int row, int column, double value, bool total) {
  // A number cell can't hold infinity or NaN, so these go in as text, and `total` makes no
  // difference to them.
  if (!std::isfinite(value)) {
    text(row, column, budget::format_amount(static_cast<float>(value)), formats_.mark);
    return;
  }
  number(row, column, value, total ? formats_.total : formats_.amount);
}

// `stored` is kept in the file as the formula's result, which a reader that doesn't recalculate
// will show.
void XlsxCells::amount_formula(int row, int column, const std::string& formula, double stored, bool total) {
  // A sum past single precision's range has no number to store: the screen's overflow form.
  if (!std::isfinite(stored)) {
    const std::string shown = budget::format_amount(static_cast<float>(stored));
    worksheet_write_formula_str(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                ("=" + formula).c_str(), formats_.mark, shown.c_str());
    widen(column, shown.size());
    return;
  }
  worksheet_write_formula_num(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                              ("=" + formula).c_str(), total ? formats_.total : formats_.amount, stored);
  widen(column, amount_characters(stored));
}

void XlsxCells::share_formula(int row, int column, const std::string& formula,
                              std::optional<double> stored_percent) {
  const auto r = static_cast<lxw_row_t>(row);
  const auto c = static_cast<lxw_col_t>(column);
  const std::string f = "=" + formula;
  // The cell holds a part of 1 and its format multiplies by 100: a stored 12.5 is written as 0.125
  // and shows as 12.5%.
  if (stored_percent)
    worksheet_write_formula_num(sheet_, r, c, f.c_str(), formats_.share, *stored_percent / 100);
  else
    worksheet_write_formula_str(sheet_, r, c, f.c_str(), formats_.share, budget::percent_mark);
  widen(column, 7);
}

void XlsxCells::amount_or_mark_formula(int row, int column, const std::string& formula,
                                       std::optional<double> stored) {
  // A stored 0 is still a figure; only an empty optional gives the mark.
  if (stored) {
    amount_formula(row, column, formula, *stored);
    return;
  }
  // The amount format serves the mark too: it aligns right, and a number from a later
  // recalculation shows in whole units.
  worksheet_write_formula_str(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                              ("=" + formula).c_str(), formats_.amount, budget::percent_mark);
  widen(column, 5);
}

void XlsxCells::mark(int row, int column) { text(row, column, budget::percent_mark, formats_.mark); }

std::string cell_name(int row, int column, bool fixed) {
  // The longest address a sheet has, "$XFD$1048576", takes 12 characters and its terminator. Row
  // 6, column 2 gives "C7", or "$C$7" when fixed.
  char name[32];
  if (fixed)
    lxw_rowcol_to_cell_abs(name, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), 1, 1);
  else
    lxw_rowcol_to_cell(name, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column));
  return name;
}

void lay_out_page(lxw_worksheet* sheet, int frozen_rows, bool one_page) {
  constexpr uint8_t a4_paper = 9;
  worksheet_set_landscape(sheet);
  worksheet_set_paper(sheet, a4_paper);
  // A height of 0 lets the sheet run to as many pages as it needs while staying one page wide.
  worksheet_fit_to_pages(sheet, 1, one_page ? 1 : 0);
  // With no frozen rows, `frozen_rows - 1` would be -1 and turn into a huge row number.
  if (frozen_rows > 0) {
    worksheet_freeze_panes(sheet, static_cast<lxw_row_t>(frozen_rows), 0);
    worksheet_repeat_rows(sheet, 0, static_cast<lxw_row_t>(frozen_rows - 1));
  }
}

}  // namespace pwtool
