#pragma once
#include <map>
#include <string>
#include <vector>

#include "budget/name_tables.hpp"
#include "datadisk/records.hpp"

namespace pwtool {

// What putting `after` in place of `now` changes in the files of a disk, a
// line an item, in the words of copy-budget's dry run: "budget month 3,
// Food: 100 -> 250, comment", "names: item 3 Food -> Groceries".
std::vector<std::string> change_lines(const std::map<std::string, datadisk::Bytes>& now,
                                      const std::map<std::string, datadisk::Bytes>& after,
                                      const budget::NameTables& names);

}  // namespace pwtool
