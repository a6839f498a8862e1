#pragma once
#include <string>

#include "datadisk/records.hpp"
#include "pwsetup/setup_context.hpp"

namespace pwsetup {

// Adds one checkbook entry to the running totals when it belongs to the
// year `year_key` and names a sub-account; returns whether it was added.
bool add_checkbook_entry(TransferTotals& totals, const datadisk::LedgerEntry& entry,
                         const std::string& year_key);

// Total expense and net income of each month, afresh from the categories.
void complete_item_totals(TransferTotals& totals);

// The amount written for a sub-account total.
float rounded_amount(double total);

}  // namespace pwsetup
