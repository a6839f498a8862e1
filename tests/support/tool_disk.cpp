/*
 * Runs the tool on an in-memory disk, copies that disk's files for comparing before and after, and
 * parses CSV output strictly. Parsing goes through libcsv callbacks, which build up one row at a
 * time.
 */
#include "support/tool_disk.hpp"

#include <csv.h>

#include <stdexcept>

#include "datadisk/file_names.hpp"

namespace pwtool_testing {

ToolDisk::ToolDisk(const std::string& year) : DiskFixture(year) { files.add_folder("/N"); }

Outcome ToolDisk::tool(const std::vector<std::string>& args) { return run_tool(args, files); }

std::map<std::string, std::vector<std::uint8_t>> ToolDisk::snapshot() const {
  std::map<std::string, std::vector<std::uint8_t>> all;
  // The batch sequence is bookkeeping for readers, not the disk's contents.
  for (const std::string& name : files.names())
    if (!name.ends_with("/" + datadisk::file::batch_sequence)) all[name] = *files.contents(name);
  return all;
}

namespace {
struct CsvRows {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
};
void on_field(void* data, std::size_t n, void* rows) {
  static_cast<CsvRows*>(rows)->row.emplace_back(static_cast<const char*>(data), n);
}
// Called at the end of a row, after its fields; clearing the moved-from row makes it surely empty
// for the next one.
void on_row(int, void* rows) {
  auto* r = static_cast<CsvRows*>(rows);
  r->rows.push_back(std::move(r->row));
  r->row.clear();
}
}  // namespace

std::vector<std::vector<std::string>> parse_csv(const std::string& text) {
  csv_parser p;
  if (csv_init(&p, CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::runtime_error("csv_init");
  CsvRows rows;
  bool ok = csv_parse(&p, text.data(), text.size(), on_field, on_row, &rows) == text.size();
  // A last row without a line end, such as "a,b", is delivered only here. csv_fini stands before
  // ok so that it runs even after a failed parse.
  ok = csv_fini(&p, on_field, on_row, &rows) == 0 && ok;
  csv_free(&p);
  if (!ok) throw std::runtime_error("not RFC 4180");
  return rows.rows;
}

}  // namespace pwtool_testing
