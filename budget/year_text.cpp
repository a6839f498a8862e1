/*
 * Accepts exactly four characters, digits and blanks in any mix, even all blank.
 */
#include "budget/year_text.hpp"

namespace budget {

bool is_typed_year_text(const std::string& text) {
  if (text.size() != 4) return false;
  for (char c : text)
    if (c != ' ' && (c < '0' || c > '9')) return false;
  return true;
}

}  // namespace budget
