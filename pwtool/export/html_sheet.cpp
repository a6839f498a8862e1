/*
 * Turns a report sheet into an HTML table and puts item names and titles into the page's wording.
 * The table takes its column headers from the words of the sheet's heading and its figures from
 * the cells the screen layout places, so page and screen show the same numbers. Text is trimmed
 * and converted to UTF-8 first and escaped last, when it goes into the markup; item_words and
 * title_words return unescaped text that their callers must escape.
 */
#include "pwtool/export/html_sheet.hpp"

#include <sstream>
#include <vector>

#include "budget/index.hpp"
#include "pwtool/disk/utf8_text.hpp"
#include "pwtool/export/html_escape.hpp"

namespace pwtool {

namespace {

// Only spaces count as blanks; a text of nothing else gives "".
std::string without_blanks_around(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

// Cell 0 is the line's label, so cell i holds figure i - 1 in reading order.
std::array<std::string, 6> shown_figures(const budget::ReportSheet& sheet, const budget::SheetLine& line) {
  const std::vector<budget::PlacedCell> cells = budget::place_line(sheet, line, 1, 1);
  std::array<std::string, 6> figures;
  // A full row has every figure; a total line its amounts, and perhaps its last share.
  const std::size_t full[] = {0, 1, 2, 3, 4, 5};
  // A total line's amounts go to slots 0, 2 and 4 and a last share to 5; slots 1 and 3 stay empty.
  const std::size_t amounts[] = {0, 2, 4, 5};
  // Seven cells are the label and all six figures.
  const std::size_t* slots = cells.size() == 7 ? full : amounts;
  for (std::size_t i = 1; i < cells.size(); ++i) figures[slots[i - 1]] = without_blanks_around(cells[i].text);
  return figures;
}

std::string item_words(int item, const std::string& stored_name) {
  const std::string name = without_blanks_around(stored_name);
  if (name.empty()) return (item <= budget::category_count ? "Category " : "Item ") + std::to_string(item);
  return Utf8Text()(std::to_string(item) + " " + name);
}

// Stars and blanks go from both ends only, then inner runs of blanks shrink to one: "** A  B **"
// becomes "A B". A title of stars alone gives "".
std::string title_words(const std::string& title) {
  std::string bare = title;
  const std::size_t first = bare.find_first_not_of("* ");
  const std::size_t last = bare.find_last_not_of("* ");
  bare = first == std::string::npos ? "" : bare.substr(first, last - first + 1);
  std::string out;
  for (const std::string& w : words(bare)) out += (out.empty() ? "" : " ") + w;
  return Utf8Text()(out);
}

// `id` goes into the markup as it is, so it must be a plain attribute value.
std::string html_table(const budget::ReportSheet& sheet, const std::string& id, const std::string& caption) {
  const Utf8Text utf8;
  std::string s = "<div class=\"scroll\" role=\"region\" tabindex=\"0\" aria-label=\"" +
                  html_escaped(caption) + "\"><table id=\"" + id + "\"><caption>" + html_escaped(caption) +
                  "</caption><thead><tr>";
  for (const std::string& w : words(sheet.heading)) s += "<th scope=\"col\">" + html_escaped(w) + "</th>";
  s += "</tr></thead><tbody>";
  for (std::size_t i = 0; i < sheet.lines.size(); ++i) {
    const budget::SheetLine& line = sheet.lines[i];
    // A line with a rule before it gets both classes, whether or not it is a total.
    const char* cls = budget::rule_before(sheet, i) ? " class=\"total rule\""
                      : line.total                  ? " class=\"total\""
                                                    : "";
    // A blank-named item's row is named by its number, never by a lone figure.
    const bool item_row = sheet.kind == budget::ReportKind::Monthly && line.key >= 1;
    const std::string label =
        item_row && without_blanks_around(line.name).empty() ? item_words(line.key, line.name)
                                                             : utf8(without_blanks_around(line.label));
    s += std::string("<tr") + cls + "><th scope=\"row\">" + html_escaped(label) + "</th>";
    // There are always six cells, empty ones included, which keeps the columns in line.
    for (const std::string& f : shown_figures(sheet, line)) s += "<td>" + html_escaped(f) + "</td>";
    s += "</tr>";
  }
  return s + "</tbody></table></div>";
}

}  // namespace pwtool
