/*
 * Lays a table out as a worksheet: headings in row 0, the table's rows below, then a filter and
 * the page setup. Cells go through XlsxCells, which notes each column's width as it writes. The
 * widths reach the sheet when that object is destroyed, at the end of the function.
 */
#include "pwtool/export/xlsx_amounts_sheet.hpp"

#include <algorithm>

namespace pwtool {

namespace {

// The CSV's column names as a person reads them.
std::string heading_of(const std::string& column) {
  std::string out = column;
  std::replace(out.begin(), out.end(), '_', ' ');
  if (out == "sub account" || out == "sub account name") out.replace(0, 11, "sub-account");
  // Holds only for a name that starts with a lowercase ASCII letter.
  out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

}  // namespace

void write_amounts_sheet(lxw_worksheet* sheet, const XlsxFormats& formats, const Table& amounts) {
  XlsxCells cells(sheet, formats);
  for (std::size_t c = 0; c < amounts.columns.size(); ++c)
    cells.text(0, static_cast<int>(c), heading_of(amounts.columns[c]), formats.heading);
  // With no "amount" column this is end(), and the numbers under the table's columns are written
  // plain.
  const auto amount_column = std::find(amounts.columns.begin(), amounts.columns.end(), "amount");
  int row = 1;
  for (const std::vector<Cell>& cells_of_row : amounts.rows) {
    for (std::size_t c = 0; c < cells_of_row.size(); ++c) {
      const Cell& cell = cells_of_row[c];
      const int column = static_cast<int>(c);
      if (cell.kind == Cell::Kind::Text && !cell.text.empty())
        cells.text(row, column, cell.text,
                   cell.text.find('\n') == std::string::npos ? nullptr : formats.wrapped);
      else if (cell.kind == Cell::Kind::Number)
        amounts.columns.begin() + static_cast<std::ptrdiff_t>(c) == amount_column
            ? cells.amount(row, column, cell.number)
            : cells.number(row, column, cell.number);
    }
    ++row;
  }
  // After three rows `row` is 4, so the filter spans rows 0 to 3; there must be a column, or
  // size() - 1 wraps.
  worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(row - 1),
                       static_cast<lxw_col_t>(amounts.columns.size() - 1));
  lay_out_page(sheet, 1, false);
}

}  // namespace pwtool
