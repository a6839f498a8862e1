#pragma once
#include <algorithm>
#include <array>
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
// The number of the last batch, which readers compare (batch_sequence.hpp).
inline const std::string batch_sequence = "pwseq";
inline const std::string history = "pwhist";
inline const std::string screen_texts = "sdata";
inline const std::string checkbook_pointer = "pointer";
inline const std::string checkbook_entries = "lkdata";

// The data disk's own files, in the order the programs look for them.
inline const std::array<std::string, 5> data_disk_files = {year, item_names, subaccount_names, item_amounts,
                                                           subaccount_amounts};
// The checkbook's two files, which pwtool writes into a drive's folder as
// one batch.
inline const std::array<std::string, 2> checkbook_files = {checkbook_pointer, checkbook_entries};
}  // namespace file

inline bool is_data_file(const std::string& name) {
  return std::ranges::find(file::data_disk_files, name) != file::data_disk_files.end();
}

// The files a journal may name: the data files and the checkbook's.
inline bool is_journal_target(const std::string& name) {
  return is_data_file(name) || std::ranges::find(file::checkbook_files, name) != file::checkbook_files.end();
}

}  // namespace datadisk
