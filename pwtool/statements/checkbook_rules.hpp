#pragma once
#include <optional>
#include <string>
#include <vector>

#include "pwtool/statements/date_format.hpp"
#include "pwtool/statements/rule_pattern.hpp"

namespace pwtool {

// A statement column: its header text, or its number from 1.
struct ColumnRef {
  std::string header;
  int number = 0;
};

// Where a statement keeps its fields, and how it writes them.
struct StatementLayout {
  bool columns_given = false;  // a [columns] table: what a CSV statement needs
  ColumnRef date;
  std::vector<ColumnRef> description;  // joined by a blank
  std::optional<ColumnRef> amount;     // or debit and credit
  std::optional<ColumnRef> debit, credit;
  std::optional<ColumnRef> direction;       // a column saying money out or in
  std::string direction_out, direction_in;  // its two texts, compared ignoring case
  DateFormat date_format = *DateFormat::named("%Y-%m-%d");
  bool date_given = false;               // [format] date, which QIF then follows too
  std::optional<RulePattern> skip_when;  // a date field it matches is no entry
  std::vector<std::pair<ColumnRef, RulePattern>> skip_when_columns;  // a line any of them matches is none
  std::optional<ColumnRef> currency_column;  // the currency of each line's amount
  std::optional<std::string> currency;       // the one currency to keep of several
  bool extra_fields_last = false;            // fields past the header's belong to its last column
  int run_year = 0;                          // what a two-digit year is read near; 0: this century
  char decimal = '.';
  std::optional<char> delimiter;  // guessed when absent
  std::string encoding;           // a legacy encoding iconv knows; empty: UTF-8
  bool money_out_positive = false;
  int skip = 0;  // lines above the header line
  bool header = true;
};

enum class SignFilter { Any, Credit, Debit };

struct CheckbookRule {
  int line = 0;                      // in the rules file
  std::string contains;              // as written; empty for a regex rule
  std::optional<RulePattern> regex;  // either rule's, `contains` as a literal
  SignFilter sign = SignFilter::Any;
  std::string code;  // four digits: category, sub-account; or skip_code
};

// The code of a rule that leaves its lines out (transfers between one's own
// accounts, card payments).
inline const std::string skip_code = "skip";

struct CheckbookRules {
  std::string path;
  StatementLayout layout;
  std::vector<CheckbookRule> rules;
  std::optional<std::string> default_code;
};

// The rules file at `path`; refuses anything it cannot take whole, naming
// the file and line.
CheckbookRules read_checkbook_rules(const std::string& path);
CheckbookRules parse_checkbook_rules(const std::string& text, const std::string& path);

// The code of the first rule that takes a description with the bank's
// amount (money in positive), else the default; empty when neither. It may
// be skip_code.
std::optional<std::string> code_for(const CheckbookRules& rules, const std::string& description,
                                    double bank_amount);

// The category of a code of four digits (1 income, 2 to 16 expenses).
int code_category(const std::string& code);

}  // namespace pwtool
