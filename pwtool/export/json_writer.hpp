#pragma once
#include <string>

#include "pwtool/export/export_table.hpp"

namespace pwtool {

// An array of objects, one a row, with the table's columns as keys in their
// order; numbers as numbers, empty cells as null.
std::string json_text(const Table& table);

}  // namespace pwtool
