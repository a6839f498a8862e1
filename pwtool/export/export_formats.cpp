/*
 * Ties each word of --format to a renderer, the reports and options it goes with, and a check of
 * the option values where one is needed. The small adapters here build a table, a sheet or a page
 * from the held disk and turn it into one string. csv and json start from the same
 * requested_table, so both give the same rows.
 */
#include "pwtool/export/export_formats.hpp"

#include "pwtool/export/csv_writer.hpp"
#include "pwtool/export/export_all.hpp"
#include "pwtool/export/html_page.hpp"
#include "pwtool/export/journal_export.hpp"
#include "pwtool/export/json_writer.hpp"
#include "pwtool/export/text_report.hpp"
#include "pwtool/export/xlsx_export.hpp"

namespace pwtool {

namespace {

std::string plain_text(NamedDisk& hold, const ExportRequest& request) {
  // Report::All branches off here because requested_sheet would treat it as a yearly report.
  return request.report == Report::All ? all_amounts_text(all_amounts_table(hold.disk()))
                                       : report_text(requested_sheet(hold.disk(), request));
}

std::string csv(NamedDisk& hold, const ExportRequest& request) {
  // The byte order mark tells a spreadsheet the text is UTF-8.
  return (request.bom ? "\xEF\xBB\xBF" : "") + csv_text(requested_table(hold.disk(), request));
}

std::string json(NamedDisk& hold, const ExportRequest& request) {
  return json_text(requested_table(hold.disk(), request));
}

// The request goes unused, which fits the table's line for html: one report and no options.
std::string html(NamedDisk& hold, const ExportRequest&) { return html_page(hold.disk()); }

constexpr ReportsTaken every_report{true, true, true};
constexpr ReportsTaken whole_year{false, false, true};
// The flags are positional (commodity, year, bom), so a swapped pair would still compile.
constexpr OptionsTaken no_options{false, false, false};
constexpr OptionsTaken byte_order_mark{false, false, true};
constexpr OptionsTaken journal_options{true, true, false};

constexpr ExportFormat formats[] = {
    // name, help note, reports, options, renderer, check of the options' values
    {"text", " (the default)", every_report, no_options, plain_text, nullptr},
    {"csv", "", every_report, byte_order_mark, csv, nullptr},
    {"json", "", every_report, no_options, json, nullptr},
    {"ledger", " (hledger, ledger)", whole_year, journal_options, ledger_export, check_ledger_options},
    {"beancount", "", whole_year, journal_options, beancount_export, check_beancount_options},
    {"html", " with --report all", whole_year, no_options, html, nullptr},
    {"xlsx", " (a workbook)", every_report, no_options, workbook_export, check_workbook_output},
};

}  // namespace

// The span points into a static array, so it stays valid for the whole run.
std::span<const ExportFormat> export_formats() { return formats; }

}  // namespace pwtool
