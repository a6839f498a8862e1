/*
 * Turns the bytes of a CSV statement into dated, signed lines, steered by the layout from the
 * rules file. The text is converted to UTF-8, its leading lines are passed over, a delimiter is
 * settled, and csv_rows then hands one row at a time to a reader. The reader first ties the
 * configured columns to field indexes, by header text or by number, and then counts, skips,
 * refuses or stores what follows. Its finish comes last and once: it makes the checks that need
 * the whole file and moves the result out. A refused row ends the reading with an exception that
 * names the line.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "cp437/legacy_text.hpp"
#include "cp437/utf8_codec.hpp"
#include "pwtool/statements/csv_rows.hpp"
#include "pwtool/statements/input_file.hpp"
#include "pwtool/statements/rule_pattern.hpp"
#include "pwtool/statements/statement_fields.hpp"
#include "pwtool/statements/statement_reader.hpp"
#include "pwtool/statements/statement_text.hpp"
#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

namespace {

// Names a column for messages by its number or else its header text, followed by the rules key to
// correct: number 3 under the key "date" gives "column 3 (columns.date)".
std::string column_name(const ColumnRef& c, const char* key) {
  // A key of [columns], or one named in full such as "format.skip_when".
  std::string name = std::strchr(key, '.') ? key : std::string("columns.") + key;
  return (c.number ? "column " + std::to_string(c.number) : "column \"" + c.header + "\"") + " (" + name + ")";
}

// A column the rules name, as a field index, with what it is called.
struct Column {
  // Counted from 0, while the rules count columns from 1.
  std::size_t index = 0;
  std::string name;
  int first_filled = 0;  // the first line where it holds a text
};

// What to set when the header line holds the column only as read in another
// encoding (a UTF-8 file read as windows-1252), or when format.skip may be
// wrong; empty otherwise.
std::string header_hint(const CsvRow& header, const RulePattern& wanted, const StatementLayout& layout) {
  // Undoes a wrong decoding: the UTF-8 bytes C3 A4 of "ä" read as windows-1252 show up as "Ã¤",
  // and turning that back into windows-1252 gives C3 A4 again. If the bytes so regained are
  // well-formed UTF-8 and spell the wanted header, the encoding is the likely cause.
  if (!layout.encoding.empty())
    for (const std::string& f : header.fields) {
      std::optional<std::string> bytes = cp437::legacy_from_utf8(f, layout.encoding);
      if (bytes && cp437::well_formed_utf8(*bytes) && wanted.is_whole(collapsed_blanks(*bytes)))
        return " (read as UTF-8 it has \"" + *bytes + "\": set encoding = \"utf-8\" in [format])";
    }
  if (layout.skip > 0)
    return " (the header line after format.skip = " + std::to_string(layout.skip) + " lines: is skip right?)";
  return "";
}

std::size_t header_index(const std::string& path, const CsvRow& header, const ColumnRef& c, const char* key,
                         const StatementLayout& layout) {
  // Blanks are collapsed on both sides, so a header with doubled blanks still matches. The first
  // match wins where a header repeats a name. With no match the function ends in refuse_at, which
  // does not return.
  RulePattern wanted = RulePattern::literal(collapsed_blanks(c.header));
  for (std::size_t i = 0; i < header.fields.size(); ++i)
    if (wanted.is_whole(collapsed_blanks(header.fields[i]))) return i;
  std::string names;
  for (const std::string& f : header.fields) names += (names.empty() ? "\"" : ", \"") + f + "\"";
  refuse_at(path, header.line,
            "no " + column_name(c, key) + " in the header line (it has " + names + ")" +
                header_hint(header, wanted, layout) + ": correct the rules file");
}

// Takes the rows in file order. It keeps references to the path and the layout, and pointers to
// patterns inside the layout, so both must outlive it.
class CsvReader {
 public:
  CsvReader(const std::string& path, const StatementLayout& layout, char delimiter)
      : path_(path), layout_(layout), delimiter_(delimiter) {
    statement_.file = path;
    // The stored lines share this one copy of the path.
    file_ = std::make_shared<const std::string>(path);
  }

  void row(CsvRow& row) {
    // Blank rows ahead of the header are passed over uncounted. The first row with fields is taken
    // as the header, and its filled width becomes the limit for the rows after it.
    if (layout_.header && !header_seen_) {
      if (row.fields.empty()) return;
      header_seen_ = true;
      width_ = filled_width(row);
      name_columns(&row);
      return;
    }
    // With no header line there is nothing to look up, so the columns are settled on the first
    // row, whatever it holds.
    if (!named_) name_columns(nullptr);
    if (row.fields.empty()) {
      ++statement_.undated;  // a blank line
      return;
    }
    // Lines that are no entries go first, whatever else they hold.
    for (const auto& [column, pattern] : skip_when_)
      if (const std::string* f = field(row, column, false); f && pattern->found_in(collapsed_blanks(*f))) {
        ++statement_.skipped;
        return;
      }
    // Not required yet: a short footer line must have its chance to match a skip pattern before a
    // missing date is refused below.
    const std::string* date_field = field(row, date_, false);
    std::string date_text = date_field ? collapsed_blanks(*date_field) : "";
    if (layout_.skip_when && layout_.skip_when->found_in(date_text)) {
      ++statement_.skipped;
      return;
    }
    // Done only after the skip tests, so that a skipped line neither sets the width nor is refused
    // for its own. The call may rewrite the fields, so date_field serves merely as a null test
    // from here on.
    fit_width(row);
    // Called for its refusal alone; the result is not needed.
    if (!date_field) field(row, date_, true);
    // Undated rows count too, which lets finish tell a date column that is empty throughout from a
    // file without rows.
    ++rows_;
    if (date_text.empty()) {
      ++statement_.undated;
      return;
    }
    if (date_.first_filled == 0) date_.first_filled = row.line;
    StatementLine line{file_, row.line, {}, {}, 0, {}, {}, {}};
    switch (layout_.date_format.read(date_text, line.date, layout_.run_year)) {
      case DateFormat::Outcome::Date:
        break;
      case DateFormat::Outcome::NoMatch:
        refuse_at(path_, row.line,
                  "the date \"" + date_text + "\" does not parse (date = \"" + layout_.date_format.form() +
                      "\"): correct format.date in the rules file");
      case DateFormat::Outcome::NoSuchDate:
        refuse_at(path_, row.line, "the date \"" + date_text + "\" does not exist");
    }
    std::string joined;
    // Several description columns are joined in the order of the rules, and the surplus blanks are
    // left to collapsed_blanks. The first filled line of each column is noted for the check in
    // finish.
    for (Column& c : description_) {
      const std::string& text = *field(row, c, true);
      if (c.first_filled == 0 && !collapsed_blanks(text).empty()) c.first_filled = row.line;
      joined += " " + text;
    }
    line.description = collapsed_blanks(joined);
    line.amount = amount(row);
    if (currency_) line.currency = collapsed_blanks(*field(row, *currency_, true));
    statement_.lines.push_back(std::move(line));
  }

  void expect(std::size_t lines) { statement_.lines.reserve(lines); }

  Statement finish() {
    if (layout_.header && !header_seen_) throw ToolError{path_ + ": the statement has no header line"};
    // A column empty on every line is the wrong column, not a statement of
    // nothing.
    if (rows_ > 0 && date_.first_filled == 0)
      refuse_at(path_, first_row_,
                date_.name + " is empty on every line: is it the right column? Correct the rules file");
    // Descriptions are read only on rows that have a date, so when no line was stored an unfilled
    // column proves nothing.
    if (!statement_.lines.empty())
      for (const Column& c : description_)
        if (c.first_filled == 0)
          refuse_at(path_, first_row_,
                    c.name + " is empty on every line: is it the right column? Correct the rules file");
    // A plain return would copy a member; the move spares that and leaves the reader spent.
    return std::move(statement_);
  }

 private:
  // Resolves the configured columns once. `header` is null when the layout has no header line, and
  // each column must then have a number, since one given by text is looked up through *header.
  void name_columns(const CsvRow* header) {
    named_ = true;
    auto column = [&](const ColumnRef& c, const char* key) {
      Column out;
      out.name = column_name(c, key);
      // Number 3 becomes index 2; number 0 means that the column is given by its header text.
      out.index = c.number ? static_cast<std::size_t>(c.number - 1) : header_index(path_, *header, c, key, layout_);
      return out;
    };
    date_ = column(layout_.date, "date");
    for (const ColumnRef& c : layout_.description) description_.push_back(column(c, "description"));
    if (layout_.amount) amount_ = column(*layout_.amount, "amount");
    if (layout_.debit) debit_ = column(*layout_.debit, "debit");
    if (layout_.credit) credit_ = column(*layout_.credit, "credit");
    if (layout_.direction) {
      direction_ = column(*layout_.direction, "direction");
      // Both patterns are filled together with direction_, so amount may use them whenever
      // direction_ is set.
      money_out_ = RulePattern::literal(layout_.direction_out);
      money_in_ = RulePattern::literal(layout_.direction_in);
    }
    if (layout_.currency_column) currency_ = column(*layout_.currency_column, "currency");
    for (const auto& [c, pattern] : layout_.skip_when_columns) {
      skip_when_.push_back({column(c, "format.skip_when"), &pattern});
    }
  }

  // Trailing empty fields do not count: "a;b;;" splits into four fields but has a filled width of
  // 2, so lines padded with delimiters do not pass for too wide.
  static std::size_t filled_width(const CsvRow& row) {
    std::size_t n = row.fields.size();
    while (n > 0 && row.fields[n - 1].empty()) --n;
    return n;
  }

  // A row of more fields than the header's (or the first row's) would be
  // read shifted: refused, unless the last column's text runs on into them.
  void fit_width(CsvRow& row) {
    std::size_t filled = filled_width(row);
    // Without a header, the first row that gets here with a filled field sets the width.
    if (width_ == 0) width_ = filled;
    if (filled <= width_) return;
    if (!layout_.extra_fields_last || width_ == 0)
      refuse_at(path_, row.line,
                "the line has " + std::to_string(filled) + " fields where the " +
                    (layout_.header ? "header has " : "first line has ") + std::to_string(width_) +
                    ": a delimiter inside an unquoted field (such as -12,50 in a comma-separated file)? If the "
                    "last column's text runs on, give format.extra_fields = \"last\"");
    // Puts a split text together again: with width 3 and a comma, the fields a, b, c, d become a,
    // b and "c,d". Blanks that csv_rows dropped around the delimiter do not come back.
    for (std::size_t i = width_; i < filled; ++i) row.fields[width_ - 1] += delimiter_ + row.fields[i];
    row.fields.resize(width_);
  }

  // The field of a column; a row too short for it is refused when
  // `required`, since a wrong column number would otherwise read as empty.
  const std::string* field(const CsvRow& row, const Column& c, bool required) {
    // Lines count from 1, so 0 means not yet set. The skip tests look up fields here as well, so
    // the remembered row may be one that is then skipped.
    if (first_row_ == 0) first_row_ = row.line;
    if (c.index < row.fields.size()) return &row.fields[c.index];
    if (!required) return nullptr;
    // Short of a column the header (or the first line) has: the line, not
    // the rules, is at fault.
    if (c.index < width_)
      refuse_at(path_, row.line,
                "the line has " + std::to_string(row.fields.size()) + (row.fields.size() == 1 ? " field" : " fields") +
                    " where the " + (layout_.header ? "header has " : "first line has ") + std::to_string(width_) +
                    ", so no " + c.name + ": is the file cut short?");
    // Here the index lies past even a full row, such as index 6 where rows have 5 fields, so the
    // rules are blamed and not the line.
    refuse_at(path_, row.line,
              "no " + c.name + ": the line has " + std::to_string(row.fields.size()) +
                  (row.fields.size() == 1 ? " field" : " fields") + "; correct the rules file");
  }

  double parsed(const CsvRow& row, const std::string& text, const char* what, AmountMark& mark) {
    // When parsing fails, an excess of decimals gets its own message: too_many_decimals returns
    // that text, or an empty one when the trouble lies elsewhere.
    std::optional<StatementAmount> a = parse_statement_amount(text, layout_.decimal);
    if (!a && !too_many_decimals(text, layout_.decimal).empty())
      refuse_at(path_, row.line, too_many_decimals(text, layout_.decimal));
    if (!a)
      refuse_at(path_, row.line,
                std::string("the ") + what + " \"" + text + "\" does not parse (decimal = \"" +
                    layout_.decimal + "\"; at most two decimals; a sign or parentheses, not both)");
    mark = a->mark;
    return a->value;
  }

  // Returns money in as positive and money out as negative. With an amount column the sign comes
  // from a mark in the text if there is one, else from the direction column, else from
  // money_out_positive. Without one, debit_ and credit_ must both be set, since both are read.
  double amount(const CsvRow& row) {
    AmountMark mark = AmountMark::None;
    if (amount_) {
      std::string a = collapsed_blanks(*field(row, *amount_, true));
      if (a.empty()) refuse_at(path_, row.line, "no amount in " + amount_->name);
      double value = parsed(row, a, "amount", mark);
      if (mark != AmountMark::None) return value;  // "CR" and "DR" say it all
      if (direction_) {
        std::string d = collapsed_blanks(*field(row, *direction_, true));
        // The direction overrides the written sign: -12.50 and 12.50 both give -12.50 here.
        // Subtracting from 0.0 keeps a zero amount at plain 0, where a negation would give -0.
        if (money_out_->is_whole(d)) return 0.0 - std::fabs(value);
        if (money_in_->is_whole(d)) return std::fabs(value);
        refuse_at(path_, row.line,
                  "the direction \"" + collapsed_blanks(*field(row, *direction_, true)) + "\" is neither \"" +
                      layout_.direction_out + "\" (money out) nor \"" + layout_.direction_in +
                      "\" (money in): correct format.direction_out or direction_in");
      }
      return layout_.money_out_positive ? 0.0 - value : value;
    }
    std::string out = collapsed_blanks(*field(row, *debit_, true)),
                in = collapsed_blanks(*field(row, *credit_, true));
    if (out.empty() && in.empty()) refuse_at(path_, row.line, "no amount in the debit or the credit column");
    // The column decides the direction, so written signs are dropped. A row with both filled is
    // netted: credit 10.00 and debit 2.50 give 7.50.
    double money_in = in.empty() ? 0 : std::fabs(parsed(row, in, "credit", mark));
    double money_out = out.empty() ? 0 : std::fabs(parsed(row, out, "debit", mark));
    return money_in - money_out;
  }

  const std::string& path_;
  const StatementLayout& layout_;
  char delimiter_;
  std::size_t width_ = 0;  // the fields a row has: the header's, else the first row's
  // The patterns stay in the layout; only the resolved column is held here.
  std::vector<std::pair<Column, const RulePattern*>> skip_when_;
  Statement statement_;
  std::shared_ptr<const std::string> file_;
  bool header_seen_ = false, named_ = false;
  Column date_;
  std::vector<Column> description_;
  std::optional<Column> amount_, debit_, credit_, direction_, currency_;
  std::optional<RulePattern> money_out_, money_in_;  // the direction's two texts
  int rows_ = 0;       // rows that are not blank and not skipped
  int first_row_ = 0;  // the first data row
};

}  // namespace

Statement parse_csv_statement(std::string bytes, const std::string& path, const StatementLayout& layout) {
  if (!layout.columns_given)
    throw ToolError{path +
                    ": a CSV statement needs a [columns] table in the rules file (date, description, "
                    "and amount or debit and credit)"};
  std::string text = statement_text_utf8(bytes, layout.encoding, path);
  // Swapping with an empty string gives the buffer back, where clear() may keep its capacity.
  std::string().swap(bytes);  // only the text is needed from here on
  std::size_t start = 0;
  // Counts line ends in the text and not CSV rows, so a quoted field that runs over two lines
  // counts as two.
  for (int i = 0; i < layout.skip; ++i) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos)
      throw ToolError{path + ": the statement has fewer lines than the " + std::to_string(layout.skip) +
                      " to skip (format.skip)"};
    start = end + 1;
  }
  std::size_t first_end = text.find('\n', start);
  // A delimiter from the rules wins over the guess, which sees only the first line after the
  // skipped ones.
  char delimiter = layout.delimiter.value_or(guess_delimiter(
      text.substr(start, first_end == std::string::npos ? std::string::npos : first_end - start)));
  CsvReader reader(path, layout, delimiter);
  // One allocation for the lines, not a doubling that holds both copies.
  reader.expect(
      static_cast<std::size_t>(std::count(text.begin() + static_cast<long>(start), text.end(), '\n')));
  csv_rows(std::string_view(text).substr(start), delimiter, path, layout.skip + 1,
           [&](CsvRow& row) { reader.row(row); });
  return reader.finish();
}

}  // namespace pwtool
