/*
 * Turns a path or bytes into parsed statements: the content, not the file name, selects the form,
 * whose reader then does the parsing. Only read_statements also opens ZIP archives.
 */
#include "pwtool/statements/statement_reader.hpp"

#include "pwtool/statements/input_file.hpp"
#include "pwtool/statements/statement_forms.hpp"
#include "pwtool/statements/zip_statements.hpp"

namespace pwtool {

namespace {

// Large enough for a million lines; the whole file is held while it is read.
constexpr std::size_t largest_statement = 256u << 20;

}  // namespace

StatementKind statement_kind(const std::string& bytes) { return statement_form(bytes, "the statement").kind; }

Statement parse_statement(std::string bytes, const std::string& path, const StatementLayout& layout) {
  // The form is chosen before the bytes are moved away, since C++17 evaluates the called
  // expression before its arguments.
  return statement_form(bytes, path).read(std::move(bytes), path, layout);
}

Statement read_statement(const std::string& path, const StatementLayout& layout) {
  return parse_statement(read_input_file(path, largest_statement, "statement"), path, layout);
}

std::vector<Statement> read_statements(const std::string& path, const StatementLayout& layout) {
  std::string bytes = read_input_file(path, largest_statement, "statement");
  // Checked first, because an archive does not start with "<" and would otherwise pass for CSV.
  if (is_zip_archive(bytes)) return read_zip_statements(bytes, path, layout);
  std::vector<Statement> one;
  one.push_back(parse_statement(std::move(bytes), path, layout));
  return one;
}

}  // namespace pwtool
