#pragma once
#include <compare>
#include <optional>
#include <string>

namespace pwtool {

struct StatementDate {
  int year = 0, month = 0, day = 0;
  auto operator<=>(const StatementDate&) const = default;
};

// A date form built of %Y, %y, %m, %d, %e, %b (an English month abbreviation,
// any case) and literal characters, such as "%d.%m.%y" or "%d %b %Y".
class DateFormat {
 public:
  // Empty when `form` holds another directive, none for the year, month or
  // day, or one of them twice.
  static std::optional<DateFormat> named(const std::string& form);
  const std::string& form() const { return form_; }

  enum class Outcome { Date, NoMatch, NoSuchDate };
  // A date field; a time after the date (behind a blank or "T") is read
  // past. A two-digit year is in 2000 to 2099.
  Outcome read(const std::string& text, StatementDate& date) const;

 private:
  explicit DateFormat(std::string form) : form_(std::move(form)) {}
  std::string form_;
};

}  // namespace pwtool
