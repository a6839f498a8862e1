#pragma once
#include <string>

namespace datadisk {

// The files of a data disk and of the program disk.
namespace file {
inline const std::string year = "year";
inline const std::string item_names = "pwdata1";
inline const std::string subaccount_names = "pwdata2";
inline const std::string item_amounts = "pwdata3";
inline const std::string subaccount_amounts = "pwdata4";
inline const std::string journal = "pwjrnl";
inline const std::string screen_texts = "sdata";
inline const std::string checkbook_pointer = "pointer";
inline const std::string checkbook_entries = "lkdata";
}  // namespace file

inline bool is_data_file(const std::string& name) {
  return name == file::year || name == file::item_names || name == file::subaccount_names ||
         name == file::item_amounts || name == file::subaccount_amounts;
}

// The files a journal may name: the data files, and the checkbook's two
// files, which pwtool writes into a drive's folder as one batch.
inline bool is_journal_target(const std::string& name) {
  return is_data_file(name) || name == file::checkbook_pointer || name == file::checkbook_entries;
}

}  // namespace datadisk
