#include "budget/chart_geometry.hpp"

#include <algorithm>
#include <cmath>

#include "budget/index.hpp"
#include "budget/report_figures.hpp"

namespace budget {

namespace {

// No screen has this many rows; a height is held here before it becomes an integer.
constexpr float height_bound = 100;
constexpr int first_work_column = 2;

void widen(ChartRange& r, float v) {
  if (v < r.min_value) r.min_value = v;
  if (v > r.max_value) r.max_value = v;
}

// Right-aligned in its field; a number too wide for the field takes the row
// layout's short form and ends at the last label column, and only its
// characters are written. It may reach left to `leftmost` (the legend's
// neighbour on the legend's row), and takes a shorter form rather than pass it.
ScaleLabel place_label(int row, int column, float value, int leftmost = first_work_column) {
  // A label may borrow the column left of its field before it takes a shorter form.
  PlacedCell c = lay_out_row({amount_cell(column, value)}, label_last_column + 1).front();
  auto end_at_last_column = [&] {
    c.column = std::max(leftmost, label_last_column - static_cast<int>(c.text.size()) + 1);
  };
  if (c.column + static_cast<int>(c.text.size()) - 1 > label_last_column) {
    end_at_last_column();
    if (c.column + static_cast<int>(c.text.size()) - 1 > label_last_column) {
      c = lay_out_row({amount_cell(leftmost, value)}, label_last_column).front();
      end_at_last_column();
    }
  }
  std::size_t lead = c.text.find_first_not_of(' ');
  if (lead != std::string::npos) {
    c.column += static_cast<int>(lead);
    c.text.erase(0, lead);
  }
  return {row, c};
}

// A middle label whose row ends in a half goes to the row below.
int whole_row(double row) { return static_cast<int>(std::floor(row + 0.5)); }

}  // namespace

MonthCounts nonzero_months(const YearSeries& s) {
  MonthCounts n;
  for (int m = 1; m <= month_count; ++m) {
    if (s.budget[at(m)] != 0) ++n.budget_months;
    if (s.actual[at(m)] != 0) ++n.actual_months;
  }
  return n;
}

MonthCounts larger_counts(const MonthCounts& a, const MonthCounts& b) {
  return {std::max(a.budget_months, b.budget_months), std::max(a.actual_months, b.actual_months)};
}

ChartRange item_range(const YearSeries& s) {
  ChartRange r;
  for (int m = 1; m <= month_count; ++m) widen(r, s.budget[at(m)]);
  for (int m = 1; m <= month_count; ++m) widen(r, s.actual[at(m)]);
  return r;
}

ChartRange sub_account_range(const YearSeries& s) {
  ChartRange r = item_range(s);
  r.min_value = 0;
  return r;
}

bool has_chart_data(int item, const ChartRange& r) {
  if (item == 18) return r.min_value != 0 || r.max_value != 0;
  return std::floor(r.max_value) != 0;
}

bool needs_signed_chart(int item, const ChartRange& r) { return item == 18 && r.min_value < 0; }

ChartGeometry ordinary_chart(float max_value) {
  ChartGeometry g;
  g.step = max_value / 20;
  g.labels.push_back(place_label(3, 9, max_value));
  float part = std::floor(max_value / 5);
  float v = max_value;
  for (int j = 1; j <= 4; ++j) {
    v = v - part;
    const int row = 4 * j + 3;
    // The row-19 label shares its row with the legend, which ends in column 9.
    g.labels.push_back(row == g.legend_row ? place_label(row, 9, v, g.legend_column + 6)
                                           : place_label(row, 9, v));
  }
  return g;
}

ChartGeometry signed_chart(float max_value, float min_value) {
  ChartGeometry g;
  float span = max_value - min_value;
  // Only amounts near the limit of the format overflow the span.
  g.step = std::isfinite(span) ? span / 20 : max_value / 20 - min_value / 20;

  float best = max_value;
  float level = max_value;
  g.base_row = 3;
  for (int j = 1; j <= 21; ++j) {
    if (std::fabs(level) < best) {
      best = std::fabs(level);
      g.base_row = j + 2;
    }
    level = level - g.step;
  }
  const int base = g.base_row;
  g.legend_row = base > 15 ? base - 4 : base + 2;
  g.legend_column = 3;

  // A middle label never takes a legend row: it moves one row away from the axis.
  auto off_legend = [&](int row, int away) {
    return row == g.legend_row || row == g.actual_legend_row() ? row + away : row;
  };
  if (base != 3) {
    g.labels.push_back(place_label(3, 7, max_value));
    if (base - 2 > 4)
      g.labels.push_back(
          place_label(off_legend(whole_row(base * 0.5 + 1), -1), 7, std::floor(max_value * 0.5f)));
  }
  if (base != 23) {
    g.labels.push_back(place_label(23, 7, min_value));
    if (23 - base > 4)
      g.labels.push_back(
          place_label(off_legend(whole_row((23 - base) * 0.5 + base), +1), 7, std::floor(min_value * 0.5f)));
  }
  return g;
}

int bar_height(float amount, float step) {
  float h = std::floor(amount / step + 0.5f);
  if (std::isnan(h)) return 0;
  return static_cast<int>(std::clamp(h, -height_bound, height_bound));
}

BarRows bar_rows(float amount, float step, int base_row) {
  int h = bar_height(amount, step);
  BarRows b;
  if (h > 0) {
    b.top = base_row - std::min(h, base_row - chart_top_row);
    b.bottom = base_row - 1;
  } else if (h < 0) {
    int room = chart_bottom_row - base_row;
    b.top = base_row + 1;
    if (-h <= room) {
      b.bottom = base_row - h;
    } else {
      b.bottom = chart_bottom_row - 1;
      b.cut_row = chart_bottom_row;
    }
  }
  return b;
}

ChartTable chart_table(const YearSeries& s, int item, const MonthCounts& counts) {
  ChartTable t;
  t.budget_total = s.budget_total;
  t.actual_total = s.actual_total;
  for (int m = 1; m <= month_count; ++m) t.diff_total += s.budget[at(m)] - s.actual[at(m)];
  t.diff_total = diff_sign(item, t.diff_total, 0);  // the sign of the whole, as for one month
  if (counts.budget_months != 0) t.budget_average = s.budget_total / static_cast<float>(counts.budget_months);
  if (counts.actual_months != 0) t.actual_average = s.actual_total / static_cast<float>(counts.actual_months);
  t.average_difference = diff_sign(item, t.budget_average.value_or(0), t.actual_average.value_or(0));
  return t;
}

}  // namespace budget
