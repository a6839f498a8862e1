#include "pwtool/export/text_report.hpp"

#include "budget/row_layout.hpp"
#include "pwtool/disk/utf8_text.hpp"

namespace pwtool {

namespace {

// Where the screen starts each column, less its left margin, so that a row
// begins at the text's first column; and how far the row may reach.
struct Columns {
  int budget, budget_share, actual, actual_share, difference, category_share;
  int last;
  const char* heading;
  const char* rule;
};

const Columns monthly_columns = {20,
                                 28,
                                 36,
                                 44,
                                 52,
                                 61,
                                 72,
                                 "   Category         Budget  %Bgt    Actual  %Act     Diff    %Cat",
                                 "----------------   -------  -----  -------  -----  -------   -----"};
const Columns sub_account_columns = {21,
                                     29,
                                     37,
                                     45,
                                     53,
                                     62,
                                     72,
                                     "    Category         Budget  %Bgt    Actual  %Act     Diff    %Cat",
                                     "-----------------   -------  -----  -------  -----  -------   -----"};
const Columns year_columns = {14,
                              22,
                              30,
                              38,
                              45,
                              54,
                              69,
                              "  Month       Budget  %Bgt    Actual  %Act     Diff   %Mnth",
                              "---------    -------  -----  -------  -----  -------  -----"};

const Columns& columns_of(ReportKind kind) {
  switch (kind) {
    case ReportKind::Monthly:
      return monthly_columns;
    case ReportKind::SubAccount:
      return sub_account_columns;
    case ReportKind::Year:
      break;
  }
  return year_columns;
}

std::string drawn(const std::vector<budget::PlacedCell>& cells) {
  std::string line;
  for (const budget::PlacedCell& c : cells) {
    std::size_t at = static_cast<std::size_t>(c.column - 1);
    if (line.size() < at) line.resize(at, ' ');
    line.replace(at, std::min(c.text.size(), line.size() - at), c.text);
  }
  return line;
}

std::string row_text(const ReportLine& line, const Columns& k, ReportKind kind) {
  const budget::ReportRow& r = line.row;
  // A name takes one column a character, as on the screen.
  const std::size_t width = characters(line.label);
  std::vector<budget::RowCell> cells = {budget::text_cell(1, std::string(width, ' '))};
  cells.push_back(budget::amount_cell(k.budget, r.budget));
  if (!line.total) cells.push_back(budget::share_cell(k.budget_share, r.budget_share));
  cells.push_back(budget::amount_cell(k.actual, r.actual));
  if (!line.total) cells.push_back(budget::share_cell(k.actual_share, r.actual_share));
  cells.push_back(budget::amount_cell(k.difference, r.difference));
  if (!line.total || kind == ReportKind::Year)
    cells.push_back(budget::share_cell(k.category_share, r.category_share));
  return line.label + drawn(budget::lay_out_row(cells, k.last)).substr(width);
}

}  // namespace

std::string report_text(const Report& report) {
  const Columns& k = columns_of(report.kind);
  std::string out;
  for (const std::string& title : report.titles) out += title + "\n";
  out += "\n";
  out += std::string(k.heading) + "\n" + k.rule + "\n";
  bool ruled = false;
  for (const ReportLine& line : report.lines) {
    if (line.total && !ruled) {
      out += std::string(k.rule) + "\n";
      ruled = true;
    }
    out += row_text(line, k, report.kind) + "\n";
  }
  return out;
}

}  // namespace pwtool
