#pragma once
#include <string>
#include <vector>

#include "pwtool/statements/checkbook_rules.hpp"
#include "pwtool/statements/statement_fields.hpp"

namespace pwtool {

struct StatementLine {
  std::string file;
  int line = 0;
  StatementDate date;
  std::string description;  // UTF-8, blanks collapsed
  double amount = 0;        // as the bank sees it: money in positive
};

struct Statement {
  std::string file;
  std::vector<StatementLine> lines;
  int undated = 0;  // lines without a date (a balance, a blank line), skipped
};

// A bank statement read with the rules' layout. Refuses a missing column
// and a date or amount that does not parse, naming the file and line.
Statement read_statement(const std::string& path, const StatementLayout& layout);
Statement parse_statement(const std::string& bytes, const std::string& path, const StatementLayout& layout);

}  // namespace pwtool
