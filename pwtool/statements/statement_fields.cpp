#include "pwtool/statements/statement_fields.hpp"

#include <charconv>
#include <vector>

namespace pwtool {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The thousands separators that are blanks of some width, in UTF-8: no-break
// space, narrow no-break space, thin space.
constexpr const char* wide_blanks[] = {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"};

// What may stand around an amount's digits besides a currency code: blanks,
// "$", and the bytes of a sign such as "€" or "£" or of a no-break space.
bool is_currency_part(char c) { return c == ' ' || c == '$' || static_cast<unsigned char>(c) >= 0x80; }

// Digit groups split by thousands separators: the first of one to three
// digits, every later one of exactly three.
bool groups_of_three(const std::string& digits, const std::string& separators) {
  std::size_t group = 0;
  bool first = true;
  for (char c : digits) {
    if (separators.find(c) == std::string::npos) {
      ++group;
      continue;
    }
    if (group == 0 || (first && group > 3) || (!first && group != 3)) return false;
    first = false;
    group = 0;
  }
  return first || group == 3;
}

}  // namespace

namespace {

// The plain form most amounts have, "-1234.56": read at once.
std::optional<StatementAmount> plain_amount(const std::string& text, char decimal) {
  std::size_t i = text.size() > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  std::size_t digits = i;
  while (digits < text.size() && is_digit(text[digits])) ++digits;
  if (digits == i || digits - i > 15) return std::nullopt;
  std::size_t end = digits;
  if (end < text.size() && text[end] == decimal) {
    ++end;
    while (end < text.size() && is_digit(text[end])) ++end;
    if (end - digits - 1 < 1 || end - digits - 1 > 2) return std::nullopt;
  }
  if (end != text.size()) return std::nullopt;
  std::string number(text, i, digits - i);
  if (end > digits) {
    number.push_back('.');
    number.append(text, digits + 1, std::string::npos);
  }
  double value = 0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  return StatementAmount{text[0] == '-' ? 0.0 - value : value, AmountMark::None};
}

}  // namespace

std::optional<StatementAmount> parse_statement_amount(const std::string& text, char decimal) {
  if (std::optional<StatementAmount> plain = plain_amount(text, decimal)) return plain;
  std::size_t first = text.find_first_of("0123456789");
  std::size_t last = text.find_last_of("0123456789");
  if (first == std::string::npos) return std::nullopt;
  if (first > 0 && text[first - 1] == decimal) --first;  // ".50"
  std::string before = text.substr(0, first), body = text.substr(first, last + 1 - first),
              after = text.substr(last + 1);
  bool negative = false, signed_already = false, parenthesis = false, bracketed = false;
  AmountMark mark = AmountMark::None;
  auto read_around = [&](const std::string& part, bool front) {
    // Letters only as a currency code of three ("EUR"), or behind the
    // amount as "CR" or "DR", so that another mark such as "S" is never
    // taken for one.
    std::string word;
    for (char c : part + ' ') {
      if (is_letter(c)) {
        word += static_cast<char>(c >= 'a' ? c - 32 : c);
        continue;
      }
      if (!front && (word == "CR" || word == "DR")) {
        if (mark != AmountMark::None) return false;
        mark = word == "CR" ? AmountMark::Credit : AmountMark::Debit;
      } else if (!word.empty() && word.size() != 3) {
        return false;
      }
      word.clear();
      if (c == '-' || c == '+') {
        if (signed_already) return false;
        signed_already = true;
        negative = c == '-';
      } else if (c == '(' && front && !parenthesis) {
        parenthesis = bracketed = true;
      } else if (c == ')' && !front) {
        if (!parenthesis) return false;
        parenthesis = false;
        negative = true;
      } else if (!is_currency_part(c)) {
        return false;
      }
    }
    return true;
  };
  if (!read_around(before, true) || !read_around(after, false) || parenthesis) return std::nullopt;
  // "-(12.00)" says money out twice, and may mean a reversal: refused.
  if (bracketed && signed_already) return std::nullopt;
  // The body: digits, separators, and wide blanks as thousands separators.
  std::string plain;
  for (std::size_t i = 0; i < body.size(); ++i) {
    bool blank = false;
    for (const char* b : wide_blanks)
      if (body.compare(i, std::char_traits<char>::length(b), b) == 0) {
        plain += ' ';
        i += std::char_traits<char>::length(b) - 1;
        blank = true;
        break;
      }
    if (!blank) plain += body[i];
  }
  std::size_t point = plain.find(decimal);
  if (point != std::string::npos && plain.find(decimal, point + 1) != std::string::npos) return std::nullopt;
  std::string whole = plain.substr(0, point),
              fraction = point == std::string::npos ? "" : plain.substr(point + 1);
  const std::string separators = std::string(1, decimal == ',' ? '.' : ',') + " '";
  for (char c : fraction)
    if (!is_digit(c)) return std::nullopt;
  // Cents at most: "12.345" is refused rather than rounded, "12.3400" is 12.34.
  std::size_t significant = fraction.find_last_not_of('0');
  if (significant != std::string::npos && significant >= 2) return std::nullopt;
  for (char c : whole)
    if (!is_digit(c) && separators.find(c) == std::string::npos) return std::nullopt;
  if (!whole.empty() && !groups_of_three(whole, separators)) return std::nullopt;
  std::string number = "0";  // for ".50"
  for (char c : whole)
    if (is_digit(c)) number += c;
  // More whole digits than a double holds to the cent is no amount a bank
  // writes, and would overflow the cents every reader counts in.
  if (number.size() > 16) return std::nullopt;
  if (!fraction.empty()) number += "." + fraction;
  double value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  if (mark != AmountMark::None)
    return StatementAmount{mark == AmountMark::Credit ? value : 0.0 - value, mark};
  return StatementAmount{negative ? 0.0 - value : value, mark};
}

std::string too_many_decimals(const std::string& text, char decimal) {
  std::size_t point = text.rfind(decimal);
  if (point == std::string::npos) return "";
  std::size_t end = point + 1;
  while (end < text.size() && is_digit(text[end])) ++end;
  std::string fraction = text.substr(point + 1, end - point - 1);
  std::size_t significant = fraction.find_last_not_of('0');
  if (significant == std::string::npos || significant < 2) return "";
  return "the amount \"" + text +
         "\" has more than two decimals: a checkbook keeps cents, so it is refused, not rounded";
}

}  // namespace pwtool
