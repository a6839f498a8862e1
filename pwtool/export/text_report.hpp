#pragma once
#include <string>

#include "pwtool/export/export_reports.hpp"

namespace pwtool {

// The report as plain text: its rows as the screen writes them, from the
// name column on, with the same number forms, marks and row layout.
std::string report_text(const Report& report);

}  // namespace pwtool
