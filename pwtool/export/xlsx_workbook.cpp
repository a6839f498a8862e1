/*
 * Builds whole workbooks: either the year with its item, sub-account and amount sheets, or a
 * single report on one sheet. Both entry points create a Workbook, add and fill its sheets, and
 * close it; if anything throws before that, the destructor frees the library's memory and removes
 * the file. Sheets refer to one another by name in their formulas, so write_workbook settles the
 * item sheets' names before it writes the first sheet.
 */
#include "pwtool/export/xlsx_workbook.hpp"

#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "budget/index.hpp"
#include "pwtool/disk/tool_context.hpp"
#include "pwtool/disk/utf8_text.hpp"
#include "pwtool/export/html_sheet.hpp"
#include "pwtool/export/sheet_names.hpp"
#include "pwtool/export/xlsx_amounts_sheet.hpp"
#include "pwtool/export/xlsx_cells.hpp"
#include "pwtool/export/xlsx_item_sheet.hpp"
#include "pwtool/export/xlsx_report_table.hpp"

namespace pwtool {

namespace {

using budget::at;
using budget::category_count;
using budget::item_count;
using budget::month_count;

constexpr int title_row = 0;
constexpr int heading_row = 1;
constexpr int first_line_row = 2;

// The library says what failed on standard error as well; the tool's own
// one line is enough.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
    // What is already buffered must go to the real standard error before the descriptor is
    // redirected.
    std::fflush(stderr);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      ::dup2(null, STDERR_FILENO);
      ::close(null);
    }
  }
  ~QuietStandardError() {
    // Flushed while still redirected, so that text the library left in the buffer is dropped and
    // does not appear after the restore.
    std::fflush(stderr);
    if (saved_ >= 0) {
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }
  // A copy would restore and close the same saved descriptor a second time.
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

// A workbook being written, closed (and so written out) once.
class Workbook {
 public:
  // The library's structures take plain char pointers, so the strings are members, reached through
  // data(), and stay alive as long as the workbook.
  Workbook(const std::string& file, const std::string& scratch_folder, const std::string& year)
      : file_(file), scratch_(scratch_folder) {
    lxw_workbook_options options{};
    options.tmpdir = scratch_.data();
    workbook_ = workbook_new_opt(file_.c_str(), &options);
    // The destructor does not run for an exception thrown here, and with no workbook made there is
    // nothing to close.
    if (!workbook_) throw ToolError{"cannot make the workbook in " + scratch_folder};
    // Formats belong to the workbook they were made in, so each Workbook has its own set, made
    // only once the workbook exists.
    formats_ = std::make_unique<XlsxFormats>(workbook_);
    year_ = Utf8Text()(year);
    title_ = "Budget " + year_;
    lxw_doc_properties properties{};
    properties.title = title_.data();
    properties.subject = subject_.data();
    properties.comments = comments_.data();
    properties.keywords = year_.data();
    workbook_set_properties(workbook_, &properties);
    workbook_set_custom_property_string(workbook_, "Year", year_.c_str());
  }
  ~Workbook() {
    // Unclosed only on a failure: the library's memory goes, its file is removed.
    if (workbook_) {
      const QuietStandardError quiet;
      // Closing is how the library frees a workbook, but it also writes the file, so the removal
      // has to come after it.
      workbook_close(workbook_);
      std::remove(file_.c_str());
    }
  }
  // A copy would close the same workbook twice.
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  lxw_worksheet* add_sheet(const std::string& name) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook_, name.c_str());
    // The library returns null for a name it refuses, such as a duplicate or one of more than 31
    // characters.
    if (!sheet) throw ToolError{"cannot name a sheet \"" + name + "\""};
    return sheet;
  }
  void close() {
    lxw_error error;
    int system_error = 0;
    {
      const QuietStandardError quiet;
      // Cleared so that an error number left by some earlier call is not taken for the cause of
      // this failure.
      errno = 0;
      error = workbook_close(workbook_);
      // Read before `quiet` goes out of scope, since its own system calls may change errno.
      system_error = errno;
    }
    // The library has freed the workbook even if writing failed. Clearing the pointer before the
    // throw keeps the destructor from closing it again.
    workbook_ = nullptr;
    // The system's message is preferred where there is one, as it names the cause; otherwise the
    // library's own text is used.
    if (error != LXW_NO_ERROR)
      throw ToolError{"cannot write the workbook in " + scratch_ + ": " +
                      (system_error != 0 ? std::strerror(system_error) : lxw_strerror(error))};
  }
  lxw_workbook* get() const { return workbook_; }
  const XlsxFormats& formats() const { return *formats_; }

 private:
  std::string file_, scratch_, title_, year_;
  std::string subject_ = "The household budget month by month";
  std::string comments_ = "Made with pwtool export";
  lxw_workbook* workbook_ = nullptr;
  std::unique_ptr<XlsxFormats> formats_;
};

std::string item_title(const budget::ReportSheet& monthly, int k) {
  // Relies on the monthly report holding item k at index k - 1, as do the other lookups by item in
  // this code.
  return Utf8Text()(std::to_string(k) + " " + monthly.lines[at(k - 1)].name);
}

void write_titles(XlsxCells& cells, const std::vector<std::string>& titles) {
  int row = title_row;
  // One title to a row from row 0, so the caller's heading row must be at least the number of
  // titles.
  for (const std::string& t : titles) cells.text(row++, KeyColumn, title_words(t), cells.formats().title);
}

// Income, total expense and net income, budget against actual, from the table's own cells.
void write_summary(XlsxCells& cells, int top, const budget::ReportSheet& monthly, const PlacedTable& placed) {
  cells.text(top, NameColumn, "Summary", cells.formats().title);
  for (int column : {BudgetColumn, ActualColumn, DiffColumn})
    cells.text(top + 1, column,
               column == BudgetColumn   ? "Budget"
               : column == ActualColumn ? "Actual"
                                        : "Diff",
               cells.formats().figure_heading);
  int row = top + 2;
  for (int key : {1, budget::total_expense_item, budget::net_income_item}) {
    const budget::SheetLine& line = monthly.lines[at(key - 1)];
    cells.text(row, NameColumn, Utf8Text()(key == 1 ? line.name : line.label));
    // The row comes from the placed table, because unassigned rows may have pushed the totals
    // down.
    const int from = placed.rows[at(key - 1)];
    cells.amount_formula(row, BudgetColumn, cell_name(from, BudgetColumn), line.row.budget);
    cells.amount_formula(row, ActualColumn, cell_name(from, ActualColumn), line.row.actual);
    cells.amount_formula(row, DiffColumn, cell_name(from, DiffColumn), line.row.difference);
    ++row;
  }
}

void write_year_sheet(Workbook& book, const WorkbookFigures& f, const std::vector<std::string>& item_sheets) {
  lxw_worksheet* sheet = book.add_sheet(year_sheet_name);
  XlsxCells cells(sheet, book.formats());
  write_titles(cells, f.monthly.titles);
  write_table_heading(cells, heading_row, f.monthly);
  TableSources sources;
  sources.expense_unassigned = f.expense_unassigned;
  sources.net_unassigned = f.net_unassigned;
  // Only the categories get formulas, in line order, each pointing at the total row of its own
  // sheet. The lines after them are totals, which the table works out from its own rows.
  for (int k = 1; k <= category_count; ++k) {
    const std::string on = quoted_sheet(item_sheets[at(k - 1)]) + "!";
    sources.budget.push_back(on + cell_name(item_total_row, BudgetColumn, true));
    sources.actual.push_back(on + cell_name(item_total_row, ActualColumn, true));
  }
  const PlacedTable placed = write_report_table(cells, first_line_row, f.monthly, sources);
  // One row below the table stays empty before the summary.
  write_summary(cells, placed.end_row + 1, f.monthly, placed);
  lay_out_page(sheet, heading_row + 1, true);
}

// Total expense month by month from the categories' sheets, net income from
// income's and total expense's.
TableSources total_sources(int k, const std::vector<std::string>& item_sheets) {
  TableSources sources;
  // Month 1 is in row 2 of an item's sheet, month 12 in row 13.
  auto cell_of = [&](int item, int month, int column) {
    return quoted_sheet(item_sheets[at(item - 1)]) + "!" +
           cell_name(item_first_month_row + month - 1, column);
  };
  for (int m = 1; m <= month_count; ++m)
    for (int column : {BudgetColumn, ActualColumn}) {
      std::string formula;
      // Categories start at 2 because item 1 is income. Any k other than total expense gets the
      // net income formula. Both forms are plain sums and differences, so write_item_sheet can
      // append a further "+" part to them.
      if (k == budget::total_expense_item)
        for (int i = 2; i <= category_count; ++i) {
          if (i > 2) formula += '+';
          formula += cell_of(i, m, column);
        }
      else
        formula = cell_of(1, m, column) + "-" + cell_of(budget::total_expense_item, m, column);
      (column == BudgetColumn ? sources.budget : sources.actual).push_back(formula);
    }
  return sources;
}

void write_sub_accounts_sheet(Workbook& book, const WorkbookFigures& f) {
  lxw_worksheet* sheet = book.add_sheet(sub_accounts_sheet_name);
  XlsxCells cells(sheet, book.formats());
  cells.text(title_row, KeyColumn, "Sub-accounts, " + title_words(f.monthly.titles.front()),
             book.formats().title);
  // One heading, taken from the first category's report, serves all the tables below.
  write_table_heading(cells, heading_row, f.sub_accounts.front());
  // Each category on a page of its own.
  std::vector<lxw_row_t> breaks;
  int row = first_line_row;
  for (int c = 1; c <= category_count; ++c) {
    const budget::ReportSheet& s = f.sub_accounts[at(c - 1)];
    // A break at a row falls above it, so each category's title opens its page; the first needs
    // none.
    if (c > 1) breaks.push_back(static_cast<lxw_row_t>(row));
    cells.text(row, KeyColumn, title_words(s.titles.back()), book.formats().title);
    TableSources sources;
    sources.category = c;
    // The title takes one row, the table starts on the next, and one empty row follows it.
    row = write_report_table(cells, row + 1, s, sources).end_row + 1;
  }
  // The library reads the list up to a 0, so this must be the last entry.
  breaks.push_back(0);
  worksheet_set_h_pagebreaks(sheet, breaks.data());
  lay_out_page(sheet, heading_row + 1, false);
}

}  // namespace

void write_workbook(const WorkbookFigures& f, const std::string& file, const std::string& scratch_folder) {
  Workbook book(file, scratch_folder, f.year);
  std::vector<std::string> stored_names;
  for (int k = 1; k <= item_count; ++k) stored_names.push_back(f.monthly.lines[at(k - 1)].name);
  const std::vector<std::string> item_sheets = item_sheet_names(stored_names);
  // Sheets appear in the order they are added. This one comes first and its formulas name item
  // sheets that are added only afterwards.
  write_year_sheet(book, f, item_sheets);
  for (int k = 1; k <= item_count; ++k) {
    const std::string& name = item_sheets[at(k - 1)];
    TableSources sources;
    // A category keeps empty sources, so its months are stored amounts; only the items after the
    // categories are built from other sheets.
    if (k > category_count) sources = total_sources(k, item_sheets);
    write_item_sheet(book.get(), book.add_sheet(name), book.formats(), name, item_title(f.monthly, k),
                     f.items[at(k - 1)], k, sources);
  }
  write_sub_accounts_sheet(book, f);
  write_amounts_sheet(book.add_sheet(amounts_sheet_name), book.formats(), f.amounts);
  // Closed explicitly so that a failure to write reaches the caller as an exception; leaving it to
  // the destructor would remove the file.
  book.close();
}

void write_report_workbook(const ReportFigures& f, const std::string& file,
                           const std::string& scratch_folder) {
  Workbook book(file, scratch_folder, f.year);
  if (f.item_year) {
    const std::string title = std::to_string(f.item) + " " + title_words(f.sheet.titles.front());
    // Empty sources: this workbook has no other sheets to refer to, so the months are written as
    // stored amounts.
    write_item_sheet(book.get(), book.add_sheet(f.sheet_name), book.formats(), f.sheet_name, title,
                     *f.item_year, f.item, {});
  } else {
    const std::string name = f.sheet.kind == budget::ReportKind::Monthly      ? "Monthly"
                             : f.sheet.kind == budget::ReportKind::SubAccount ? sub_accounts_sheet_name
                                                                              : year_sheet_name;
    lxw_worksheet* sheet = book.add_sheet(name);
    XlsxCells cells(sheet, book.formats());
    write_titles(cells, f.sheet.titles);
    // The titles start at row 0, so their number is the first free row: two titles put the heading
    // in row 2 and the lines from row 3.
    const int heading = static_cast<int>(f.sheet.titles.size());
    write_table_heading(cells, heading, f.sheet);
    TableSources sources;
    sources.expense_unassigned = f.expense_unassigned;
    sources.net_unassigned = f.net_unassigned;
    sources.category = f.category;
    sources.item = f.item;
    write_report_table(cells, heading + 1, f.sheet, sources);
    lay_out_page(sheet, heading + 1, true);
  }
  book.close();
}

}  // namespace pwtool
