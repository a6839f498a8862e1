#pragma once
#include <xlsxwriter.h>

#include <map>
#include <optional>
#include <string>

namespace pwtool {

// The workbook's cell formats, made once per workbook.
struct XlsxFormats {
  lxw_format* title;
  lxw_format* heading;         // a column's name, bold, with a rule below
  lxw_format* figure_heading;  // the same over a column of figures, to their right
  lxw_format* text;            // always text, whatever it looks like
  lxw_format* wrapped;         // text of several lines
  lxw_format* amount;          // whole units
  lxw_format* total;           // an amount below the rule
  lxw_format* share;           // a percentage to tenths
  lxw_format* mark;            // stands where a screen shows its mark

  explicit XlsxFormats(lxw_workbook* workbook);
};

// A worksheet being written: typed cells, formulas with the disk's figure
// as their result, and the columns made as wide as what they show. Rows
// and columns from 0; formulas without their "=".
class XlsxCells {
 public:
  XlsxCells(lxw_worksheet* sheet, const XlsxFormats& formats) : sheet_(sheet), formats_(formats) {}
  ~XlsxCells();
  XlsxCells(const XlsxCells&) = delete;
  XlsxCells& operator=(const XlsxCells&) = delete;

  void text(int row, int column, const std::string& utf8, lxw_format* format = nullptr);
  void number(int row, int column, double value, lxw_format* format = nullptr);
  void amount(int row, int column, double value, bool total = false);
  // An amount the formula figures; `stored` is what the disk says it is.
  void amount_formula(int row, int column, const std::string& formula, double stored, bool total = false);
  // A share the formula figures, as a part of 1; none stored is the mark.
  void share_formula(int row, int column, const std::string& formula, std::optional<double> stored_percent);
  // An amount the formula figures, or the mark where the disk has none.
  void amount_or_mark_formula(int row, int column, const std::string& formula, std::optional<double> stored);
  void mark(int row, int column);

  const XlsxFormats& formats() const { return formats_; }

 private:
  void widen(int column, std::size_t characters);
  lxw_worksheet* sheet_;
  const XlsxFormats& formats_;
  std::map<int, std::size_t> widths_;
};

// A cell's address in a formula, "C7", or "$C$7" fixed.
std::string cell_name(int row, int column, bool fixed = false);

// Every sheet prints landscape on A4, one page wide (so that it fits Letter
// too); `one_page` keeps it to one page tall as well. The rows above
// `frozen_rows` stay in view and head every printed page.
void lay_out_page(lxw_worksheet* sheet, int frozen_rows, bool one_page);

}  // namespace pwtool
