#pragma once
#include <string>

#include "datadisk/data_disk.hpp"

namespace pwtool {

// The whole year as one HTML5 page with no script and nothing to fetch: a
// summary, the monthly report of the year, each item's yearly table beside
// its bar chart, and each category's sub-account report of the year.
std::string html_page(datadisk::DataDisk& disk);

}  // namespace pwtool
