/*
 * Moves the item and sub-account names between the disk's fixed-length records and the tables in
 * memory. Loading cuts the blanks that fill a record, and saving puts them back for the flagged
 * names, all in one batch. The number of a name is both its record number and its index in the
 * table.
 */
#include "budget/name_tables.hpp"

#include "budget/index.hpp"
#include "cp437/trim.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/openers.hpp"
#include "datadisk/record_layout.hpp"
#include "datadisk/records.hpp"

namespace budget {

// Without such a run find gives npos, and substr then keeps the whole text for the right trim.
// Shorter runs inside the text survive.
std::string cut_at_blank_run(const std::string& text) {
  return cp437::trim_right(text.substr(0, text.find(std::string(17, ' '))));
}

void load_names(datadisk::DataDisk& disk, NameTables& names, int subaccount_reference, int item_reference) {
  datadisk::RecordFile lines = datadisk::open_subaccount_names(disk);
  for (int s = 1; s <= datadisk::subaccount_count; ++s)
    names.subaccount_names[at(s)] = cut_at_blank_run(datadisk::decode_text(
        lines.read_record(s, subaccount_reference), datadisk::subaccount_name_length));
  datadisk::RecordFile items = datadisk::open_item_names(disk);
  for (int i = 1; i <= datadisk::item_count; ++i)
    names.item_names[at(i)] = cut_at_blank_run(
        datadisk::decode_text(items.read_record(i, item_reference), datadisk::item_name_length));
}

// Flags above 16 stand for groups of lines, not for items: flag 17 means the lines of category 1,
// and the names of items 17 and 18 are not written at all. Flag 19 is category 3, whose lines are
// records 21 to 30.
void add_name_writes(datadisk::Batch& batch, const NameTables& names, const NameWriteFlags& flags) {
  using datadisk::file::item_names;
  using datadisk::file::subaccount_names;
  for (int c = 1; c <= datadisk::category_count; ++c)
    if (flags[at(c)])
      batch.write(item_names, datadisk::item_name_length, c,
                  datadisk::encode_text(names.item_names[at(c)], datadisk::item_name_length));
  for (int c = 1; c <= datadisk::category_count; ++c)
    if (flags[at(datadisk::category_count + c)])
      for (int s = datadisk::subaccounts_per_category * (c - 1) + 1;
           s <= datadisk::subaccounts_per_category * c; ++s)
        batch.write(subaccount_names, datadisk::subaccount_name_length, s,
                    datadisk::encode_text(names.subaccount_names[at(s)], datadisk::subaccount_name_length));
}

// With no flag set the batch stays empty and the disk is not touched. The flags are left as they
// were.
void save_names(datadisk::DataDisk& disk, const NameTables& names, const NameWriteFlags& flags, bool sample_disk,
                int reference) {
  if (sample_disk) return;
  datadisk::Batch batch;
  add_name_writes(batch, names, flags);
  if (!batch.empty()) disk.commit(batch, reference);
}

}  // namespace budget
