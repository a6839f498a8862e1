/*
 * Reads the amounts of the whole disk into one flat table, and turns such a table into plain text.
 * The names are loaded once, then a sheet for each kind and month, budget before actual.
 * all_amounts_text works from the table alone and finds its cells by the positions in Column. It
 * also relies on the row order, since a heading is written wherever kind or month changes and
 * sub-accounts stand below their category.
 */
#include "pwtool/export/export_all.hpp"

#include "budget/index.hpp"
#include "budget/month_sheet.hpp"
#include "budget/name_tables.hpp"
#include "budget/number_forms.hpp"
#include "pwtool/export/month_names.hpp"
#include "pwtool/disk/utf8_text.hpp"

namespace pwtool {

namespace {

using budget::at;
using budget::category_count;
using budget::item_count;
using budget::month_count;
using budget::subaccounts_per_category;
using datadisk::SheetKind;

constexpr int ref_names_lines = 9501;
constexpr int ref_names_items = 9502;

// These are positions in a row, so their order must match both the column names and the cells
// pushed in all_amounts_table. A column inserted in one place has to be inserted in all three.
enum Column {
  KindColumn,
  MonthColumn,
  ItemColumn,
  ItemName,
  SubAccount,
  SubAccountName,
  Amount,
  Comment,
  Remarks
};

// The remark lines up to the last one that is not blank: no remarks is an
// empty field, not a cell of blank lines.
std::string joined_remarks(const std::array<std::string, budget::remark_count>& remarks,
                           const Utf8Text& utf8) {
  // Counts back from the end, so blank lines between remarks stay: "a", "", "b", "", "" gives "a",
  // a blank line and "b".
  std::size_t lines = remarks.size();
  while (lines > 0 && trim_right(remarks[lines - 1]).empty()) --lines;
  std::string out;
  for (std::size_t k = 0; k < lines; ++k) {
    if (k) out += '\n';
    out += utf8(trim_right(remarks[k]));
  }
  return out;
}

}  // namespace

Table all_amounts_table(datadisk::DataDisk& disk) {
  Table table;
  table.columns = {"kind",   "month",   "item",   "item_name", "sub_account", "sub_account_name",
                   "amount", "comment", "remarks"};
  budget::NameTables names;
  budget::load_names(disk, names, ref_names_lines, ref_names_items);
  Utf8Text utf8;
  budget::MonthSheet sheet;
  for (SheetKind kind : {SheetKind::Budget, SheetKind::Actual})
    for (int m = 1; m <= month_count; ++m) {
      budget::load_sheet(disk, sheet, kind, m);
      Cell kind_cell = Cell::of_text(kind == SheetKind::Budget ? "budget" : "actual");
      for (int i = 1; i <= item_count; ++i) {
        Cell item_name = Cell::of_text(utf8(names.item_names[at(i)]));
        bool category = i <= category_count;
        table.rows.push_back(
            {kind_cell, Cell::whole(m), Cell::whole(i), item_name, Cell::empty(), Cell::empty(),
             Cell::whole(budget::shown_amount(sheet.amounts[at(i)])),
             category ? Cell::of_text(utf8(trim_right(sheet.comments[at(i)]))) : Cell::empty(),
             category ? Cell::of_text(joined_remarks(sheet.remarks[at(i)], utf8)) : Cell::empty()});
        // Items above the categories, 17 and 18, have no sub-accounts, and their comment and
        // remarks cells are empty rather than empty texts.
        if (!category) continue;
        for (int s = 1; s <= subaccounts_per_category; ++s) {
          int index = subaccounts_per_category * (i - 1) + s;
          table.rows.push_back({kind_cell, Cell::whole(m), Cell::whole(i), item_name, Cell::whole(s),
                                Cell::of_text(utf8(names.subaccount_names[at(index)])),
                                Cell::whole(budget::shown_amount(sheet.subaccount_amounts[at(index)])),
                                Cell::empty(), Cell::empty()});
        }
      }
    }
  return table;
}

std::string all_amounts_text(const Table& table) {
  std::string out;
  std::string heading;
  for (const std::vector<Cell>& row : table.rows) {
    const std::string& kind = row[KindColumn].text;
    int month = static_cast<int>(row[MonthColumn].number);
    std::string this_heading =
        (kind == "budget" ? "Budget, " : "Actual, ") + std::string(month_names[at(month)]);
    // The heading starts out empty, so the first row always writes one, without a blank line
    // before it.
    if (this_heading != heading) {
      out += (heading.empty() ? "" : "\n") + this_heading + "\n";
      heading = this_heading;
    }
    std::string amount = budget::format_amount(static_cast<float>(row[Amount].number));
    std::string item = std::to_string(static_cast<int>(row[ItemColumn].number));
    // An empty sub-account cell is what marks an item's own row; a sub-account row holds its line
    // number there.
    if (row[SubAccount].kind == Cell::Kind::Empty) {
      out += (item.size() < 2 ? " " : "") + item + " " +
             padded(row[ItemName].text, datadisk::item_name_length) + " " + amount;
      if (row[Comment].kind == Cell::Kind::Text && !row[Comment].text.empty())
        out += "  " + row[Comment].text;
      out += "\n";
      if (row[Remarks].kind == Cell::Kind::Text) {
        std::string remarks = row[Remarks].text;
        std::size_t start = 0;
        // Splits the remarks at line ends. The test is <= so that the piece after the last line
        // end is reached, even an empty one; the break ends the loop there. Blank remark lines,
        // kept in the table, are dropped from the text.
        while (start <= remarks.size()) {
          std::size_t end = remarks.find('\n', start);
          std::string line =
              remarks.substr(start, end == std::string::npos ? std::string::npos : end - start);
          if (!line.empty()) out += "      " + line + "\n";
          if (end == std::string::npos) break;
          start = end + 1;
        }
      }
    } else {
      std::string s = std::to_string(static_cast<int>(row[SubAccount].number));
      out += "    " + std::string(s.size() < 2 ? " " : "") + s + " " +
             padded(row[SubAccountName].text, datadisk::subaccount_name_length) + amount + "\n";
    }
  }
  return out;
}

}  // namespace pwtool
