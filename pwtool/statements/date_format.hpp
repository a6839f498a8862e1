#pragma once
#include <compare>
#include <optional>
#include <string>

namespace pwtool {

struct StatementDate {
  int year = 0, month = 0, day = 0;
  auto operator<=>(const StatementDate&) const = default;
};

// The year of a two-digit year `yy` nearest `run_year` (the later of a tie);
// in 2000 to 2099 when `run_year` is 0.
int nearest_year(int yy, int run_year);

// A date form built of %Y, %y, %m, %d, %e, %b (an English month abbreviation,
// any case), a time glued on (%H, %M, %S, and %* for the rest of the field)
// and literal characters, such as "%d.%m.%y", "%d %b %Y" or "%Y%m%d%H%M%S%*".
class DateFormat {
 public:
  // Empty when `form` holds another directive, none for the year, month or
  // day, or one of them twice.
  static std::optional<DateFormat> named(const std::string& form);
  // "%Y-%m-%d", made once: the calendar check of the forms that fix their dates.
  static const DateFormat& iso();
  const std::string& form() const { return form_; }

  enum class Outcome { Date, NoMatch, NoSuchDate };
  // A date field; a time after the date (behind a blank or "T") is read
  // past. A two-digit year is the one nearest `run_year`.
  Outcome read(const std::string& text, StatementDate& date, int run_year = 0) const;

 private:
  explicit DateFormat(std::string form) : form_(std::move(form)) {}
  std::string form_;
};

}  // namespace pwtool
