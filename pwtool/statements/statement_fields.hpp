#pragma once
#include <optional>
#include <string>

namespace pwtool {

// "CR" or "DR" behind an amount: money in or out, whatever its sign.
enum class AmountMark { None, Credit, Debit };

struct StatementAmount {
  double value = 0;  // money in positive, as far as the field says
  AmountMark mark = AmountMark::None;
};

// An amount field with `decimal` ('.' or ',') as its decimal separator: a
// thousands separator of the other kind (or a blank of any width, or "'")
// between groups of three digits is dropped; a currency sign or code beside
// it, a sign in front or behind, "CR" or "DR" behind it, and parentheses for
// a negative amount are read past. Empty when it is no amount, when it says
// its sign twice ("-(12.00)"), or when it has more than two decimals that
// are not zeros.
std::optional<StatementAmount> parse_statement_amount(const std::string& text, char decimal);

// The one refusal of an amount with more than two decimals that are not
// zeros, in every form; empty when `text` has none such.
std::string too_many_decimals(const std::string& text, char decimal);

}  // namespace pwtool
