#pragma once
#include <string>

#include "budget/index.hpp"
#include "datadisk/data_disk.hpp"
#include "datadisk/records.hpp"

namespace budget {

// The transfer's running totals of actual amounts from checkbook entries.
struct TransferTotals {
  // [month][category][sub-account], from 1
  Numbered<Numbered<Numbered<double, subaccounts_per_category>, category_count>, month_count> subaccounts{};
  // [month][item], from 1
  Numbered<Numbered<float, item_count>, month_count> items{};
};

// Adds one checkbook entry to the running totals when it belongs to the
// year `year_key` and names a sub-account; returns whether it was added.
bool add_checkbook_entry(TransferTotals& totals, const datadisk::LedgerEntry& entry,
                         const std::string& year_key);

// Total expense and net income of each month, afresh from the categories.
void complete_item_totals(TransferTotals& totals);

// The amount written for a sub-account total.
float rounded_amount(double total);

// Completes the item totals, then writes every actual record of the year
// (items of pwdata3, sub-accounts of pwdata4) as one batch.
void write_actual_year(datadisk::DataDisk& disk, TransferTotals& totals, int reference);

}  // namespace budget
