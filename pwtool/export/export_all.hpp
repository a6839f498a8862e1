#pragma once
#include <string>

#include "datadisk/data_disk.hpp"
#include "pwtool/export/export_table.hpp"

namespace pwtool {

// Every stored amount: for each kind, month and item the item's row (with
// its comment and remarks for a category), then its ten sub-accounts.
Table all_amounts_table(datadisk::DataDisk& disk);

// The same rows as plain text, the amounts in the screen's form.
std::string all_amounts_text(const Table& table);

}  // namespace pwtool
