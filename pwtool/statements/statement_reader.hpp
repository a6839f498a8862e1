#pragma once
#include <memory>
#include <string>
#include <vector>

#include "pwtool/statements/checkbook_rules.hpp"
#include "pwtool/statements/date_format.hpp"

namespace pwtool {

struct StatementLine {
  std::shared_ptr<const std::string> file;  // shared by the statement's lines
  int line = 0;                             // where the entry starts in the file, from 1
  StatementDate date;
  std::string description;  // UTF-8, blanks collapsed
  double amount = 0;        // as the bank sees it: money in positive
  std::string currency;     // ISO 4217 code of the amount; empty when the file names none
  std::string account;      // the account the line is booked on; empty for the one account
  std::string id;           // the bank's own id of the booked entry (FITID, AcctSvcrRef); lines
                            // split from one entry share it
};

enum class StatementKind { Csv, Ofx, Qif, Camt };

struct Statement {
  std::string file;
  StatementKind kind = StatementKind::Csv;
  std::vector<StatementLine> lines;
  int undated = 0;     // lines without a date (a balance, a blank line), left out
  int skipped = 0;     // lines whose date field skip_when matches
  int not_booked = 0;  // entries a bank has not booked yet (pending), left out
  int other_sections = 0;             // entries of sections it does not read (investment, lists)
  std::vector<std::string> warnings;  // the file's own figures that disagree with its entries
};

// What a statement's bytes are, by their content; refuses a file of no form
// it reads.
StatementKind statement_kind(const std::string& bytes);

// A bank statement (CSV, OFX/QFX, QIF or CAMT) read with the rules'
// layout. Refuses a missing column and a date or amount that does not parse,
// naming the file and line.
Statement read_statement(const std::string& path, const StatementLayout& layout);
// The statements of a file: the one it is, or each CAMT file of a ZIP archive.
std::vector<Statement> read_statements(const std::string& path, const StatementLayout& layout);
Statement parse_statement(std::string bytes, const std::string& path, const StatementLayout& layout);

// The readers of each kind, from the statement's bytes.
Statement parse_csv_statement(std::string bytes, const std::string& path, const StatementLayout& layout);
Statement parse_ofx_statement(const std::string& bytes, const std::string& path);
Statement parse_qif_statement(std::string bytes, const std::string& path, const StatementLayout& layout);
Statement parse_camt_statement(const std::string& bytes, const std::string& path);

}  // namespace pwtool
