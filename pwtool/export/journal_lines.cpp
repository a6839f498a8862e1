/*
 * Lays out journal postings and amounts as text.
 */
#include "pwtool/export/journal_lines.hpp"

#include "pwtool/disk/utf8_text.hpp"

namespace pwtool {

namespace {
// Where the amounts end when the accounts leave room.
constexpr std::size_t amount_column_end = 60;
}  // namespace

std::string posting_line(const std::string& indent, const std::string& account, const std::string& amount) {
  // Names are measured in characters, not bytes, so an é does not shift the column. With 45 used
  // the gap is 15; from 59 on it stays at 2 and the amount moves right.
  std::size_t used = indent.size() + characters(account) + characters(amount);
  std::size_t gap = used + 2 <= amount_column_end ? amount_column_end - used : 2;
  return indent + account + std::string(gap, ' ') + amount + "\n";
}

std::string amount_text(long long amount, const std::string& commodity) {
  return std::to_string(amount) + (commodity.empty() ? "" : " " + commodity);
}

}  // namespace pwtool
