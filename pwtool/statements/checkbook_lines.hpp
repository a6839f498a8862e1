#pragma once
#include <optional>
#include <string>
#include <vector>

#include "datadisk/records.hpp"
#include "pwtool/statements/checkbook_rules.hpp"
#include "pwtool/statements/statement_reader.hpp"

namespace pwtool {

enum class LineFate { Taken, OtherCurrency, OtherYear, Overlap, RuleSkip, NoRule };

struct CheckbookLine {
  const StatementLine* line = nullptr;
  std::size_t statement = 0;  // which of the statements holds it
  LineFate fate = LineFate::Taken;
  std::string code;                     // when taken
  double amount = 0;                    // the checkbook's amount, when taken
  const StatementLine* kept = nullptr;  // an overlap: the same line as taken from another statement
};

// Which statement lines become checkbook entries, each with its fate.
struct CheckbookSelection {
  int year = 0;
  std::vector<CheckbookLine> lines;  // statement by statement, in line order
  int undated = 0, other_year = 0, overlaps = 0, unmatched = 0, taken = 0;
  int skipped = 0;     // by format.skip_when
  int not_booked = 0;  // entries the bank has not booked
  int rule_skips = 0;  // by a rule's code "skip"
  std::string currency;     // the one the lines are in, when their files name it
  int other_currency = 0;   // lines in another, left out
  int other_sections = 0;   // entries of sections no statement reader reads
  int figure_warnings = 0;  // a file's own figures its entries disagree with
};

// Lines of `year` (default: the year most lines have; the later one of a
// tie) and of the run's one currency, each with the code its rules give. A
// line of one account found in several statements (by the bank's id of its
// entry, else by date, amount and description) is taken as often as the
// statement holding it most often has it. Refuses two currencies that the
// rules do not choose between, and an amount or a month's category total
// past what the data disk holds.
CheckbookSelection select_checkbook_lines(const std::vector<Statement>& statements,
                                          const CheckbookRules& rules, std::optional<int> year);

// Money spent counts positive in an expense category; income keeps the
// bank's sign.
double checkbook_amount(const std::string& code, double bank_amount);

// A taken line as the checkbook stores it.
datadisk::LedgerEntry ledger_entry(const CheckbookLine& line);

}  // namespace pwtool
