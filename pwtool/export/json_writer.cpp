/*
 * Turns a table into a JSON array of row objects, using ordered_json because the plain type would
 * sort the keys and lose the column order.
 */
#include "pwtool/export/json_writer.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace pwtool {

namespace {

nlohmann::ordered_json value(const Cell& cell) {
  switch (cell.kind) {
    case Cell::Kind::Number:
      // JSON has no NaN or infinity, so they become null like an empty cell.
      if (!std::isfinite(cell.number)) return nullptr;
      // Whole amounts as integers while they fit, so they print without ".0".
      if (cell.decimals == 0 && std::fabs(cell.number) < 9e15) return static_cast<long long>(cell.number);
      return cell.number;
    case Cell::Kind::Text:
      return cell.text;
    case Cell::Kind::Empty:
      break;
  }
  return nullptr;
}

}  // namespace

std::string json_text(const Table& table) {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const std::vector<Cell>& row : table.rows) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // A row shorter than the header lacks the last keys; cells beyond the header are dropped.
    for (std::size_t i = 0; i < table.columns.size() && i < row.size(); ++i)
      object[table.columns[i]] = value(row[i]);
    rows.push_back(std::move(object));
  }
  return rows.dump(2) + "\n";
}

}  // namespace pwtool
