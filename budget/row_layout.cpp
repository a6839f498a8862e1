#include "budget/row_layout.hpp"

#include <algorithm>

#include "budget/number_forms.hpp"

namespace budget {

namespace {

// The blank kept between cells is counted between what they show: a
// right-aligned number's leading blanks and a text's trailing ones count as
// gap, and leading blanks that would fall on the previous cell are dropped.
std::vector<PlacedCell> place(const std::vector<RowCell>& cells) {
  std::vector<PlacedCell> placed;
  int last_shown = -1;  // the previous cell's last character; none yet, so column 1 is free
  for (const RowCell& c : cells) {
    std::size_t first = c.text.find_first_not_of(' ');
    if (first == std::string::npos) {
      placed.push_back({c.column, c.text});
      continue;
    }
    int column = std::max(c.column, last_shown + 2 - static_cast<int>(first));
    std::string text = c.text;
    if (column <= last_shown) {
      text.erase(0, static_cast<std::size_t>(last_shown + 1 - column));
      column = last_shown + 1;
    }
    last_shown = column + static_cast<int>(text.find_last_not_of(' '));
    placed.push_back({column, std::move(text)});
  }
  return placed;
}

int row_end(const std::vector<PlacedCell>& placed) {
  int end = 0;
  for (const PlacedCell& p : placed) end = std::max(end, p.column + static_cast<int>(p.text.size()) - 1);
  return end;
}

}  // namespace

RowCell text_cell(int column, std::string text) { return {column, std::move(text), std::nullopt}; }

RowCell amount_cell(int column, float value) { return {column, format_amount(value), value}; }

RowCell percent_cell(int column, float p) {
  if (p > -1000 && p < 10000) return {column, format_percent(p), p};
  return mark_cell(column + 1);
}

RowCell mark_cell(int column) { return {column, percent_mark, std::nullopt}; }

RowCell share_cell(int column, const std::optional<float>& p) {
  return p ? percent_cell(column, *p) : mark_cell(column + 1);
}

std::vector<PlacedCell> lay_out_row(const std::vector<RowCell>& cells, int last_column) {
  std::vector<RowCell> row = cells;
  for (;;) {
    std::vector<PlacedCell> placed = place(row);
    if (row_end(placed) <= last_column) return placed;
    // The widest number whose short form is shorter gives way first; only
    // when no short form helps do the short forms drop their decimal.
    RowCell* widest = nullptr;
    std::string shorter;
    for (int decimals = 1; decimals >= 0 && !widest; --decimals) {
      for (RowCell& c : row) {
        if (!c.value || c.text.empty() || c.text[0] != '%') continue;
        std::string s = short_number_form(*c.value, decimals);
        if (s.size() >= c.text.size()) continue;
        if (!widest || c.text.size() > widest->text.size()) {
          widest = &c;
          shorter = s;
        }
      }
    }
    if (!widest) return placed;
    widest->text = shorter;
  }
}

}  // namespace budget
