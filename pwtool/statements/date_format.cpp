/*
 * Reads date fields by a form such as "%d.%m.%y". A form is checked once, when it is made, and
 * reading relies on that check: it walks form and text side by side, collects year, month and day,
 * and leaves the calendar to std::chrono. Two-digit years are placed in a century by their
 * distance from the run year.
 */
#include "pwtool/statements/date_format.hpp"

#include <array>
#include <cstdlib>
#include <chrono>
#include <string_view>

#include "budget/index.hpp"

namespace pwtool {

namespace {

// In lower case, as the text is lowered before comparing; the index plus 1 is the month.
constexpr std::array<std::string_view, budget::month_count> month_abbreviations = {
    "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};

// Unlike std::isdigit, this is defined for negative char values, which bytes of UTF-8 text can
// have.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Up to `most` digits at `at` (at least `least`); -1 when there are fewer.
int digits(const std::string& s, std::size_t& at, std::size_t least, std::size_t most) {
  // `at` moves on even when too few digits are found, so a caller must give up on -1. With at most
  // four digits the value cannot overflow.
  int v = 0;
  std::size_t n = 0;
  while (n < most && at < s.size() && is_digit(s[at])) v = v * 10 + (s[at++] - '0'), ++n;
  return n < least ? -1 : v;
}

}  // namespace

int nearest_year(int yy, int run_year) {
  if (run_year == 0) return 2000 + yy;
  // Starts a century early and tries the later ones; "<=" gives a tie to the later year. For run
  // year 2024, 99 becomes 1999 (25 years away, not 75), and 74 becomes 2074, as 1974 is equally
  // far.
  int best = run_year / 100 * 100 + yy - 100;
  for (int y = best + 100; y <= best + 200; y += 100)
    if (std::abs(y - run_year) <= std::abs(best - run_year)) best = y;
  return best;
}

const DateFormat& DateFormat::iso() {
  static const DateFormat form = *named("%Y-%m-%d");
  return form;
}

std::optional<DateFormat> DateFormat::named(const std::string& form) {
  int year = 0, month = 0, day = 0;
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (form[i] != '%') continue;
    // A lone "%" at the end is refused, so read can step past any "%" without leaving the form.
    if (++i == form.size()) return std::nullopt;
    switch (form[i]) {
      case 'Y':
      case 'y':
        ++year;
        break;
      case 'm':
      case 'b':
        ++month;
        break;
      case 'd':
      case 'e':
        ++day;
        break;
      case 'H':
      case 'M':
      case 'S':
      case '*':
        break;
      default:
        return std::nullopt;
    }
  }
  if (year != 1 || month != 1 || day != 1) return std::nullopt;
  return DateFormat(form);
}

// Writes `date` only when the outcome is Date.
DateFormat::Outcome DateFormat::read(const std::string& text, StatementDate& date, int run_year) const {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string::npos) return Outcome::NoMatch;
  int year = -1, month = -1, day = -1;
  for (std::size_t i = 0; i < form_.size(); ++i) {
    if (form_[i] != '%') {
      if (at >= text.size() || lower(text[at]) != lower(form_[i])) return Outcome::NoMatch;
      ++at;
      continue;
    }
    switch (form_[++i]) {
      case 'Y':
        year = digits(text, at, 4, 4);
        break;
      case 'y':
        year = digits(text, at, 2, 2);
        if (year >= 0) year = nearest_year(year, run_year);
        break;
      case 'H':
      case 'M':
      case 'S': {
        // Read to be past it; the day is all that is kept.
        int v = digits(text, at, 2, 2);
        if (v < 0 || v > (form_[i] == 'H' ? 23 : form_[i] == 'M' ? 59 : 60)) return Outcome::NoMatch;
        break;
      }
      case '*':
        at = text.size();
        break;
      case 'm':
        month = digits(text, at, 1, 2);
        break;
      case 'e':
        if (at < text.size() && text[at] == ' ') ++at;
        [[fallthrough]];
      case 'd':
        // Takes two digits where it can: under "%Y%m%d", "2024315" reads as month 31 and day 5,
        // which is no such date.
        day = digits(text, at, 1, 2);
        break;
      case 'b':
        for (std::size_t m = 0; m < month_abbreviations.size() && month < 0; ++m)
          if (text.size() >= at + 3 && lower(text[at]) == month_abbreviations[m][0] &&
              lower(text[at + 1]) == month_abbreviations[m][1] &&
              lower(text[at + 2]) == month_abbreviations[m][2])
            month = static_cast<int>(m) + 1;
        if (month > 0) at += 3;
        break;
    }
    // Only the part just read is tested, since the others may still be waiting at -1.
    if (year == -1 && (form_[i] == 'Y' || form_[i] == 'y')) return Outcome::NoMatch;
    if (month == -1 && (form_[i] == 'm' || form_[i] == 'b')) return Outcome::NoMatch;
    if (day == -1 && (form_[i] == 'd' || form_[i] == 'e')) return Outcome::NoMatch;
  }
  // What follows the date is a time, behind a blank or "T".
  if (at < text.size() && text[at] != ' ' && text[at] != 'T') return Outcome::NoMatch;
  std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                  std::chrono::day(static_cast<unsigned>(day))};
  // Catches what digits alone allow, such as month 13 or 29 February 2023.
  if (!ymd.ok()) return Outcome::NoSuchDate;
  date = StatementDate{year, month, day};
  return Outcome::Date;
}

}  // namespace pwtool
