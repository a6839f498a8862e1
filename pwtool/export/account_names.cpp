#include "pwtool/export/account_names.hpp"

#include <set>

#include "cp437/utf8_codec.hpp"

namespace pwtool {

namespace {

using cp437::code_points;
using cp437::utf8_of;

// A blank as the screen shows it: code page 437 has the no-break space too.
bool blank(char32_t c) { return c == U' ' || c == 0xA0; }

bool ascii_letter_or_digit(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
}

// The letters beyond ASCII that stored names can hold: Latin-1's, ƒ, Greek
// and ⁿ. Everything else there (box drawing, signs, ½) is no letter.
bool other_letter(char32_t c) {
  return c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) ||
         c == 0x192 || (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x3B1 && c <= 0x3C9) || c == 0x207F;
}

// The capital of a letter, or 0 when it has none of one code point (ß, ª).
char32_t capital(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9')) return c;
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3A9)) return c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c == 0xB5) return 0x39C;
  if (c == 0x192) return 0x191;
  if (c == 0x3C2) return 0x3A3;
  if (c >= 0x3B1 && c <= 0x3C9) return c - 0x20;
  return 0;
}

}  // namespace

std::string ledger_component(const std::string& utf8) {
  std::string out;
  bool gap = false;
  for (char32_t c : code_points(utf8)) {
    if (blank(c)) {
      gap = !out.empty();
      continue;
    }
    if (gap) out += ' ';
    gap = false;
    out += c == U':' ? std::string("-") : c == U';' ? std::string(",") : utf8_of(c);
  }
  return out;
}

std::string beancount_component(const std::string& utf8) {
  std::vector<char32_t> kept;
  bool gap = false;
  for (char32_t c : code_points(utf8)) {
    if (c == U'\'') continue;  // "Mum's" stays one word
    if (!ascii_letter_or_digit(c) && !other_letter(c)) {
      gap = !kept.empty();
      continue;
    }
    if (gap) kept.push_back(U'-');
    gap = false;
    kept.push_back(c);
  }
  if (kept.empty()) return "";
  if (char32_t first = capital(kept.front()))
    kept.front() = first;
  else
    kept.insert(kept.begin(), U'X');
  std::string out;
  for (char32_t c : kept) out += utf8_of(c);
  return out;
}

const AccountStyle ledger_style = {"income", "expenses", "assets:household", ledger_component, " (", ")"};
const AccountStyle beancount_style = {"Income", "Expenses", "Assets:Household", beancount_component, "-", ""};

void number_equal_names(std::vector<std::string>& names, const std::string& open, const std::string& close) {
  const std::set<std::string> given(names.begin(), names.end());
  std::set<std::string> used;
  for (std::string& name : names) {
    if (used.insert(name).second) continue;
    for (int k = 2;; ++k) {
      std::string numbered = name + open + std::to_string(k) + close;
      if (given.count(numbered) == 0 && used.insert(numbered).second) {
        name = numbered;
        break;
      }
    }
  }
}

std::string AccountNames::account(int category, int line) const {
  return (category == 1 ? style->income : style->expenses) + ":" +
         categories[static_cast<std::size_t>(category)] + ":" +
         subaccounts[budget::at(budget::subaccounts_per_category * (category - 1) + line)];
}

AccountNames account_names(const AccountStyle& style,
                           const budget::Numbered<std::string, budget::category_count>& category_names,
                           const budget::Numbered<std::string, budget::subaccount_count>& subaccount_names) {
  auto named = [&style](const std::string& name, const std::string& otherwise) {
    std::string part = style.component(name);
    return part.empty() ? style.component(otherwise) : part;
  };
  AccountNames out;
  out.style = &style;
  std::vector<std::string> categories;
  for (int c = 1; c <= budget::category_count; ++c)
    categories.push_back(named(category_names[static_cast<std::size_t>(c)], "Category " + std::to_string(c)));
  number_equal_names(categories, style.number_open, style.number_close);
  for (int c = 1; c <= budget::category_count; ++c) {
    out.categories[static_cast<std::size_t>(c)] = categories[static_cast<std::size_t>(c - 1)];
    std::vector<std::string> lines;
    for (int s = 1; s <= budget::subaccounts_per_category; ++s)
      lines.push_back(named(subaccount_names[budget::at(budget::subaccounts_per_category * (c - 1) + s)],
                            "Sub-account " + std::to_string(s)));
    number_equal_names(lines, style.number_open, style.number_close);
    for (int s = 1; s <= budget::subaccounts_per_category; ++s)
      out.subaccounts[budget::at(budget::subaccounts_per_category * (c - 1) + s)] =
          lines[static_cast<std::size_t>(s - 1)];
  }
  return out;
}

}  // namespace pwtool
