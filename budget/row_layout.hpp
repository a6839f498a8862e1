#pragma once
#include <optional>
#include <string>
#include <vector>

namespace budget {

// One cell of a screen row: where its field starts and what it shows.
struct RowCell {
  int column = 1;
  std::string text;
  // For a number: its value, so that a too-wide form can be shortened.
  std::optional<double> value;
};

struct PlacedCell {
  int column = 1;
  std::string text;
  bool operator==(const PlacedCell&) const = default;
};

RowCell text_cell(int column, std::string text);
// "#######" at `column`.
RowCell amount_cell(int column, float value);
// "####.#" at `column` when -1000 < p < 10000, else the mark at `column` + 1;
// both forms end in the same column.
RowCell percent_cell(int column, float p);
// The mark at `column` itself.
RowCell mark_cell(int column);
// A share of a report row: `percent_cell`, or the mark when there is none.
RowCell share_cell(int column, const std::optional<float>& p);

// Places the cells of a row from left to right: each at its column, or one
// blank after the previous cell's end when that is further right. When the row
// would then pass `last_column`, the widest too-wide numbers take the short
// exponent form, one at a time, until it fits. Digits are never cut.
std::vector<PlacedCell> lay_out_row(const std::vector<RowCell>& cells, int last_column = 79);

}  // namespace budget
