#include "pwtool/statements/statement_reader.hpp"

#include "pwtool/statements/input_file.hpp"
#include "pwtool/statements/statement_text.hpp"
#include "pwtool/statements/zip_statements.hpp"

namespace pwtool {

namespace {

// Large enough for a million lines; the whole file is held while it is read.
constexpr std::size_t largest_statement = 256u << 20;

// The text after a byte order mark and blanks, case-folded, as far as a
// format shows itself.
std::string opening(const std::string& bytes) {
  std::size_t at = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  at = bytes.find_first_not_of(" \t\r\n", at);
  if (at == std::string::npos) return "";
  return folded_case(bytes.substr(at, 4096));
}

}  // namespace

StatementKind statement_kind(const std::string& bytes) {
  std::string head = opening(bytes);
  if (head.rfind("ofxheader", 0) == 0 || head.find("<ofx>") != std::string::npos ||
      (head.rfind("<?xml", 0) == 0 && head.find("<?ofx") != std::string::npos))
    return StatementKind::Ofx;
  if (head.rfind("<", 0) == 0 &&
      (head.find("camt.05") != std::string::npos || head.find("bktocstmr") != std::string::npos))
    return StatementKind::Camt;
  if (head.rfind("!type:", 0) == 0 || head.rfind("!account", 0) == 0 || head.rfind("!option", 0) == 0)
    return StatementKind::Qif;
  return StatementKind::Csv;
}

Statement parse_statement(std::string bytes, const std::string& path, const StatementLayout& layout) {
  switch (statement_kind(bytes)) {
    case StatementKind::Ofx:
      return parse_ofx_statement(bytes, path);
    case StatementKind::Camt:
      return parse_camt_statement(bytes, path);
    case StatementKind::Qif:
      return parse_qif_statement(std::move(bytes), path, layout);
    case StatementKind::Csv:
      break;
  }
  return parse_csv_statement(std::move(bytes), path, layout);
}

Statement read_statement(const std::string& path, const StatementLayout& layout) {
  return parse_statement(read_input_file(path, largest_statement, "statement"), path, layout);
}

std::vector<Statement> read_statements(const std::string& path, const StatementLayout& layout) {
  std::string bytes = read_input_file(path, largest_statement, "statement");
  if (is_zip_archive(bytes)) return read_zip_statements(bytes, path, layout);
  std::vector<Statement> one;
  one.push_back(parse_statement(std::move(bytes), path, layout));
  return one;
}

}  // namespace pwtool
