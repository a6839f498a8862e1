#pragma once
#include <string>

#include "budget/report_sheet.hpp"

namespace pwtool {

// The sheet as plain text, drawn from column 1: its rows as the screen writes
// them from the label column on, in UTF-8.
std::string report_text(const budget::ReportSheet& sheet);

}  // namespace pwtool
