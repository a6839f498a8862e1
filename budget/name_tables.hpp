#pragma once
#include <array>
#include <string>

#include "budget/index.hpp"
#include "datadisk/batch.hpp"
#include "datadisk/data_disk.hpp"

namespace budget {

// The names every screen shows; indices from 1, trailing blanks cut.
struct NameTables {
  Numbered<std::string, item_count> item_names;
  Numbered<std::string, subaccount_count> subaccount_names;  // 10 x (category - 1) + line

  std::string& subaccount_name(int category, int line) {
    return subaccount_names[at(subaccounts_per_category * (category - 1) + line)];
  }
  const std::string& subaccount_name(int category, int line) const {
    return subaccount_names[at(subaccounts_per_category * (category - 1) + line)];
  }
};

// Which names the name save writes: 1 to 16 a category's name, 16 + c the ten
// sub-account names of category c.
using NameWriteFlags = Numbered<bool, 2 * category_count>;

// The sub-account names first, then the item names, each with its own
// reference for the error screen.
void load_names(datadisk::DataDisk& disk, NameTables& names, int subaccount_reference, int item_reference);
// The flagged names, each filled with blanks to its record.
void add_name_writes(datadisk::Batch& batch, const NameTables& names, const NameWriteFlags& flags);
// The flagged names as one batch, each filled with blanks to its record;
// nothing on a sample disk.
void save_names(datadisk::DataDisk& disk, const NameTables& names, const NameWriteFlags& flags,
                bool sample_disk, int reference);

// The text cut before its first run of 17 blanks, and its trailing blanks
// dropped: a stored name or remark as the screens show it.
std::string cut_at_blank_run(const std::string& text);

}  // namespace budget
