#pragma once
#include <string>
#include <vector>

namespace datadisk {

inline constexpr std::size_t screen_text_count = 50;

// The items of a sequential text file: separated by line ends or commas; a
// quoted item keeps its blanks and commas, an unquoted one loses its
// leading and trailing blanks.
std::vector<std::string> parse_text_items(const std::string& contents);

}  // namespace datadisk
