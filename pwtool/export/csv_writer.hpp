#pragma once
#include <string>

#include "pwtool/export/export_table.hpp"

namespace pwtool {

// RFC 4180: a header row, CRLF line ends, a field quoted when it holds a
// comma, a quote or a line end, its quotes doubled; numbers with a dot.
std::string csv_text(const Table& table);

}  // namespace pwtool
