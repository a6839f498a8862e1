#include "pwtool/export/text_report.hpp"

#include "pwtool/disk/utf8_text.hpp"

namespace pwtool {

namespace {

// Each cell written at its column, as on a screen row.
std::string drawn(const std::vector<budget::PlacedCell>& cells) {
  std::string line;
  for (const budget::PlacedCell& c : cells) {
    std::size_t at = static_cast<std::size_t>(c.column - 1);
    if (line.size() < at) line.resize(at, ' ');
    line.replace(at, std::min(c.text.size(), line.size() - at), c.text);
  }
  return line;
}

}  // namespace

std::string report_text(const budget::ReportSheet& sheet) {
  const Utf8Text utf8;
  std::string out;
  for (const std::string& title : sheet.titles) out += utf8(title) + "\n";
  out += "\n" + sheet.heading + "\n" + sheet.rule + "\n";
  for (std::size_t i = 0; i < sheet.lines.size(); ++i) {
    if (budget::rule_before(sheet, i)) out += sheet.rule + "\n";
    // A stored text takes one column a character, in code page 437 as in UTF-8.
    out += utf8(drawn(budget::place_line(sheet, sheet.lines[i], 1, 1))) + "\n";
  }
  return out;
}

}  // namespace pwtool
