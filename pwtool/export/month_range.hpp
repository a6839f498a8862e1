#pragma once
#include <optional>
#include <string>
#include <utility>

namespace pwtool {

// "3" or "3-5": the first and last month, 1 to 12, first not after last.
std::optional<std::pair<int, int>> parse_month_range(const std::string& text);

}  // namespace pwtool
