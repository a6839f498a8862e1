/*
 * Registers the export subcommand and runs it. Parsing fills one ExportOptions; run_export then
 * picks the format, turns the options into a checked ExportRequest, reads the disk and renders,
 * and writes the text as the last step, so a refusal before that leaves the output untouched. Bad
 * requests leave as a ToolError. The list of formats drives the allowed names, the help and the
 * rules on which options and reports go with which format, so a change to its entries changes all
 * of these.
 */
#include "pwtool/export/export_command.hpp"

#include <memory>
#include <vector>

#include "budget/index.hpp"
#include "budget/month_sheet.hpp"
#include "budget/sheet_totals.hpp"
#include "pwtool/disk/disk_guards.hpp"
#include "pwtool/disk/named_disk.hpp"
#include "pwtool/disk/steady_read.hpp"
#include "pwtool/export/month_range.hpp"
#include "pwtool/export/output_file.hpp"

namespace pwtool {

namespace {

struct ReportName {
  const char* name;
  Report report;
};
constexpr ReportName report_names[] = {
    {"monthly", Report::Monthly}, {"year", Report::Year}, {"all", Report::All}};

// The options that go with some formats only, as the table says which.
struct FormatOption {
  const char* flag;
  // A pointer to a member of OptionsTaken, so that one loop can ask a format about each of these
  // options.
  bool OptionsTaken::*taken;
};
constexpr FormatOption format_options[] = {{"--commodity", &OptionsTaken::commodity},
                                           {"--year", &OptionsTaken::year},
                                           {"--bom", &OptionsTaken::bom}};

// "a", "a or b", "a, b, or c".
std::string either(const std::vector<std::string>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += words.size() > 2 ? (i + 1 == words.size() ? ", or " : ", ") : " or ";
    text += words[i];
  }
  return text;
}

std::string formats_taking(std::span<const ExportFormat> formats, bool OptionsTaken::*taken) {
  std::vector<std::string> names;
  for (const ExportFormat& f : formats)
    if (f.options.*taken) names.emplace_back(f.name);
  return either(names);
}

struct ExportOptions {
  std::span<const ExportFormat> formats;
  std::string disk;
  std::string report;
  std::string months;
  int item = 0;
  int sub_account = 0;
  std::string format;
  std::string commodity, year, output;
  bool bom = false;
  CLI::App* sub = nullptr;
  // Asks whether the option was typed, not what it holds: "--item 0" must be told from no --item,
  // which also leaves 0.
  bool given(const char* option) const { return sub->count(option) > 0; }
};

Report report_of(const std::string& name) {
  for (const ReportName& r : report_names)
    if (name == r.name) return r.report;
  return Report::All;  // the command line takes no other name
}

const ExportFormat& format_of(const ExportOptions& o) {
  for (const ExportFormat& f : o.formats)
    if (f.name == o.format) return f;
  return o.formats.front();  // the command line takes no other name
}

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
    // Here --item is a category, so items 17 and 18, which the year report takes, are refused. A
    // typed 0 is refused as well and cannot pass for "not given".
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
  // From here on 0 means not given; the ranges above have refused a typed 0. For the year and all
  // reports the months keep ReportChoice's own initial values.
  c.item = o.given("--item") ? o.item : 0;
  c.sub_account = o.given("--sub-account") ? o.sub_account : 0;
  return c;
}

// Whether `pwtool check` finds every month's amounts whole and their totals
// agreeing.
bool amounts_sound(datadisk::DataDisk& disk) {
  budget::MonthSheet sheet;
  for (datadisk::SheetKind kind : {datadisk::SheetKind::Budget, datadisk::SheetKind::Actual})
    for (int m = 1; m <= budget::month_count; ++m) {
      // One sheet is loaded again for each kind and month, and the first unsound one ends the
      // search.
      budget::load_sheet(disk, sheet, kind, m);
      if (!budget::amounts_sound(sheet)) return false;
    }
  return true;
}

struct Exported {
  std::string text;
  bool sound = true;
};

// The request, with the format's reports and options checked against it.
ExportRequest request_of(const ExportOptions& o, const ExportFormat& format) {
  ExportRequest r;
  r.choice = choice_of(o);
  r.report = report_of(o.report);
  if (!format.reports.takes(r.report)) {
    std::vector<std::string> reports;
    for (const ReportName& n : report_names)
      if (format.reports.takes(n.report)) reports.emplace_back(n.name);
    throw ToolError{"--format " + o.format + " goes with --report " + either(reports)};
  }
  // The request points into `o` and copies no text, so `o` must outlive it; null means not given.
  // An option the format does not take stays null here and is refused by the loop below.
  if (format.options.commodity && o.given("--commodity")) r.commodity = &o.commodity;
  if (format.options.year && o.given("--year")) r.year = &o.year;
  r.bom = format.options.bom && o.bom;
  if (o.given("--output")) r.output = &o.output;
  // Runs before the loop over the options of other formats, so a check cannot count on those being
  // refused already, and its own complaint comes first.
  if (format.check) format.check(r);
  for (const FormatOption& option : format_options)
    if (o.given(option.flag) && !(format.options.*option.taken))
      throw ToolError{std::string(option.flag) + " goes with --format " +
                      formats_taking(o.formats, option.taken)};
  return r;
}

void run_export(ToolContext& ctx, const ExportOptions& o) {
  const ExportFormat& format = format_of(o);
  // Built before the disk is looked up, so a wrong combination of options is refused without
  // reading it.
  const ExportRequest request = request_of(o, format);
  NamedDisk hold(ctx, o.disk);
  // Read without the disk's hold, beside a program that saves to it.
  auto [text, sound] = read_steadily(hold, [&] {
    // Required inside the body, as part of the same read that is exported.
    require_sound_disk(hold);
    // The text and the verdict on the amounts come out of one read, so the warning speaks of the
    // figures exported. A false verdict brings that warning, not a refusal: the export is still
    // written.
    return Exported{format.render(hold, request), amounts_sound(hold.disk())};
  });
  // Every format still shows the stored totals; the journals post what a
  // total holds beyond its parts as unassigned.
  if (!sound)
    ctx.err << "pwtool: " << hold.name()
            << ": some amounts are not whole or a total is not the sum of its parts; the export shows "
               "the stored totals, any difference as unassigned (pwtool check "
            << hold.name() << " names them)\n";
  // Only a whole export reaches the output.
  if (o.given("--output"))
    write_whole_file(o.output, text, drive_folders(ctx, hold));
  else
    ctx.out << text;
}

// --format's help: each format with its note, the last after "or".
std::string format_help(std::span<const ExportFormat> formats) {
  std::vector<std::string> items;
  // The note is joined without a blank, so it has to bring its own.
  for (const ExportFormat& f : formats) items.push_back(std::string(f.name) + std::string(f.note));
  return either(items);
}

}  // namespace

void add_export_command(CLI::App& app, ToolContext& ctx, int& status) {
  add_export_command(app, ctx, status, export_formats());
}

void add_export_command(CLI::App& app, ToolContext& ctx, int& status, std::span<const ExportFormat> formats) {
  // Shared because CLI11 stores parsed values through references to these fields after this
  // function has returned; the callback's copy of the pointer keeps them alive. ctx and status are
  // held by reference and must outlive the parsing.
  auto o = std::make_shared<ExportOptions>();
  o->formats = formats;
  // The first format is the default, so the list must not be empty and its order matters. The
  // formats are viewed, not copied, and have to last until the callback runs.
  o->format = std::string(formats.front().name);
  CLI::App* sub =
      app.add_subcommand("export",
                         "Write a report's figures, or every stored amount, as text, CSV, JSON, a "
                         "journal, Beancount or a workbook; the year as HTML");
  o->sub = sub;
  std::vector<std::string> reports, names;
  for (const ReportName& r : report_names) reports.emplace_back(r.name);
  for (const ExportFormat& f : formats) names.emplace_back(f.name);
  auto with = [&](bool OptionsTaken::*taken) { return "with " + formats_taking(formats, taken) + ": "; };
  sub->add_option("disk", o->disk, "a drive letter A to D, or a folder")->required()->type_name("DISK");
  // IsMember refuses other names during parsing; report_of relies on it, as format_of does on the
  // same check for --format.
  sub->add_option("--report", o->report, "monthly, year or all")->required()->check(CLI::IsMember(reports));
  sub->add_option("--months", o->months, "with monthly: one month 1 to 12, or a range such as 3-5")
      ->type_name("M|M-N");
  sub->add_option("--item", o->item, "monthly: the sub-account report of category K; year: the item K")
      ->type_name("K");
  sub->add_option("--sub-account", o->sub_account, "with year: the table of sub-account S of item K")
      ->type_name("S");
  sub->add_option("--format", o->format, format_help(formats))->check(CLI::IsMember(names));
  sub->add_option("--commodity", o->commodity,
                  with(&OptionsTaken::commodity) + "the amounts' commodity (EUR)")
      ->type_name("SYMBOL");
  sub->add_option("--year", o->year, with(&OptionsTaken::year) + "the year of the dates")->type_name("YYYY");
  sub->add_flag("--bom", o->bom,
                with(&OptionsTaken::bom) + "a UTF-8 byte order mark first, for spreadsheets");
  sub->add_option("--output", o->output, "write the export to FILE, whole or not at all")->type_name("FILE");
  sub->callback([&ctx, &status, o] {
    run_export(ctx, *o);
    // Reached when run_export returns; a ToolError leaves status as it was. An export with the
    // warning about amounts counts as a success too.
    status = 0;
  });
}

}  // namespace pwtool
