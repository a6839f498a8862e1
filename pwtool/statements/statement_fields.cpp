#include "pwtool/statements/statement_fields.hpp"

#include <array>
#include <charconv>
#include <chrono>
#include <vector>

namespace pwtool {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Digits only, 1 to `most` of them (exactly `most` when `exact`).
std::optional<int> number_part(const std::string& s, std::size_t most, bool exact) {
  if (s.empty() || s.size() > most || (exact && s.size() != most)) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (!is_digit(c)) return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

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

const char* date_form_name(DateForm form) {
  switch (form) {
    case DateForm::YearMonthDay:
      return "%Y-%m-%d";
    case DateForm::DayMonthYearDots:
      return "%d.%m.%Y";
    case DateForm::MonthDayYear:
      return "%m/%d/%Y";
    case DateForm::DayMonthYear:
      return "%d/%m/%Y";
  }
  return "";
}

std::optional<DateForm> date_form_named(const std::string& name) {
  for (DateForm form :
       {DateForm::YearMonthDay, DateForm::DayMonthYearDots, DateForm::MonthDayYear, DateForm::DayMonthYear})
    if (name == date_form_name(form)) return form;
  return std::nullopt;
}

std::optional<StatementDate> parse_statement_date(const std::string& text, DateForm form) {
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return std::nullopt;
  std::string s = text.substr(begin);
  s = s.substr(0, s.find_first_of(form == DateForm::YearMonthDay ? " T" : " "));
  char separator = form == DateForm::YearMonthDay ? '-' : form == DateForm::DayMonthYearDots ? '.' : '/';
  std::vector<std::string> parts(1);
  for (char c : s) {
    if (c == separator)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  if (parts.size() != 3) return std::nullopt;
  // Where the year, month and day stand.
  auto [y, m, d] = form == DateForm::YearMonthDay   ? std::array<std::size_t, 3>{0, 1, 2}
                   : form == DateForm::MonthDayYear ? std::array<std::size_t, 3>{2, 0, 1}
                                                    : std::array<std::size_t, 3>{2, 1, 0};
  std::optional<int> year = number_part(parts[y], 4, true);
  std::optional<int> month = number_part(parts[m], 2, false);
  std::optional<int> day = number_part(parts[d], 2, false);
  if (!year || !month || !day) return std::nullopt;
  std::chrono::year_month_day date{std::chrono::year(*year),
                                   std::chrono::month(static_cast<unsigned>(*month)),
                                   std::chrono::day(static_cast<unsigned>(*day))};
  if (!date.ok()) return std::nullopt;
  return StatementDate{*year, *month, *day};
}

std::optional<double> parse_statement_amount(const std::string& text, char decimal) {
  std::size_t first = text.find_first_of("0123456789");
  std::size_t last = text.find_last_of("0123456789");
  if (first == std::string::npos) return std::nullopt;
  if (first > 0 && text[first - 1] == decimal) --first;  // ".50"
  std::string before = text.substr(0, first), body = text.substr(first, last + 1 - first),
              after = text.substr(last + 1);
  bool negative = false, signed_already = false, parenthesis = false;
  auto read_around = [&](const std::string& part, bool front) {
    // Letters only as a currency code of three ("EUR"), so that a debit
    // mark such as "S" or "DR" is never taken for one.
    std::size_t letters = 0;
    for (char c : part + ' ') {
      if (is_letter(c)) {
        ++letters;
        continue;
      }
      if (letters != 0 && letters != 3) return false;
      letters = 0;
      if (c == '-' || c == '+') {
        if (signed_already) return false;
        signed_already = true;
        negative = c == '-';
      } else if (c == '(' && front) {
        parenthesis = true;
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
  // The body: digits, separators, and no-break spaces as thousands separators.
  std::string plain;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body.compare(i, 2, "\xC2\xA0") == 0) {
      plain += ' ';
      ++i;
    } else {
      plain += body[i];
    }
  }
  std::size_t point = plain.find(decimal);
  if (point != std::string::npos && plain.find(decimal, point + 1) != std::string::npos) return std::nullopt;
  std::string whole = plain.substr(0, point),
              fraction = point == std::string::npos ? "" : plain.substr(point + 1);
  const std::string separators = std::string(1, decimal == ',' ? '.' : ',') + " '";
  for (char c : fraction)
    if (!is_digit(c)) return std::nullopt;
  for (char c : whole)
    if (!is_digit(c) && separators.find(c) == std::string::npos) return std::nullopt;
  if (!whole.empty() && !groups_of_three(whole, separators)) return std::nullopt;
  std::string number = "0";  // for ".50"
  for (char c : whole)
    if (is_digit(c)) number += c;
  if (!fraction.empty()) number += "." + fraction;
  double value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return negative ? 0.0 - value : value;
}

}  // namespace pwtool
