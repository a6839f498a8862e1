/*
 * Links the export command to the two journal writers. The option checks look only at the request,
 * so they can run before any disk is read; the exports then settle the year, read the figures and
 * hand them to the writer of their format.
 */
#include "pwtool/export/journal_export.hpp"

#include "pwtool/disk/file_survey.hpp"
#include "pwtool/export/beancount_file.hpp"
#include "pwtool/export/journal_year.hpp"
#include "pwtool/export/ledger_journal.hpp"

namespace pwtool {

namespace {

// The year is settled first, from the disk's name, its stored year text and --year, because the
// figures are read for that year.
JournalYear figures_of(NamedDisk& hold, const ExportRequest& request) {
  int year = journal_year_number(hold.name(), stored_year_text(hold.disk()), request.year);
  return read_journal_year(hold.disk(), year);
}

}  // namespace

// Without --commodity there is nothing to check.
void check_ledger_options(const ExportRequest& request) {
  if (request.commodity && !ledger_commodity_ok(*request.commodity))
    throw ToolError{
        "--commodity wants a symbol without digits, blanks or signs such as EUR or \u20ac, not \"" +
        *request.commodity + "\""};
}

void check_beancount_options(const ExportRequest& request) {
  if (request.commodity && !beancount_currency_ok(*request.commodity))
    throw ToolError{"--commodity with beancount wants capitals and digits such as EUR (2 to 24), not \"" +
                    *request.commodity + "\""};
}

// Without --commodity the amounts carry no symbol.
std::string ledger_export(NamedDisk& hold, const ExportRequest& request) {
  return ledger_journal_text(figures_of(hold, request), request.commodity ? *request.commodity : "");
}

std::string beancount_export(NamedDisk& hold, const ExportRequest& request) {
  // The code for "no currency".
  return beancount_text(figures_of(hold, request), request.commodity ? *request.commodity : "XXX");
}

}  // namespace pwtool
