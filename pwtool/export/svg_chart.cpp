#include "pwtool/export/svg_chart.hpp"

#include <algorithm>
#include <cstdio>

#include "budget/index.hpp"
#include "budget/number_forms.hpp"
#include "pwtool/export/html_escape.hpp"
#include "pwtool/export/month_names.hpp"

namespace pwtool {

namespace {

using budget::at;
using datadisk::SheetKind;

// The chart's words keep the page's size at any width: across, the main
// program's columns from 1 to the bars' end are shares of the chart's
// width; down, its rows are pixels, with room above for the top label's
// ascent and a band below for the months' letters, apart from any bar.
constexpr double row_height = 12;
constexpr double above = 10;
constexpr double chart_bottom = above + (budget::chart_bottom_row - budget::chart_top_row + 1) * row_height;
constexpr double month_band = 20;
constexpr double chart_height = chart_bottom + month_band;
// A bar fills its columns but for a sliver either side.
constexpr double bar_inset = 0.1;

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// A width of `columns` as a share of the chart's: "3.17%".
std::string share(double columns) { return num(columns / budget::last_bar_column * 100) + "%"; }
// Where a column starts.
std::string x_of(double column) { return share(column - 1); }
double y_of(int row) { return above + (row - budget::chart_top_row) * row_height; }

// An amount in the screens' form, without its leading blanks.
std::string amount_words(float value) {
  std::string s = budget::format_amount(value);
  return s.substr(std::min(s.size(), s.find_first_not_of(' ')));
}

std::string average_words(const std::optional<float>& average) {
  return average ? amount_words(*average) : std::string(budget::percent_mark);
}

// `dx` moves the words by pixels from their share of the width.
std::string text_at(const std::string& x, double y, const std::string& anchor, const std::string& cls,
                    const std::string& text, int dx = 0) {
  return "<text x=\"" + x + "\" y=\"" + num(y) + "\"" + (dx ? " dx=\"" + std::to_string(dx) + "\"" : "") +
         " text-anchor=\"" + anchor + "\" class=\"" + cls + "\">" + html_escaped(text) + "</text>";
}

std::string bar(const ChartData& c, const budget::ChartBar& b) {
  const budget::BarRows& rows = b.rows;
  const std::string x = x_of(b.column + bar_inset), w = share(budget::bar_width - 2 * bar_inset);
  const std::string cls = b.kind == SheetKind::Budget ? "bgt" : "act";
  const std::string fill = b.kind == SheetKind::Budget ? " fill=\"url(#" + c.id + "-hatch)\"" : "";
  std::string out;
  if (rows.top <= rows.bottom)
    out += "<rect class=\"" + cls + "\"" + fill + " x=\"" + x + "\" y=\"" + num(y_of(rows.top)) + "\" width=\"" +
           w + "\" height=\"" + num((rows.bottom - rows.top + 1) * row_height) + "\"/>";
  if (rows.cut_row != 0)
    // A bar that needs more room than the chart has ends in an arrow down,
    // drawn in a box of its own that stretches with the columns.
    out += "<svg x=\"" + x + "\" y=\"" + num(y_of(rows.cut_row)) + "\" width=\"" + w + "\" height=\"" +
           num(row_height) + "\" viewBox=\"0 0 2 1\" preserveAspectRatio=\"none\"><path class=\"" + cls +
           " cut\"" + fill + " d=\"M0 0h2l-1 1z\"/></svg>";
  return out;
}

// Where an amount stands against the scale: the bars' own measure, unrounded.
double level_y(float amount, const budget::ChartGeometry& g) {
  double y = y_of(g.base_row) - static_cast<double>(amount) / g.step * row_height;
  if (amount < 0) y += row_height;  // below the axis row, as the bars that hang
  return std::clamp(y, y_of(budget::chart_top_row), chart_bottom);
}

// A line across the bars at `y`.
std::string across(double y) {
  return "x1=\"" + x_of(budget::first_bar_column) + "\" x2=\"100%\" y1=\"" + num(y) + "\" y2=\"" + num(y) + "\"";
}

std::string average_line(float average, const std::string& cls, const budget::ChartGeometry& g) {
  const std::string ends = across(level_y(average, g));
  // A line of the paper's colour beneath keeps the mark visible across bars of its own colour.
  return "<line class=\"avg-halo\" " + ends + "/><line class=\"avg " + cls + "-avg\" " + ends + "/>";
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

// The key and the averages in the page's own words, beneath the chart where no bar reaches them.
std::string caption(const budget::ChartTable& t) {
  std::string s = "<figcaption>";
  const std::pair<const char*, const char*> keys[] = {
      {"bgt", "budget"}, {"act", "actual"}, {"bgt-avg", "average budget"}, {"act-avg", "average actual"}};
  for (auto [cls, words] : keys)
    s += std::string("<span class=\"key\"><span class=\"swatch ") + cls + "\"></span>" + words + "</span> ";
  return s + "<br>" +
         html_escaped("Average: budget " + average_words(t.budget_average) + ", actual " +
                      average_words(t.actual_average) + ", diff " + amount_words(t.average_difference)) +
         "</figcaption>";
}

}  // namespace

std::string svg_chart(const ChartData& c) {
  const budget::ChartGeometry& g = c.sheet.geometry;
  const budget::ChartTable& t = c.sheet.table;
  std::string s = "<svg class=\"chart\" role=\"img\" aria-labelledby=\"" + c.id + "-title\" width=\"100%\" height=\"" +
                  num(chart_height) + "\" xmlns=\"http://www.w3.org/2000/svg\">";
  s += "<title id=\"" + c.id + "-title\">" + html_escaped(title_words(c, t)) + "</title>";
  // The budget's bars are hatched as the screen's shaded ones, the actual ones solid.
  s += "<defs><pattern id=\"" + c.id +
       "-hatch\" width=\"4\" height=\"4\" patternUnits=\"userSpaceOnUse\" patternTransform=\"rotate(45)\">"
       "<rect class=\"hatch-ground\" width=\"4\" height=\"4\"/><rect class=\"hatch-line\" width=\"2\" "
       "height=\"4\"/></pattern></defs>";
  for (const budget::ScaleLabel& l : g.labels) {
    const int end = l.cell.column + static_cast<int>(l.cell.text.size());
    s += text_at(x_of(end), y_of(l.row) + row_height * 0.8, "end", "scale", l.cell.text, -3);
  }
  for (const budget::ChartBar& b : c.sheet.bars) s += bar(c, b);
  s += "<line class=\"axis\" " + across(y_of(g.base_row)) + "/>";
  // Bars hang below an axis above the lowest: a line under its row too.
  if (g.base_row != budget::lowest_base_row) s += "<line class=\"axis\" " + across(y_of(g.base_row) + row_height) + "/>";
  // The months' first letters under their pairs of bars, in the band below every bar.
  const double letters_y = chart_bottom + month_band - 5;
  s += text_at(x_of(budget::axis_words_column), letters_y, "start", "axis-words", "Month");
  for (int m = 1; m <= budget::month_count; ++m)
    s += text_at(x_of(budget::bar_column(m, SheetKind::Budget) + budget::bar_width), letters_y, "middle",
                 "axis-words", std::string(1, month_names[at(m)][0]));
  if (t.budget_average) s += average_line(*t.budget_average, "bgt", g);
  if (t.actual_average) s += average_line(*t.actual_average, "act", g);
  return s + "</svg>" + caption(t);
}

}  // namespace pwtool
