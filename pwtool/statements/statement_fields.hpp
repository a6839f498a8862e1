#pragma once
#include <compare>
#include <optional>
#include <string>

namespace pwtool {

// The date forms a statement may use, named as in the rules file.
enum class DateForm { YearMonthDay, DayMonthYearDots, MonthDayYear, DayMonthYear };
std::optional<DateForm> date_form_named(const std::string& name);
const char* date_form_name(DateForm form);

struct StatementDate {
  int year = 0, month = 0, day = 0;
  auto operator<=>(const StatementDate&) const = default;
};

// A date field in `form`; a time after it (behind a blank or "T") is read
// past. Empty when it is no real date in that form.
std::optional<StatementDate> parse_statement_date(const std::string& text, DateForm form);

// An amount field with `decimal` ('.' or ',') as its decimal separator: a
// thousands separator of the other kind (or a blank or "'") between groups
// of three digits is dropped; a currency sign or code beside it, a sign in
// front or behind, and parentheses for a negative amount are read past.
// Empty when it is no amount.
std::optional<double> parse_statement_amount(const std::string& text, char decimal);

}  // namespace pwtool
