#include "pwtool/export/export_command.hpp"

#include <memory>

#include "budget/index.hpp"
#include "pwtool/disk/disk_guards.hpp"
#include "pwtool/disk/disk_hold.hpp"
#include "pwtool/disk/steady_read.hpp"
#include "pwtool/export/csv_writer.hpp"
#include "pwtool/export/export_all.hpp"
#include "pwtool/export/export_reports.hpp"
#include "pwtool/export/html_page.hpp"
#include "pwtool/export/journal_export.hpp"
#include "pwtool/export/json_writer.hpp"
#include "pwtool/export/month_range.hpp"
#include "pwtool/export/output_file.hpp"
#include "pwtool/export/text_report.hpp"
#include "pwtool/export/xlsx_export.hpp"

namespace pwtool {

namespace {

struct ExportOptions {
  std::string disk;
  std::string report;
  std::string months;
  int item = 0;
  int sub_account = 0;
  std::string format = "text";
  std::string commodity, year, output;
  bool bom = false;
  CLI::App* sub = nullptr;
  bool given(const char* option) const { return sub->count(option) > 0; }
};

ReportChoice choice_of(const ExportOptions& o) {
  ReportChoice c;
  if (o.report == "monthly") {
    if (!o.given("--months"))
      throw ToolError{"export --report monthly wants --months, e.g. --months 3 or 3-5"};
    if (o.given("--sub-account")) throw ToolError{"--sub-account goes with --report year"};
    auto range = parse_month_range(o.months);
    if (!range)
      throw ToolError{"--months wants a month 1 to 12 or a range such as 3-5, not \"" + o.months + "\""};
    c.first_month = range->first;
    c.last_month = range->second;
    if (o.given("--item") && (o.item < 1 || o.item > budget::category_count))
      throw ToolError{"--item with --report monthly wants a category 1 to 16, not " + std::to_string(o.item)};
  } else if (o.report == "year") {
    if (o.given("--months")) throw ToolError{"--months goes with --report monthly"};
    if (!o.given("--item")) throw ToolError{"export --report year wants --item, an item 1 to 18"};
    if (o.item < 1 || o.item > budget::item_count)
      throw ToolError{"--item wants an item 1 to 18, not " + std::to_string(o.item)};
    if (o.given("--sub-account")) {
      if (o.item > budget::category_count) throw ToolError{"items 17 and 18 have no sub-accounts"};
      if (o.sub_account < 1 || o.sub_account > budget::subaccounts_per_category)
        throw ToolError{"--sub-account wants a line 1 to 10, not " + std::to_string(o.sub_account)};
    }
  } else {
    if (o.given("--months") || o.given("--item") || o.given("--sub-account"))
      throw ToolError{"--report all takes no --months, --item or --sub-account"};
  }
  if (o.format == "html" && o.report != "all") throw ToolError{"--format html goes with --report all"};
  c.item = o.given("--item") ? o.item : 0;
  c.sub_account = o.given("--sub-account") ? o.sub_account : 0;
  return c;
}

std::string export_text(DiskHold& hold, const ExportOptions& o, const ReportChoice& choice,
                        const JournalChoice& journal) {
  require_sound_disk(hold);
  std::string text;
  if (o.format == "html") {
    text = html_page(hold.disk());
  } else if (journal.wanted()) {
    text = journal_text(hold, journal);
  } else if (o.report == "all") {
    Table table = all_amounts_table(hold.disk());
    text = o.format == "csv"    ? csv_text(table)
           : o.format == "json" ? json_text(table)
                                : all_amounts_text(table);
  } else {
    const budget::ReportSheet sheet =
        o.report == "monthly" ? monthly_report(hold.disk(), choice) : year_report(hold.disk(), choice);
    text = o.format == "csv"    ? csv_text(report_table(sheet))
           : o.format == "json" ? json_text(report_table(sheet))
                                : report_text(sheet);
  }
  return text;
}

void run_export(ToolContext& ctx, const ExportOptions& o) {
  ReportChoice choice = choice_of(o);
  JournalChoice journal = journal_choice(o.format, o.report, o.given("--commodity") ? &o.commodity : nullptr,
                                         o.given("--year") ? &o.year : nullptr);
  if (o.bom && o.format != "csv") throw ToolError{"--bom goes with --format csv"};
  DiskHold hold(ctx, o.disk);
  if (o.format == "xlsx") {
    export_workbook(ctx, hold, o.report, choice, o.given("--output") ? &o.output : nullptr);
    return;
  }
  // Read without the disk's hold, beside a program that saves to it.
  std::string text = read_steadily(hold, [&] { return export_text(hold, o, choice, journal); });
  if (o.bom) text = "\xEF\xBB\xBF" + text;
  // Only a whole export reaches the output.
  if (o.given("--output"))
    write_whole_file(o.output, text, drive_folders(ctx, hold));
  else
    ctx.out << text;
}

}  // namespace

void add_export_command(CLI::App& app, ToolContext& ctx, int& status) {
  auto o = std::make_shared<ExportOptions>();
  CLI::App* sub =
      app.add_subcommand("export",
                         "Write a report's figures, or every stored amount, as text, CSV, JSON, a "
                         "journal, Beancount or a workbook; the year as HTML");
  o->sub = sub;
  sub->add_option("disk", o->disk, "a drive letter A to D, or a folder")->required()->type_name("DISK");
  sub->add_option("--report", o->report, "monthly, year or all")
      ->required()
      ->check(CLI::IsMember({"monthly", "year", "all"}));
  sub->add_option("--months", o->months, "with monthly: one month 1 to 12, or a range such as 3-5")
      ->type_name("M|M-N");
  sub->add_option("--item", o->item, "monthly: the sub-account report of category K; year: the item K")
      ->type_name("K");
  sub->add_option("--sub-account", o->sub_account, "with year: the table of sub-account S of item K")
      ->type_name("S");
  sub->add_option(
         "--format", o->format,
         "text (the default), csv, json, ledger (hledger, ledger), beancount, xlsx (a workbook), or html "
         "with --report all")
      ->check(CLI::IsMember({"text", "csv", "json", "ledger", "beancount", "html", "xlsx"}));
  sub->add_option("--commodity", o->commodity, "with ledger or beancount: the amounts' commodity (EUR)")
      ->type_name("SYMBOL");
  sub->add_option("--year", o->year, "with ledger or beancount: the year of the dates")->type_name("YYYY");
  sub->add_flag("--bom", o->bom, "with csv: a UTF-8 byte order mark first, for spreadsheets");
  sub->add_option("--output", o->output, "write the export to FILE, whole or not at all")->type_name("FILE");
  sub->callback([&ctx, &status, o] {
    run_export(ctx, *o);
    status = 0;
  });
}

}  // namespace pwtool
