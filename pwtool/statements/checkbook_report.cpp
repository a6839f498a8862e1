#include "pwtool/statements/checkbook_report.hpp"

#include <algorithm>
#include <cstdio>
#include <map>

#include "budget/index.hpp"
#include "budget/number_forms.hpp"
#include "budget/transfer_totals.hpp"
#include "pwtool/disk/utf8_text.hpp"

namespace pwtool {

namespace {

std::string two_decimals(double amount) {
  char text[64];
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

}  // namespace

void print_checkbook_lines(std::ostream& out, const CheckbookSelection& selection) {
  std::size_t width = 0;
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
        out << "----  as " << place(*c.kept);
        break;
      case LineFate::RuleSkip:
        out << "----  left out by a rule";
        break;
      case LineFate::NoRule:
        out << "????  no rule";
        break;
    }
    out << "  " << l.description << "\n";
  }
}

void print_checkbook_entries(std::ostream& out, const std::vector<datadisk::Bytes>& records) {
  const Utf8Text shown;
  out << "entry  date      code        amount  text\n";
  for (std::size_t r = 0; r < records.size(); ++r) {
    std::optional<datadisk::LedgerEntry> e = datadisk::decode_ledger_entry(records[r]);
    std::string number = std::to_string(r + 1);
    out << std::string(number.size() < 5 ? 5 - number.size() : 0, ' ') << number << "  "
        << e->date.substr(0, 2) << "/" << e->date.substr(2, 2) << "/" << e->date.substr(4, 2) << "  "
        << e->code << two_decimals(e->amount) << "  " << trim_right(shown(e->text)) << "\n";
  }
}

void print_transfer_totals(std::ostream& out, const std::vector<datadisk::Bytes>& records,
                           const std::string& year_key) {
  budget::TransferTotals totals;
  int added = 0;
  for (const datadisk::Bytes& r : records) {
    std::optional<datadisk::LedgerEntry> e = datadisk::decode_ledger_entry(r);
    if (e && budget::add_checkbook_entry(totals, *e, year_key)) ++added;
  }
  budget::complete_item_totals(totals);
  out << "Totals as the transfer writes them for a data disk of a year ending in " << year_key << " ("
      << added << " of " << records.size() << " entries):\n";
  out << "month  item            amount\n";
  for (int m = 1; m <= budget::month_count; ++m) {
    const auto& items = totals.items[budget::at(m)];
    bool any = false;
    for (int i = 1; i <= budget::item_count; ++i) any = any || items[budget::at(i)] != 0;
    if (!any) continue;
    for (int i = 1; i <= budget::item_count; ++i) {
      float amount = items[budget::at(i)];
      if (amount == 0 && i <= budget::category_count) continue;
      char line[64];
      std::snprintf(line, sizeof line, "   %02d  %-14s ", m,
                    i == budget::total_expense_item ? "total expense"
                    : i == budget::net_income_item  ? "net income"
                                                    : two_digits(i).c_str());
      out << line << budget::format_amount(amount) << "\n";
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
  for (const auto& [k, n] : counts)
    if (n > most) key = k, most = n;
  return key;
}

}  // namespace pwtool
