/*
 * Sorts checkbook entries into month, category and sub-account sums held in one TransferTotals.
 * complete_item_totals belongs after the last add_checkbook_entry, since later entries change the
 * categories it adds up. Sub-accounts keep their cents; rounding happens only in what is derived
 * from them.
 */
#include "pwsetup/checkbook_totals.hpp"

#include <cmath>

#include "datadisk/text_value.hpp"

namespace pwsetup {

namespace {
// A field's value as a whole index, or -1 when it is not one.
int whole(double value) {
  // The range is checked before the cast, because converting a double that int cannot hold is
  // undefined.
  if (!std::isfinite(value) || value != std::floor(value) || value < -1 || value > 1000) return -1;
  return static_cast<int>(value);
}
}  // namespace

float rounded_amount(double total) { return static_cast<float>(std::floor(total + 0.5)); }

bool add_checkbook_entry(TransferTotals& totals, const datadisk::LedgerEntry& entry,
                         const std::string& year_key) {
  if (entry.date.substr(4, 2) != year_key) return false;
  if (datadisk::text_value(entry.code) < 99) return false;
  int category = whole(datadisk::text_value(entry.code.substr(0, 2)));
  int line = whole(datadisk::text_value(entry.code.substr(2, 2)));
  int month = whole(datadisk::text_value(entry.date.substr(0, 2)));
  if (category > 16 || line > 10) return false;
  // Outside the data disk's records: no month, no category.
  if (category < 1 || line < 0 || month < 1 || month > 12) return false;
  // A line of 00 means the tenth sub-account, so codes 0300 and 0310 both add to slot 10 of
  // category 3.
  if (line == 0) line = 10;
  auto& subaccounts = totals.subaccounts[static_cast<std::size_t>(month)][static_cast<std::size_t>(category)];
  subaccounts[static_cast<std::size_t>(line)] += entry.amount;
  double sum = 0;
  // Each sub-account is rounded before adding, so the item equals the sum of the rounded amounts:
  // 10.4 and 10.4 give 20, not 21.
  for (int s = 1; s <= 10; ++s) sum += std::floor(subaccounts[static_cast<std::size_t>(s)] + 0.5);
  totals.items[static_cast<std::size_t>(month)][static_cast<std::size_t>(category)] = static_cast<float>(sum);
  return true;
}

void complete_item_totals(TransferTotals& totals) {
  for (std::size_t m = 1; m <= 12; ++m) {
    auto& items = totals.items[m];
    float expense = 0;
    for (std::size_t c = 2; c <= 16; ++c) expense += items[c];
    items[17] = expense;
    items[18] = items[1] - items[17];
  }
}

}  // namespace pwsetup
