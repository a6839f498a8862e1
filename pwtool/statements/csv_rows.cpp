#include "pwtool/statements/csv_rows.hpp"

#include <csv.h>

#include <algorithm>
#include <exception>

#include "pwtool/statements/input_file.hpp"
#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

namespace {

constexpr std::size_t longest_field = 4096;

// What the parser's callbacks collect. They run inside the C library, so
// they note a refusal instead of throwing through it.
struct Collector {
  const std::function<void(CsvRow&)>* each = nullptr;
  std::exception_ptr refused;  // what `each` threw, given on after the parser returns
  CsvRow row;
  int line = 0;  // the line being fed
  // The last line that completed a row, so an unfinished row starts on the next.
  int last_row_end = 0;
  int too_long_at = 0;
};

void on_field(void* data, std::size_t length, void* context) {
  auto& c = *static_cast<Collector*>(context);
  std::string field(static_cast<const char*>(data), length);
  if (c.row.fields.empty())
    c.row.line = c.line - static_cast<int>(std::count(field.begin(), field.end(), '\n'));
  if (length > longest_field && c.too_long_at == 0) c.too_long_at = c.row.line;
  c.row.fields.push_back(std::move(field));
}

void on_row_end(int, void* context) {
  auto& c = *static_cast<Collector*>(context);
  if (c.row.fields.empty()) c.row.line = c.line;  // a blank line
  // After a refusal, further rows are dropped, which keeps the first exception.
  if (!c.refused) {
    try {
      (*c.each)(c.row);
    } catch (...) {
      c.refused = std::current_exception();
    }
  }
  c.row = CsvRow{};
  c.last_row_end = c.line;
}

// The library would also trim tabs by default; here they stay part of the field.
int only_blank_is_space(unsigned char c) { return c == ' ' ? 1 : 0; }

class Parser {
 public:
  explicit Parser(char delimiter) {
    csv_init(&parser_, CSV_REPALL_NL);
    csv_set_delim(&parser_, static_cast<unsigned char>(delimiter));
    csv_set_space_func(&parser_, only_blank_is_space);
  }
  ~Parser() { csv_free(&parser_); }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  bool feed(const char* data, std::size_t n, Collector& c) {
    return csv_parse(&parser_, data, n, on_field, on_row_end, &c) == n;
  }
  // A quoted field begun and not yet closed: libcsv's state 2 (field begun)
  // with its quote; after the closing quote it is in state 3 (might have
  // ended).
  bool inside_quotes() const { return parser_.quoted != 0 && parser_.pstate == 2; }
  void finish(Collector& c) { csv_fini(&parser_, on_field, on_row_end, &c); }

 private:
  csv_parser parser_{};
};

}  // namespace

void csv_rows(std::string_view text, char delimiter, const std::string& path, int first_line,
              const std::function<void(CsvRow&)>& each) {
  Parser parser(delimiter);
  Collector c;
  c.each = &each;
  c.line = first_line;
  c.last_row_end = first_line - 1;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    if (!parser.feed(text.data() + start, end - start, c))
      refuse_at(path, c.line, "the statement cannot be read");
    // Inside open quotes the added line end would become part of the field, so it is left out
    // there.
    if (end == text.size() && text.back() != '\n' && !parser.inside_quotes() && !c.refused)
      parser.feed("\n", 1, c);  // the last line ends like the others
    if (c.refused) std::rethrow_exception(c.refused);
    if (c.too_long_at)
      refuse_at(path, c.too_long_at, "a field longer than 4096 characters (is a quote left open?)");
    start = end;
    ++c.line;
  }
  if (parser.inside_quotes()) refuse_at(path, c.last_row_end + 1, "a quoted field is not closed");
  parser.finish(c);
  if (c.refused) std::rethrow_exception(c.refused);
}

char guess_delimiter(const std::string& line) {
  int commas = 0, semicolons = 0, tabs = 0;
  bool quoted = false;
  for (char ch : line) {
    // A doubled quote flips this twice and so changes nothing.
    if (ch == '"') quoted = !quoted;
    if (quoted) continue;
    commas += ch == ',';
    semicolons += ch == ';';
    tabs += ch == '\t';
  }
  // A tab wins a tie with semicolons, a comma wins any tie it is in: two commas and two semicolons
  // give ','.
  if (tabs > commas && tabs >= semicolons) return '\t';
  if (semicolons > commas) return ';';
  return ',';
}

}  // namespace pwtool
