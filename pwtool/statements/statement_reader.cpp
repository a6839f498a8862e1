#include "pwtool/statements/statement_reader.hpp"

#include <cmath>

#include "pwtool/statements/csv_rows.hpp"
#include "pwtool/statements/input_file.hpp"
#include "pwtool/statements/statement_text.hpp"
#include "pwtool/tool_context.hpp"

namespace pwtool {

namespace {

constexpr std::size_t largest_statement = 64u << 20;

std::string column_name(const ColumnRef& c) {
  return c.number ? "column " + std::to_string(c.number) : "column \"" + c.header + "\"";
}

// Column references as field indices, by the header line when there is one.
class Columns {
 public:
  Columns(const std::string& path, const CsvRow* header) : path_(path), header_(header) {}

  std::size_t index(const ColumnRef& c) const {
    if (c.number) return static_cast<std::size_t>(c.number - 1);
    std::string wanted = folded_case(collapsed_blanks(c.header));
    for (std::size_t i = 0; i < header_->fields.size(); ++i)
      if (folded_case(collapsed_blanks(header_->fields[i])) == wanted) return i;
    std::string names;
    for (const std::string& f : header_->fields) names += (names.empty() ? "\"" : ", \"") + f + "\"";
    refuse_at(path_, header_->line, "no " + column_name(c) + " in the header line (it has " + names + ")");
  }

 private:
  const std::string& path_;
  const CsvRow* header_;
};

std::string field(const CsvRow& row, std::size_t i) { return i < row.fields.size() ? row.fields[i] : ""; }

double amount_of(const std::string& path, int line, const std::string& text, char decimal, const char* what) {
  std::optional<double> a = parse_statement_amount(text, decimal);
  if (!a)
    refuse_at(
        path, line,
        std::string("the ") + what + " \"" + text + "\" does not parse (decimal = \"" + decimal + "\")");
  return *a;
}

}  // namespace

Statement parse_statement(const std::string& bytes, const std::string& path, const StatementLayout& layout) {
  std::string text = statement_text_utf8(bytes, layout.latin1, path);
  std::size_t start = 0;
  for (int i = 0; i < layout.skip; ++i) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos)
      throw ToolError{path + ": the statement has fewer lines than the " + std::to_string(layout.skip) +
                      " to skip"};
    start = end + 1;
  }
  text.erase(0, start);
  char delimiter = layout.delimiter.value_or(guess_delimiter(text.substr(0, text.find('\n'))));
  std::vector<CsvRow> rows = csv_rows(text, delimiter, path, layout.skip + 1);

  std::size_t first = 0;
  const CsvRow* header = nullptr;
  if (layout.header) {
    while (first < rows.size() && rows[first].fields.empty()) ++first;
    if (first == rows.size()) throw ToolError{path + ": the statement has no header line"};
    header = &rows[first++];
  }
  Columns columns(path, header);
  std::size_t date = columns.index(layout.date);
  std::vector<std::size_t> description;
  for (const ColumnRef& c : layout.description) description.push_back(columns.index(c));
  std::optional<std::size_t> amount, debit, credit;
  if (layout.amount) amount = columns.index(*layout.amount);
  if (layout.debit) debit = columns.index(*layout.debit);
  if (layout.credit) credit = columns.index(*layout.credit);

  Statement s{path, {}, 0};
  for (std::size_t r = first; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    std::string date_text = collapsed_blanks(field(row, date));
    if (date_text.empty()) {
      ++s.undated;
      continue;
    }
    StatementLine line{path, row.line, {}, {}, 0};
    std::optional<StatementDate> d = parse_statement_date(date_text, layout.date_form);
    if (!d)
      refuse_at(path, row.line,
                "the date \"" + date_text + "\" does not parse (date = \"" +
                    date_form_name(layout.date_form) + "\")");
    line.date = *d;
    std::string joined;
    for (std::size_t i : description) {
      joined += ' ';
      joined += field(row, i);
    }
    line.description = collapsed_blanks(joined);
    if (amount) {
      std::string a = collapsed_blanks(field(row, *amount));
      if (a.empty()) refuse_at(path, row.line, "no amount");
      line.amount = amount_of(path, row.line, a, layout.decimal, "amount");
      if (layout.money_out_positive) line.amount = 0.0 - line.amount;
    } else {
      std::string out = collapsed_blanks(field(row, *debit)), in = collapsed_blanks(field(row, *credit));
      if (out.empty() && in.empty()) refuse_at(path, row.line, "no amount in the debit or the credit column");
      double money_in = in.empty() ? 0 : std::fabs(amount_of(path, row.line, in, layout.decimal, "credit"));
      double money_out = out.empty() ? 0 : std::fabs(amount_of(path, row.line, out, layout.decimal, "debit"));
      line.amount = money_in - money_out;
    }
    s.lines.push_back(std::move(line));
  }
  return s;
}

Statement read_statement(const std::string& path, const StatementLayout& layout) {
  return parse_statement(read_input_file(path, largest_statement, "statement"), path, layout);
}

}  // namespace pwtool
