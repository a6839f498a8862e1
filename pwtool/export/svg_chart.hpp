#pragma once
#include <string>

#include "budget/chart_sheet.hpp"

namespace pwtool {

// One item's bar chart on the page: its sheet and the name it is charted
// for (UTF-8).
struct ChartData {
  budget::ChartSheet sheet;
  std::string name;
  std::string id;  // unique on the page: the chart's pattern and title hang on it
};

// The chart, which has data, as inline SVG that spans its box, its words at
// the page's size: the main program's bars and scale, with the two averages
// marked as lines; then, as the figure's caption, the key and the averages
// in words. Its title says every figure in words.
std::string svg_chart(const ChartData& chart);

}  // namespace pwtool
