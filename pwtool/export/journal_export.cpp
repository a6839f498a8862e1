/*
 * Checks the journal options and then writes the journal they ask for. journal_choice needs only
 * the options, so a misfit is refused before any disk work; journal_text takes the resulting
 * choice, fixes the year, reads the year's figures once and hands them to the ledger or the
 * beancount writer.
 */
#include "pwtool/export/journal_export.hpp"

#include "pwtool/disk/file_survey.hpp"
#include "pwtool/export/beancount_file.hpp"
#include "pwtool/export/journal_year.hpp"
#include "pwtool/export/ledger_journal.hpp"

namespace pwtool {

JournalChoice journal_choice(const std::string& format, const std::string& report,
                             const std::string* commodity, const std::string* year) {
  JournalChoice choice;
  // Other formats get an empty choice, for which wanted() is false. Journal options given with
  // them are refused instead of being silently ignored.
  if (format != "ledger" && format != "beancount") {
    if (commodity) throw ToolError{"--commodity goes with --format ledger or beancount"};
    if (year) throw ToolError{"--year goes with --format ledger or beancount"};
    return choice;
  }
  if (report != "all") throw ToolError{"--format " + format + " goes with --report all"};
  choice.format = format;
  if (format == "ledger") {
    if (commodity && !ledger_commodity_ok(*commodity))
      throw ToolError{
          "--commodity wants a symbol without digits, blanks or signs such as EUR or \u20ac, not \"" +
          *commodity + "\""};
    // Without a commodity, ledger amounts are written as bare numbers.
    choice.commodity = commodity ? *commodity : "";
  } else {
    if (commodity && !beancount_currency_ok(*commodity))
      throw ToolError{
          "--commodity with beancount wants capitals and digits such as EUR (2 to 24), not \"" +
          *commodity + "\""};
    // The code for "no currency".
    choice.commodity = commodity ? *commodity : "XXX";
  }
  choice.year_given = year != nullptr;
  if (year) choice.year = *year;
  return choice;
}

std::string journal_text(DiskHold& hold, const JournalChoice& choice) {
  // The year comes first because the figures are read for it. A null pointer says that no year was
  // given, leaving the disk's name and its stored year text.
  int year = journal_year_number(hold.name(), stored_year_text(hold.disk()),
                                 choice.year_given ? &choice.year : nullptr);
  JournalYear figures = read_journal_year(hold.disk(), year);
  return choice.format == "ledger" ? ledger_journal_text(figures, choice.commodity)
                                   : beancount_text(figures, choice.commodity);
}

}  // namespace pwtool
