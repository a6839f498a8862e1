/*
 * Prints what a checkbook run did or what a checkbook disk holds. Statement lines come from a
 * selection, with their code or the reason they were left out; entries and totals are decoded from
 * the disk's records. For the totals the caller first chooses the item names, from a data disk or
 * from the defaults, and the key of the year to add up. Texts from statements are shown after a
 * round trip through code page 437, so that the user sees them as they will be stored.
 */
#include "pwtool/statements/checkbook_report.hpp"

#include <algorithm>
#include <cstdio>
#include <map>

#include "budget/index.hpp"
#include "budget/name_tables.hpp"
#include "budget/number_forms.hpp"
#include "budget/transfer_totals.hpp"
#include "cp437/utf8.hpp"
#include "datadisk/disk_error.hpp"
#include "datadisk/initial_contents.hpp"
#include "pwtool/disk/utf8_text.hpp"

namespace pwtool {

namespace {

std::string two_decimals(double amount) {
  char text[64];
  // Padded to 12 places so that amounts line up under each other. The comparison also holds for
  // -0.0 and replaces it, which would otherwise print as "-0.00".
  std::snprintf(text, sizeof text, "%12.2f", amount == 0 ? 0.0 : amount);
  return text;
}

std::string iso_date(const StatementDate& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

std::string two_digits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

std::string place(const StatementLine& l) { return *l.file + ":" + std::to_string(l.line); }

// A description as the checkbook stores it: in code page 437, cut to its field.
std::string as_stored(const std::string& description) {
  // The blanks at the end are trimmed for printing alone; the stored field is not changed.
  return trim_right(cp437::to_utf8(datadisk::text_field(cp437::from_utf8(description), 30)));
}

constexpr int ref_read_item_names = 9760;

}  // namespace

ItemNames new_disk_item_names() {
  ItemNames names;
  for (int i = 1; i <= budget::item_count; ++i)
    names[budget::at(i)] = trim_right(datadisk::default_item_names[static_cast<std::size_t>(i)]);
  return names;
}

ItemNames item_names_of(datadisk::DataDisk& disk) {
  budget::NameTables tables;
  try {
    budget::load_names(disk, tables, ref_read_item_names, ref_read_item_names);
  } catch (const datadisk::DiskError&) {
    // Names already loaded before the error are dropped with the tables, so the list is either
    // wholly the disk's or wholly the default one.
    return new_disk_item_names();  // names only label the totals
  }
  ItemNames names;
  for (int i = 1; i <= budget::item_count; ++i)
    names[budget::at(i)] = trim_right(cp437::to_utf8(tables.item_names[budget::at(i)]));
  return names;
}

void print_unstorable_texts(std::ostream& err, const CheckbookSelection& selection) {
  for (const CheckbookLine& c : selection.lines) {
    // Lines that are left out are not stored, so their characters do not matter.
    if (c.fate != LineFate::Taken) continue;
    std::string lacking = cp437::lacking_characters(c.line->description);
    if (!lacking.empty())
      err << *c.line->file << " line " << c.line->line << ": code page 437 has no letter for \"" << lacking
          << "\": stored as \"?\" in \"" << as_stored(c.line->description) << "\"\n";
  }
}

void print_checkbook_lines(std::ostream& out, const CheckbookSelection& selection) {
  std::size_t width = 0;
  // A pass of its own, since the widest place has to be known before the first line is printed. It
  // also keeps width - where.size() below from wrapping around.
  for (const CheckbookLine& c : selection.lines) width = std::max(width, place(*c.line).size());
  for (const CheckbookLine& c : selection.lines) {
    const StatementLine& l = *c.line;
    std::string where = place(l);
    out << where << std::string(width - where.size(), ' ') << "  " << iso_date(l.date) << "  ";
    switch (c.fate) {
      case LineFate::Taken:
        out << c.code << two_decimals(c.amount);
        break;
      case LineFate::OtherCurrency:
        out << "----  in " << l.currency << ", not " << selection.currency;
        break;
      case LineFate::OtherYear:
        out << "----  another year";
        break;
      case LineFate::Overlap:
        // select_checkbook_lines sets kept for this fate and no other, so it may be dereferenced
        // here but not in the other cases.
        out << "----  as " << place(*c.kept);
        break;
      case LineFate::RuleSkip:
        out << "----  left out by a rule";
        break;
      case LineFate::NoRule:
        out << "????  no rule";
        break;
    }
    out << "  " << as_stored(l.description) << "\n";
  }
}

void print_checkbook_entries(std::ostream& out, const std::vector<datadisk::Bytes>& records) {
  const Utf8Text shown;
  out << "entry  date      code        amount  text\n";
  for (std::size_t r = 0; r < records.size(); ++r) {
    std::optional<datadisk::LedgerEntry> e = datadisk::decode_ledger_entry(records[r]);
    std::string number = std::to_string(r + 1);
    // The number is set right in 5 places; the test of its size keeps the unsigned subtraction
    // from wrapping once there are 100000 entries. The stored date "030226" is shown as 03/02/26.
    out << std::string(number.size() < 5 ? 5 - number.size() : 0, ' ') << number << "  "
        << e->date.substr(0, 2) << "/" << e->date.substr(2, 2) << "/" << e->date.substr(4, 2) << "  "
        << e->code << two_decimals(e->amount) << "  " << trim_right(shown(e->text)) << "\n";
  }
}

void print_transfer_totals(std::ostream& out, const std::vector<datadisk::Bytes>& records,
                           const std::string& year_key, int year, const ItemNames& names) {
  budget::TransferTotals totals;
  int added = 0;
  for (const datadisk::Bytes& r : records) {
    std::optional<datadisk::LedgerEntry> e = datadisk::decode_ledger_entry(r);
    // An entry that add_checkbook_entry turns down for this year_key is left out of the count,
    // which is why the heading gives both numbers.
    if (e && budget::add_checkbook_entry(totals, *e, year_key)) ++added;
  }
  // Waits until the last entry has been added, when the sums of the months no longer change.
  budget::complete_item_totals(totals);
  out << "Totals as the transfer writes them for "
      << (year != 0 ? "the data disk of " + std::to_string(year)
                    : "a data disk of a year ending in " + year_key)
      << " (" << added << " of " << records.size() << " entries):\n";
  out << "month  item                amount\n";
  for (int m = 1; m <= budget::month_count; ++m) {
    const auto& items = totals.items[budget::at(m)];
    bool any = false;
    for (int i = 1; i <= budget::item_count; ++i) any = any || items[budget::at(i)] != 0;
    // A month in which every item is zero gets no lines.
    if (!any) continue;
    for (int i = 1; i <= budget::item_count; ++i) {
      float amount = items[budget::at(i)];
      // Within a month that is shown, categories without an amount are left out, but the items
      // numbered above category_count appear even at zero.
      if (amount == 0 && i <= budget::category_count) continue;
      std::string item = two_digits(i) + " " + names[budget::at(i)];
      char line[16];
      std::snprintf(line, sizeof line, "   %02d  ", m);
      out << line << padded(item, 18) << " " << budget::format_amount(amount) << "\n";
    }
  }
}

std::string most_common_year_key(const std::vector<datadisk::Bytes>& records) {
  std::map<std::string, int> counts;
  for (const datadisk::Bytes& r : records)
    if (std::optional<datadisk::LedgerEntry> e = datadisk::decode_ledger_entry(r))
      ++counts[e->date.substr(4, 2)];
  std::string key = "  ";
  int most = 0;
  // The keys run in text order and > keeps the first of a tie, so "25" wins over "26" when both
  // have as many entries. Without a readable record the key stays two blanks.
  for (const auto& [k, n] : counts)
    if (n > most) key = k, most = n;
  return key;
}

}  // namespace pwtool
