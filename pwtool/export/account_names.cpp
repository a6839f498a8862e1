/*
 * Turns the disk's category and sub-account names into account names that stay distinct within
 * their level, for ledger or for Beancount. account_names spells each name both ways, numbers the
 * equals of a level and fills the AccountNames, whose methods join root, category and line with
 * colons. Both spellings are worked out though one is written, since a number must be free in
 * both. Each category's lines are numbered by themselves, so equal line names under different
 * categories do not clash.
 */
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
  // The gaps are the multiplication and division signs (0xD7, 0xF7) and 0x3A2, which Unicode
  // leaves unassigned among the Greek capitals.
  return c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) ||
         c == 0x192 || (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x3B1 && c <= 0x3C9) || c == 0x207F;
}

// The capital of a letter, or 0 when it has none of one code point (ß, ª).
char32_t capital(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9')) return c;
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3A9)) return c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  // From here four letters break the distance of 0x20: taking it from ÿ would give ß, and from the
  // final sigma 0x3C2 the unassigned 0x3A2, so that one must be tested before the Greek range.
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
      // A run of blanks is remembered here and written as one before the next character, so
      // leading and trailing ones vanish. Two blanks in a row would end the account name in a
      // ledger journal.
      gap = !out.empty();
      continue;
    }
    if (gap) out += ' ';
    gap = false;
    out += c == U':' ? std::string("-") : c == U';' ? std::string(",") : utf8_of(c);
  }
  return out;
}

// "Mum's bits & bobs" becomes "Mums-bits-bobs": a run of other characters leaves one "-", and none
// at either end. A name without letters or digits gives an empty text.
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
  // A digit counts as its own capital, so "2nd car" gives "2nd-car"; a first letter without a
  // capital gets an X in front, "ßa" becoming "Xßa".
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

namespace {

// The two spellings of one name, the empty one as `otherwise`.
struct Spellings {
  std::string ledger, beancount;
};

Spellings spellings(const std::string& name, const std::string& otherwise) {
  auto spelt = [&](const AccountStyle& style) {
    std::string part = style.component(name);
    // A name can be empty in one spelling alone: "&" stays "&" for ledger but leaves Beancount
    // nothing. So each style falls back by itself, and spells the fallback in its own way.
    return part.empty() ? style.component(otherwise) : part;
  };
  return {spelt(ledger_style), spelt(beancount_style)};
}

std::string numbered(const std::string& name, const AccountStyle& style, int k) {
  return k == 1 ? name : name + style.number_open + std::to_string(k) + style.number_close;
}

}  // namespace

std::vector<int> equal_name_numbers(const std::vector<std::string>& ledger_names,
                                    const std::vector<std::string>& beancount_names, bool beancount) {
  // The two lists must be parallel, with a Beancount spelling for each ledger one.
  const std::set<std::string> given_ledger(ledger_names.begin(), ledger_names.end());
  const std::set<std::string> given_beancount(beancount_names.begin(), beancount_names.end());
  std::set<std::string> used_ledger, used_beancount;
  std::vector<int> numbers(ledger_names.size(), 1);
  // Names equal in ledger's spelling are equal in Beancount's too: they take
  // the first number free in both.
  for (std::size_t i = 0; i < ledger_names.size(); ++i) {
    if (used_ledger.insert(ledger_names[i]).second) continue;
    for (int k = 2;; ++k) {
      std::string l = numbered(ledger_names[i], ledger_style, k);
      std::string b = numbered(beancount_names[i], beancount_style, k);
      // For "Misc", "Misc" and "Misc (2)" the second cannot take 2, which the third name already
      // spells, and takes 3; the numbers are 1, 3, 1.
      if (given_ledger.count(l) || used_ledger.count(l) || given_beancount.count(b) || used_beancount.count(b))
        continue;
      used_ledger.insert(l);
      used_beancount.insert(b);
      numbers[i] = k;
      break;
    }
  }
  if (!beancount) return numbers;
  // Beancount's spelling also joins names ledger keeps apart ("rent", "Rent").
  std::set<std::string> taken = used_beancount;
  for (std::size_t i = 0; i < beancount_names.size(); ++i)
    if (numbers[i] == 1) {
      // "rent" and "Rent" both spell "Rent" here, so the second becomes "Rent-2". Names numbered
      // above are passed over, which keeps their numbers the same in both journals.
      if (taken.insert(beancount_names[i]).second) continue;
      for (int k = 2;; ++k) {
        std::string b = numbered(beancount_names[i], beancount_style, k);
        if (given_beancount.count(b) == 0 && taken.insert(b).second) {
          numbers[i] = k;
          break;
        }
      }
    }
  return numbers;
}

std::string AccountNames::account(int category, int line) const {
  return (category == 1 ? style->income : style->expenses) + ":" +
         categories[static_cast<std::size_t>(category)] + ":" +
         subaccounts[budget::at(budget::subaccounts_per_category * (category - 1) + line)];
}

std::string AccountNames::unassigned_account(int category) const {
  return (category == 1 ? style->income : style->expenses) + ":" +
         categories[static_cast<std::size_t>(category)] + ":" +
         unassigned_lines[static_cast<std::size_t>(category)];
}

std::string AccountNames::unassigned_total(bool income) const {
  return (income ? style->income : style->expenses) + ":" + unassigned_category;
}

namespace {

// The names of one level in the chosen style, each numbered among its equals.
std::vector<std::string> numbered_names(const AccountStyle& style, const std::vector<Spellings>& names) {
  std::vector<std::string> ledger, beancount;
  for (const Spellings& n : names) {
    ledger.push_back(n.ledger);
    beancount.push_back(n.beancount);
  }
  // The style is told by its address, so a copy of beancount_style would be numbered and written
  // as ledger's.
  const bool is_beancount = &style == &beancount_style;
  const std::vector<int> numbers = equal_name_numbers(ledger, beancount, is_beancount);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < names.size(); ++i)
    out.push_back(numbered(is_beancount ? beancount[i] : ledger[i], style, numbers[i]));
  return out;
}

}  // namespace

AccountNames account_names(const AccountStyle& style,
                           const budget::Numbered<std::string, budget::category_count>& category_names,
                           const budget::Numbered<std::string, budget::subaccount_count>& subaccount_names) {
  AccountNames out;
  // Kept as a pointer, so the style must outlive the result.
  out.style = &style;
  // What a total holds beyond its parts goes to one more name of its level, numbered like the others.
  const Spellings unassigned = spellings(unassigned_name, unassigned_name);
  std::vector<Spellings> categories;
  for (int c = 1; c <= budget::category_count; ++c)
    categories.push_back(
        spellings(category_names[static_cast<std::size_t>(c)], "Category " + std::to_string(c)));
  // Added last, so that a category the disk itself calls "unassigned" keeps the plain name and
  // this one becomes "unassigned (2)"; back() below depends on the place too.
  categories.push_back(unassigned);
  const std::vector<std::string> category_accounts = numbered_names(style, categories);
  out.unassigned_category = category_accounts.back();
  for (int c = 1; c <= budget::category_count; ++c) {
    out.categories[static_cast<std::size_t>(c)] = category_accounts[static_cast<std::size_t>(c - 1)];
    std::vector<Spellings> lines;
    for (int s = 1; s <= budget::subaccounts_per_category; ++s)
      lines.push_back(spellings(subaccount_names[budget::at(budget::subaccounts_per_category * (c - 1) + s)],
                                "Sub-account " + std::to_string(s)));
    lines.push_back(unassigned);
    const std::vector<std::string> line_accounts = numbered_names(style, lines);
    for (int s = 1; s <= budget::subaccounts_per_category; ++s)
      out.subaccounts[budget::at(budget::subaccounts_per_category * (c - 1) + s)] =
          line_accounts[static_cast<std::size_t>(s - 1)];
    out.unassigned_lines[static_cast<std::size_t>(c)] = line_accounts.back();
  }
  return out;
}

}  // namespace pwtool
