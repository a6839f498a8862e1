#pragma once
#include <string>
#include <vector>

namespace pwtool {

// One cell of an exported row: empty (where the screen shows the mark, or a
// field that does not apply), a number with its decimals, or a text.
struct Cell {
  enum class Kind { Empty, Number, Text };
  Kind kind = Kind::Empty;
  double number = 0;
  int decimals = 0;
  std::string text;

  static Cell empty() { return {}; }
  static Cell whole(double value) { return {Kind::Number, value, 0, {}}; }
  static Cell tenths(double value) { return {Kind::Number, value, 1, {}}; }
  static Cell of_text(std::string text) { return {Kind::Text, 0, 0, std::move(text)}; }
};

// The rows of an export under their column names: the CSV header and the JSON keys.
struct Table {
  std::vector<std::string> columns;
  std::vector<std::vector<Cell>> rows;
};

}  // namespace pwtool
