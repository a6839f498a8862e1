/*
 * Gives tests of the tool a disk in memory, ways to put known amounts on it, and a way to run the
 * tool against it. A test fills a month through `month` or `save`, may then overwrite single
 * stored amounts behind the program's back, runs `tool`, and compares the output or a snapshot.
 * All of this works on the same `files`, so what one step writes the next one sees. CSV output is
 * parsed strictly, so a badly quoted line fails the test.
 */
#include "pwtool/tool_test_disk.hpp"

#include <csv.h>

#include <sstream>
#include <stdexcept>

#include "budget/index.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/initial_contents.hpp"
#include "datadisk/records.hpp"
#include "pwtool/run.hpp"

namespace pwtool_testing {

ToolDisk::ToolDisk(const std::string& year) : TestDisk(year) { files.add_folder("/N"); }

// Starts from a cleared sheet, so subaccounts not in `lines` keep their cleared amounts. An index
// given twice keeps the last amount.
budget::MonthSheet ToolDisk::month(datadisk::SheetKind kind, int m,
                                   std::initializer_list<std::pair<int, float>> lines) {
  budget::MonthSheet s;
  budget::clear_sheet(s, kind, m);
  for (auto [index, amount] : lines) s.subaccount_amounts[budget::at(index)] = amount;
  // Runs after the lines are set, so that the sums saved agree with them.
  for (int c = 1; c <= 16; ++c) budget::apply_category_sum(s, c);
  save(s);
  return s;
}

void ToolDisk::save(budget::MonthSheet& sheet) {
  // Overwrites whatever flags the caller had set, which is why the sheet is not const.
  sheet.save_flags.fill(true);
  budget::save_sheet(disk, sheet, false);
}

namespace {
// Replaces the bytes of one amount and nothing else: no sum is brought up to date, so a test can
// store figures that disagree. The file must exist and reach past the amount, since the copy
// checks no bounds.
void put_amount(datadisk::MemoryFileOps& files, const std::string& path, long long offset, float amount) {
  std::vector<std::uint8_t> bytes = *files.contents(path);
  datadisk::Bytes mbf = datadisk::encode_amount(amount, 0);
  std::copy(mbf.begin(), mbf.end(), bytes.begin() + offset);
  files.put(path, bytes);
}
}  // namespace

void ToolDisk::set_item_amount(datadisk::SheetKind kind, int m, int item, float amount) {
  // Records count from 1 and take 154 bytes, with the amount first: record 3 starts at byte 308.
  put_amount(files, "/B/pwdata3", (datadisk::item_record(kind, m, item) - 1) * 154LL, amount);
}

void ToolDisk::set_line_amount(datadisk::SheetKind kind, int m, int category, int line, float amount) {
  // Here a record is just the amount, 4 bytes: record 3 starts at byte 8.
  put_amount(files, "/B/pwdata4", (datadisk::subaccount_record(kind, m, category, line) - 1) * 4LL, amount);
}

Outcome ToolDisk::tool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int status = pwtool::run(args, out, err, files);
  return {status, out.str(), err.str()};
}

// Copies the contents, so a snapshot taken before a run stays as it was and can be compared with
// one taken after.
std::map<std::string, std::vector<std::uint8_t>> ToolDisk::snapshot() const {
  std::map<std::string, std::vector<std::uint8_t>> all;
  for (const std::string& name : files.names()) all[name] = *files.contents(name);
  return all;
}

namespace {
// What the two libcsv callbacks share: fields gather in `row` until the row ends, then move to
// `rows`.
struct CsvRows {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
};
void on_field(void* data, std::size_t n, void* rows) {
  static_cast<CsvRows*>(rows)->row.emplace_back(static_cast<const char*>(data), n);
}
void on_row(int, void* rows) {
  auto* r = static_cast<CsvRows*>(rows);
  r->rows.push_back(std::move(r->row));
  // A moved-from vector may hold anything, so it is cleared before the next row's fields arrive.
  r->row.clear();
}
}  // namespace

std::vector<std::vector<std::string>> parse_csv(const std::string& text) {
  csv_parser p;
  // The first flag makes a stray quote inside a field an error, the second a quote still open at
  // the end of the text.
  if (csv_init(&p, CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::runtime_error("csv_init");
  CsvRows rows;
  // csv_parse stops at the first error, so a count short of the whole text means failure.
  bool ok = csv_parse(&p, text.data(), text.size(), on_field, on_row, &rows) == text.size();
  // Delivers a last row that has no line end. It stands before `&& ok` so that it runs even after
  // a failed parse.
  ok = csv_fini(&p, on_field, on_row, &rows) == 0 && ok;
  csv_free(&p);
  if (!ok) throw std::runtime_error("not RFC 4180");
  return rows.rows;
}

}  // namespace pwtool_testing
