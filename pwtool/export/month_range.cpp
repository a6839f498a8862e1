/*
 * Reads a month or a range of months, "3" or "3-11", into a first and last month, and gives
 * nullopt for anything else, such as "13", "3-" or "11-3".
 */
#include "pwtool/export/month_range.hpp"

#include "budget/index.hpp"

namespace pwtool {

namespace {

std::optional<int> month(const std::string& text) {
  // Two characters at most: "03" is read as 3, "003" is refused, and m cannot overflow.
  if (text.empty() || text.size() > 2) return std::nullopt;
  int m = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    m = m * 10 + (c - '0');
  }
  if (m < 1 || m > budget::month_count) return std::nullopt;
  return m;
}

}  // namespace

std::optional<std::pair<int, int>> parse_month_range(const std::string& text) {
  std::size_t dash = text.find('-');
  // Without a dash, substr up to npos takes the whole text, so "3" gives 3 to 3.
  auto first = month(text.substr(0, dash));
  auto last = dash == std::string::npos ? first : month(text.substr(dash + 1));
  if (!first || !last || *first > *last) return std::nullopt;
  return std::make_pair(*first, *last);
}

}  // namespace pwtool
