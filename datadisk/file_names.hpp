#pragma once
#include <string>

namespace datadisk {

// The files of a data disk, their record lengths and record counts.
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

inline constexpr int year_length = 4;
inline constexpr int item_name_length = 14;
inline constexpr int subaccount_name_length = 15;
inline constexpr int item_record_length = 154;
inline constexpr int amount_record_length = 4;
inline constexpr int pointer_record_length = 6;
inline constexpr int entry_record_length = 61;

inline constexpr int item_count = 18;
inline constexpr int category_count = 16;
inline constexpr int subaccount_count = 160;
inline constexpr int item_record_count = 432;
inline constexpr int subaccount_record_count = 3840;
// What the checkbook's 16-bit count can reach.
inline constexpr int largest_entry_count = 32767;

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
