/*
 * Builds the batch that fills a new data disk: the year, the names of items and sub-accounts, and
 * blank amounts. Nothing is written here; the caller commits the batch. For each file all records
 * are queued first and then its exact size is set.
 */
#include "datadisk/initial_contents.hpp"

#include "datadisk/file_names.hpp"
#include "datadisk/record_layout.hpp"
#include "datadisk/records.hpp"

namespace datadisk {

const std::array<const char*, item_count + 1> default_item_names = {
    "",           "Income ",   "Rent ",     "Utilities ",     "Car Payment ", "Groceries ", "Auto/Trans ",
    "Maint/Rep ", "Med/Dent ", "Clothing ", "Education ",     "Recreation ",  "Savings ",   "VISA/MC ",
    "Other 1 ",   "Other 2 ",  "Other 3 ",  "Total Expense ", "Net Income ",
};

std::string default_subaccount_name(int category, int line) {
  return std::string(default_item_names[static_cast<std::size_t>(category)]) + " " + std::to_string(line);
}

Batch initialisation_batch(const std::string& year_text, int reference) {
  Batch b;
  b.write(file::year, year_length, 1, encode_text(year_text, year_length));
  b.set_size(file::year, year_length);
  for (int i = 1; i <= item_count; ++i)
    b.write(file::item_names, item_name_length, i,
            encode_text(default_item_names[static_cast<std::size_t>(i)], item_name_length));
  b.set_size(file::item_names, item_count * item_name_length);
  for (int c = 1; c <= category_count; ++c)
    for (int s = 1; s <= subaccounts_per_category; ++s)
      b.write(file::subaccount_names, subaccount_name_length, subaccounts_per_category * (c - 1) + s,
              encode_text(default_subaccount_name(c, s), subaccount_name_length));
  b.set_size(file::subaccount_names, subaccount_count * subaccount_name_length);
  // All item records start out alike, so one encoded record serves for the whole loop; the zero
  // amount below is reused the same way.
  Bytes blank_item = encode_item_record(ItemRecord{}, reference);
  for (int r = 1; r <= item_record_count; ++r) b.write(file::item_amounts, item_record_length, r, blank_item);
  b.set_size(file::item_amounts, item_record_count * item_record_length);
  Bytes zero = encode_amount(0, reference);
  for (int r = 1; r <= subaccount_record_count; ++r)
    b.write(file::subaccount_amounts, amount_record_length, r, zero);
  b.set_size(file::subaccount_amounts, subaccount_record_count * amount_record_length);
  return b;
}

}  // namespace datadisk
