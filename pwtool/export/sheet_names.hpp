#pragma once
#include <string>
#include <vector>

namespace pwtool {

// The names of a workbook's fixed sheets, which no other sheet may take.
inline constexpr const char* year_sheet_name = "Year";
inline constexpr const char* sub_accounts_sheet_name = "Sub-accounts";
inline constexpr const char* amounts_sheet_name = "Amounts";

// Sheet names every spreadsheet accepts for the items' stored names (code
// page 437, the item's number at index k - 1): at most 31 characters, none
// of []:*?/\, not blank, no apostrophe first or last, not "History" nor a
// fixed sheet's name, unique ignoring case. A name that would clash is told
// apart by its item's number ("2 Rent", "13 Rent"). The results are UTF-8.
std::vector<std::string> item_sheet_names(const std::vector<std::string>& stored_names);

// A sheet named in a formula: always quoted, apostrophes doubled.
std::string quoted_sheet(const std::string& name);

}  // namespace pwtool
