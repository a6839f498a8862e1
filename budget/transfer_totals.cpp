/*
 * Sums checkbook entries into monthly sub-account and item totals, then writes them out as the
 * year's actual records. Each accepted entry updates its line and its category at once, while
 * items 17 and 18 are filled only by complete_item_totals, which write_actual_year calls before
 * encoding. Lines keep their fractions in memory and are rounded when summed or written.
 */
#include "budget/transfer_totals.hpp"

#include <cmath>

#include "budget/index.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/openers.hpp"
#include "datadisk/record_layout.hpp"
#include "datadisk/text_value.hpp"

namespace budget {

namespace {
// A field's value as a whole index, or -1 when it is not one.
int whole(double value) {
  // The range is checked before the cast, so a huge value cannot overflow int; callers reject -1
  // as out of range.
  if (!std::isfinite(value) || value != std::floor(value) || value < -1 || value > 1000) return -1;
  return static_cast<int>(value);
}
}  // namespace

// Halves go upwards, also below zero: 2.5 becomes 3 and -2.5 becomes -2.
float rounded_amount(double total) { return static_cast<float>(std::floor(total + 0.5)); }

bool add_checkbook_entry(TransferTotals& totals, const datadisk::LedgerEntry& entry,
                         const std::string& year_key) {
  if (entry.date.substr(4, 2) != year_key) return false;
  // Codes read as category times 100 plus line, so 0100 is the lowest usable one; 0099 passes here
  // but falls to the category check below.
  if (datadisk::text_value(entry.code) < 99) return false;
  int category = whole(datadisk::text_value(entry.code.substr(0, 2)));
  int line = whole(datadisk::text_value(entry.code.substr(2, 2)));
  int month = whole(datadisk::text_value(entry.date.substr(0, 2)));
  if (category > category_count || line > subaccounts_per_category) return false;
  // Outside the data disk's records: no month, no category.
  if (category < 1 || line < 0 || month < 1 || month > month_count) return false;
  // Code 0300 thus lands on the same line as 0310.
  if (line == 0) line = subaccounts_per_category;  // code 00 is the tenth line
  auto& subaccounts = totals.subaccounts[at(month)][at(category)];
  subaccounts[at(line)] += entry.amount;
  // Summed afresh from rounded lines so that the category equals the lines as written: two lines
  // of 10.5 give 22, not 21.
  double sum = 0;
  for (int s = 1; s <= subaccounts_per_category; ++s) sum += std::floor(subaccounts[at(s)] + 0.5);
  totals.items[at(month)][at(category)] = static_cast<float>(sum);
  return true;
}

void complete_item_totals(TransferTotals& totals) {
  for (std::size_t m = 1; m <= month_count; ++m) {
    auto& items = totals.items[m];
    float expense = 0;
    for (std::size_t c = 2; c <= category_count; ++c) expense += items[c];
    // Item 18 reads item 17, so this order matters.
    items[17] = expense;
    items[18] = items[1] - items[17];
  }
}

void write_actual_year(datadisk::DataDisk& disk, TransferTotals& totals, int reference) {
  using datadisk::SheetKind;
  complete_item_totals(totals);
  const datadisk::RecordFile items = datadisk::open_item_amounts(disk);
  const datadisk::RecordFile lines = datadisk::open_subaccount_amounts(disk);
  datadisk::Batch batch;
  // Zero totals are written too, which clears amounts left from an earlier transfer.
  for (int m = 1; m <= month_count; ++m)
    for (int i = 1; i <= datadisk::item_count; ++i) {
      datadisk::ItemRecord record;
      record.amount = totals.items[at(m)][at(i)];
      items.write_record(batch, datadisk::item_record(SheetKind::Actual, m, i),
                         datadisk::encode_item_record(record, reference));
    }
  for (int m = 1; m <= month_count; ++m)
    for (int c = 1; c <= datadisk::category_count; ++c)
      for (int s = 1; s <= subaccounts_per_category; ++s)
        lines.write_record(batch, datadisk::subaccount_record(SheetKind::Actual, m, c, s),
                           datadisk::encode_amount(rounded_amount(totals.subaccounts[at(m)][at(c)][at(s)]), reference));
  batch.describe("transfer: actual amounts of the year rewritten");
  disk.commit(batch, reference);
}

}  // namespace budget
