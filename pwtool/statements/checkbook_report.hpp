#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "datadisk/records.hpp"
#include "pwtool/statements/checkbook_lines.hpp"

namespace pwtool {

// Every statement line with its code and checkbook amount, or why it is
// left out.
void print_checkbook_lines(std::ostream& out, const CheckbookSelection& selection);

// A checkbook disk's entries: date, code, amount, text.
void print_checkbook_entries(std::ostream& out, const std::vector<datadisk::Bytes>& records);

// The totals per month and category that the transfer makes of `records`
// for a data disk whose year ends in `year_key`.
void print_transfer_totals(std::ostream& out, const std::vector<datadisk::Bytes>& records,
                           const std::string& year_key);

// The two last digits of the year most entries have.
std::string most_common_year_key(const std::vector<datadisk::Bytes>& records);

}  // namespace pwtool
