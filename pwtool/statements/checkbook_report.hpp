#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "budget/index.hpp"
#include "datadisk/data_disk.hpp"
#include "datadisk/records.hpp"
#include "pwtool/statements/checkbook_lines.hpp"

namespace pwtool {

// Every statement line with its code and checkbook amount, or why it is
// left out.
void print_checkbook_lines(std::ostream& out, const CheckbookSelection& selection);

// A checkbook disk's entries: date, code, amount, text.
void print_checkbook_entries(std::ostream& out, const std::vector<datadisk::Bytes>& records);

// The items' names the totals show (UTF-8): the data disk's, else those a
// new data disk gets.
using ItemNames = budget::Numbered<std::string, budget::item_count>;
ItemNames new_disk_item_names();
ItemNames item_names_of(datadisk::DataDisk& disk);

// The totals per month and item that the transfer makes of `records` for a
// data disk of `year` (0 when only its last two digits, `year_key`, are
// known), each item by its number and name.
void print_transfer_totals(std::ostream& out, const std::vector<datadisk::Bytes>& records,
                           const std::string& year_key, int year, const ItemNames& names);

// The taken lines whose text has characters a checkbook cannot store, which
// are stored as "?", each named with its line.
void print_unstorable_texts(std::ostream& err, const CheckbookSelection& selection);

// The two last digits of the year most entries have.
std::string most_common_year_key(const std::vector<datadisk::Bytes>& records);

}  // namespace pwtool
