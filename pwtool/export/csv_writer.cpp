/*
 * Renders a table as CSV text: each cell of a row passes through cell_text, which formats numbers
 * and guards and quotes texts, and add_row joins the fields of a line.
 */
#include "pwtool/export/csv_writer.hpp"

#include "pwtool/export/number_text.hpp"

namespace pwtool {

namespace {

std::string field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  // The text 5" pipe becomes "5"" pipe".
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// A text a spreadsheet would take for a formula ("=1+1", "@SUM", "-2") gets
// the common guard, a leading apostrophe, and stays a text.
std::string guarded(const std::string& text) {
  if (!text.empty() && std::string("=+-@\t\r").find(text.front()) != std::string::npos) return "'" + text;
  return text;
}

std::string cell_text(const Cell& cell) {
  switch (cell.kind) {
    case Cell::Kind::Number:
      return plain_number(cell.number, cell.decimals);
    case Cell::Kind::Text:
      // Guarding comes before quoting, so the apostrophe lands inside the quotes: -2,5 becomes
      // "'-2,5". A Number cell skips both, so a negative amount stays a number.
      return field(guarded(cell.text));
    case Cell::Kind::Empty:
      break;
  }
  return "";
}

void add_row(std::string& out, const std::vector<std::string>& fields) {
  // An Empty cell still takes its place between the commas, which keeps the columns aligned.
  for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "," : "") + fields[i];
  out += "\r\n";
}

}  // namespace

std::string csv_text(const Table& table) {
  std::string out;
  std::vector<std::string> header;
  for (const std::string& c : table.columns) header.push_back(field(c));
  add_row(out, header);
  for (const std::vector<Cell>& row : table.rows) {
    std::vector<std::string> fields;
    for (const Cell& c : row) fields.push_back(cell_text(c));
    add_row(out, fields);
  }
  return out;
}

}  // namespace pwtool
