#include "pwtool/statements/statement_reader.hpp"

#include "pwtool/statements/input_file.hpp"
#include "pwtool/statements/statement_forms.hpp"

namespace pwtool {

namespace {

// Large enough for a million lines; the whole file is held while it is read.
constexpr std::size_t largest_statement = 256u << 20;

}  // namespace

StatementKind statement_kind(const std::string& bytes) { return statement_form(bytes, "the statement").kind; }

Statement parse_statement(std::string bytes, const std::string& path, const StatementLayout& layout) {
  return statement_form(bytes, path).read(std::move(bytes), path, layout);
}

Statement read_statement(const std::string& path, const StatementLayout& layout) {
  return parse_statement(read_input_file(path, largest_statement, "statement"), path, layout);
}

}  // namespace pwtool
