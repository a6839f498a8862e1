#pragma once
#include <array>
#include <string>

#include "budget/report_sheet.hpp"

namespace pwtool {

// A line's six figures as its screen row shows them (budget, %, actual, %,
// difference, last share), without their leading blanks; empty where the row
// shows none (the shares of a total line).
std::array<std::string, 6> shown_figures(const budget::ReportSheet& sheet, const budget::SheetLine& line);

// An item as the page names it, in UTF-8: its number and name ("13 Rent"),
// or for a blank name its number alone, "Category 13" ("Item 17").
std::string item_words(int item, const std::string& stored_name);

// A sheet's title without its frame of stars and its runs of blanks, in UTF-8.
std::string title_words(const std::string& title);

// The sheet as an HTML table: its heading's words as column headers, each
// line a row headed by its label. `id` names the table on the page.
std::string html_table(const budget::ReportSheet& sheet, const std::string& id, const std::string& caption);

}  // namespace pwtool
