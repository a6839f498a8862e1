#pragma once
#include <string>

namespace pwtool {

// A posting: the account after `indent`, then the amount right-aligned in
// a column, at least two blanks behind the account (one blank would join
// them into one account name).
std::string posting_line(const std::string& indent, const std::string& account, const std::string& amount);

// A whole amount with its commodity after it, when there is one: "1100 EUR".
std::string amount_text(long long amount, const std::string& commodity);

}  // namespace pwtool
