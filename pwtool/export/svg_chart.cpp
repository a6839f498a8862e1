#include "pwtool/export/svg_chart.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "budget/index.hpp"
#include "budget/number_forms.hpp"
#include "pwtool/disk/utf8_text.hpp"
#include "pwtool/export/html_escape.hpp"
#include "pwtool/export/month_names.hpp"

namespace pwtool {

namespace {

using budget::at;
using datadisk::SheetKind;

// One screen cell of the chart: from column 1 to the bars' end and from the
// chart's top row to its bottom one, as the main program draws it, then room
// for the average marks' words.
constexpr double cell_width = 10;
constexpr double row_height = 12;
constexpr double mark_words_width = 80;
constexpr double chart_width = budget::last_bar_column * cell_width + mark_words_width;
constexpr double chart_height = (budget::chart_bottom_row - budget::chart_top_row + 2) * row_height;
// Where the bars and the lines across them start and end.
constexpr double bars_left = (budget::first_bar_column - 1) * cell_width;
constexpr double bars_right = budget::last_bar_column * cell_width;
constexpr double bar_drawn_width = budget::bar_width * cell_width - 2;  // a gap between neighbours

double x_of(int column) { return (column - 1) * cell_width; }
double y_of(int row) { return (row - budget::chart_top_row) * row_height; }

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  std::string s = buf;
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

// An amount in the screens' form, without its leading blanks.
std::string amount_words(float value) {
  std::string s = budget::format_amount(value);
  return s.substr(std::min(s.size(), s.find_first_not_of(' ')));
}

std::string average_words(const std::optional<float>& average) {
  return average ? amount_words(*average) : std::string(budget::percent_mark);
}

std::string text_at(double x, double y, const std::string& anchor, const std::string& cls,
                    const std::string& text) {
  return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" text-anchor=\"" + anchor + "\" class=\"" + cls +
         "\">" + html_escaped(text) + "</text>";
}

std::string bar(const ChartData& c, const budget::ChartBar& b) {
  const budget::BarRows& rows = b.rows;
  const double x = x_of(b.column) + 1;
  const double w = bar_drawn_width;
  const std::string cls = b.kind == SheetKind::Budget ? "bgt" : "act";
  const std::string fill = b.kind == SheetKind::Budget ? " fill=\"url(#" + c.id + "-hatch)\"" : "";
  std::string out;
  if (rows.top <= rows.bottom)
    out += "<rect class=\"" + cls + "\"" + fill + " x=\"" + num(x) + "\" y=\"" + num(y_of(rows.top)) +
           "\" width=\"" + num(w) + "\" height=\"" + num((rows.bottom - rows.top + 1) * row_height) + "\"/>";
  if (rows.cut_row != 0) {
    // A bar that needs more room than the chart has ends in an arrow down.
    const double y = y_of(rows.cut_row);
    out += "<path class=\"" + cls + " cut\" d=\"M" + num(x) + " " + num(y) + "h" + num(w) + "l-" +
           num(w / 2) + " " + num(row_height) + "z\"/>";
  }
  return out;
}

// Where an amount stands against the scale: the bars' own measure, unrounded.
double level_y(float amount, const budget::ChartGeometry& g) {
  double y = y_of(g.base_row) - static_cast<double>(amount) / g.step * row_height;
  if (amount < 0) y += row_height;  // below the axis row, as the bars that hang
  return std::clamp(y, 0.0, chart_height - row_height);
}

std::string average_mark(float average, const std::string& cls, const std::string& words, double words_y,
                         const budget::ChartGeometry& g) {
  const double y = level_y(average, g);
  const std::string ends = "\" x1=\"" + num(bars_left) + "\" x2=\"" + num(bars_right) +
                           "\" y1=\"" + num(y) + "\" y2=\"" + num(y) + "\"/>";
  // A line of the paper's colour beneath keeps the mark visible across bars of its own colour.
  return "<line class=\"avg-halo" + ends + "<line class=\"avg " + cls + "-avg" + ends +
         text_at(bars_right + 4, words_y, "start", "mark", words);
}

std::string title_words(const ChartData& c, const budget::ChartTable& t) {
  std::string words = "Bar chart for " + c.name + ", budget against actual by month:";
  for (int m = 1; m <= budget::month_count; ++m)
    words += std::string(m == 1 ? " " : "; ") + month_names[at(m)] + " budget " +
             amount_words(c.sheet.series.budget[at(m)]) + ", actual " + amount_words(c.sheet.series.actual[at(m)]);
  words += ". Total budget " + amount_words(t.budget_total) + ", actual " + amount_words(t.actual_total) +
           ", difference " + amount_words(t.diff_total) + ". Average budget " +
           average_words(t.budget_average) + ", actual " + average_words(t.actual_average) + ", difference " +
           amount_words(t.average_difference) + ".";
  return words;
}

}  // namespace

std::string svg_chart(const ChartData& c) {
  const budget::ChartGeometry& g = c.sheet.geometry;
  const budget::ChartTable& t = c.sheet.table;
  const double words_row_y = chart_height + row_height;  // the averages' line below the chart
  // Half a row above the top one, so that a label there keeps its ascent
  // when the page enlarges the chart's words.
  const double above = row_height / 2;
  std::string s = "<svg class=\"chart\" role=\"img\" aria-labelledby=\"" + c.id + "-title\" viewBox=\"0 " +
                  num(-above) + " " + num(chart_width) + " " + num(words_row_y + row_height / 2 + above) +
                  "\" xmlns=\"http://www.w3.org/2000/svg\">";
  s += "<title id=\"" + c.id + "-title\">" + html_escaped(title_words(c, t)) + "</title>";
  // The budget's bars are hatched as the screen's shaded ones, the actual ones solid.
  s += "<defs><pattern id=\"" + c.id +
       "-hatch\" width=\"4\" height=\"4\" patternUnits=\"userSpaceOnUse\" patternTransform=\"rotate(45)\">"
       "<rect class=\"hatch-ground\" width=\"4\" height=\"4\"/><rect class=\"hatch-line\" width=\"2\" "
       "height=\"4\"/></pattern></defs>";
  for (const budget::ScaleLabel& l : g.labels) {
    const int end = l.cell.column + static_cast<int>(l.cell.text.size());
    s += text_at(x_of(end) - 2, y_of(l.row) + row_height * 0.8, "end", "scale", l.cell.text);
  }
  // The legend, where the screen has it.
  const double legend_x = x_of(g.legend_column);
  for (SheetKind kind : {SheetKind::Budget, SheetKind::Actual}) {
    const int row = kind == SheetKind::Budget ? g.legend_row : g.actual_legend_row();
    const bool is_budget = kind == SheetKind::Budget;
    s += text_at(legend_x, y_of(row) + row_height * 0.8, "start", "legend", is_budget ? "bgt" : "act");
    s += "<rect class=\"" + std::string(is_budget ? "bgt" : "act") + "\"" +
         (is_budget ? " fill=\"url(#" + c.id + "-hatch)\"" : std::string()) + " x=\"" +
         num(legend_x + budget::legend_bar_offset * cell_width) + "\" y=\"" + num(y_of(row) + 1) +
         "\" width=\"" + num(bar_drawn_width) + "\" height=\"" + num(row_height - 2) + "\"/>";
  }
  for (const budget::ChartBar& b : c.sheet.bars) s += bar(c, b);
  // The month axis: its row holds the months' first letters under their pairs of bars.
  const double axis_y = y_of(g.base_row);
  s += "<line class=\"axis\" x1=\"" + num(bars_left) + "\" x2=\"" + num(bars_right) + "\" y1=\"" +
       num(axis_y) + "\" y2=\"" + num(axis_y) + "\"/>";
  // Bars hang below an axis above the lowest: a line under its row too.
  if (g.base_row != budget::lowest_base_row)
    s += "<line class=\"axis\" x1=\"" + num(bars_left) + "\" x2=\"" + num(bars_right) +
         "\" y1=\"" + num(axis_y + row_height) + "\" y2=\"" + num(axis_y + row_height) + "\"/>";
  s += text_at(x_of(budget::axis_words_column), axis_y + row_height * 0.8, "start", "axis-words", "Month");
  for (int m = 1; m <= budget::month_count; ++m)
    s += text_at(x_of(budget::bar_column(m, SheetKind::Budget)) + budget::bar_width * cell_width,
                 axis_y + row_height * 0.8,
                 "middle", "axis-words", std::string(1, month_names[at(m)][0]));
  // The averages, each a line across the months; their words apart when the lines are close.
  double budget_words_y = 0, actual_words_y = 0;
  if (t.budget_average) budget_words_y = level_y(*t.budget_average, g) + 4;
  if (t.actual_average) actual_words_y = level_y(*t.actual_average, g) + 4;
  constexpr double words_apart = row_height + 3;
  if (t.budget_average && t.actual_average && std::fabs(budget_words_y - actual_words_y) < words_apart) {
    const double mid = (budget_words_y + actual_words_y) / 2;
    const double half = (budget_words_y <= actual_words_y ? words_apart : -words_apart) / 2;
    budget_words_y = mid - half;
    actual_words_y = mid + half;
  }
  // Words above the top row would be cut off: the pair moves down together.
  const double top_words = std::min(t.budget_average ? budget_words_y : chart_height,
                                    t.actual_average ? actual_words_y : chart_height);
  if (top_words < row_height) {
    budget_words_y += row_height - top_words;
    actual_words_y += row_height - top_words;
  }
  if (t.budget_average) s += average_mark(*t.budget_average, "bgt", "avg bgt", budget_words_y, g);
  if (t.actual_average) s += average_mark(*t.actual_average, "act", "avg act", actual_words_y, g);
  s += text_at(bars_left, words_row_y, "start", "averages",
               "Average: budget " + average_words(t.budget_average) + ", actual " +
                   average_words(t.actual_average) + ", diff " + amount_words(t.average_difference));
  return s + "</svg>";
}

}  // namespace pwtool
