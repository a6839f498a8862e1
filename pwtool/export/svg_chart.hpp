#pragma once
#include <string>

#include "budget/chart_geometry.hpp"
#include "budget/year_series.hpp"

namespace pwtool {

// What one item's bar chart shows: its twelve months, the divisors of its
// averages and the name it is charted for (UTF-8).
struct ChartData {
  int item = 1;
  budget::YearSeries series;
  budget::MonthCounts counts;
  std::string name;
  std::string id;  // unique on the page: the chart's pattern and title hang on it
};

// Whether the main program draws a chart for it at all.
bool has_chart(const ChartData& chart);

// The chart as inline SVG that spans its box, its words at the page's size:
// the main program's bars and scale, with the two averages marked as lines;
// then, as the figure's caption, the key and the averages in words. Its
// title says every figure in words.
std::string svg_chart(const ChartData& chart);

}  // namespace pwtool
