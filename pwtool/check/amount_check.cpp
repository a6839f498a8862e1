/*
 * Checks the stored amounts of a data disk and works out which totals to rewrite. Both entry
 * points load one month sheet at a time, the budget months first, then the actual ones:
 * amount_findings turns each disagreement into a Finding, while plan_totals_repair lets
 * budget::repair_totals correct the sheet in memory and records the differences. No amount is
 * written to the disk here; the caller must commit the returned batch for the changes to take
 * effect.
 */
#include "pwtool/check/amount_check.hpp"

#include <cstdio>

#include "budget/index.hpp"
#include "budget/month_sheet.hpp"
#include "budget/sheet_totals.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/openers.hpp"
#include "datadisk/record_layout.hpp"
#include "datadisk/records.hpp"

namespace pwtool {

namespace {

using budget::at;
using datadisk::SheetKind;

constexpr int ref_check = 9200;
constexpr SheetKind kinds[] = {SheetKind::Budget, SheetKind::Actual};

// Nine significant digits tell any two floats apart, which suits fractions, but they would print a
// whole 1000000000 as 1e+09; whole amounts below 1e15 therefore get plain digits.
std::string number(float value) {
  char text[64];
  std::snprintf(text, sizeof text,
                budget::is_whole_amount(value) && value < 1e15f && value > -1e15f ? "%.0f" : "%.9g",
                static_cast<double>(value));
  return text;
}

// `line` 0 names the item itself, otherwise one of its sub-accounts.
std::string where(SheetKind kind, int month, int item, int line = 0) {
  return std::string(" (") + (kind == SheetKind::Budget ? "budget" : "actual") + ", month " +
         std::to_string(month) + ", item " + std::to_string(item) +
         (line != 0 ? ", sub-account " + std::to_string(line) : "") + ")";
}

// Ties the record number to the readable place: budget, month 3, item 2 is record 38, as each
// month takes 18 records.
Finding item_finding(SheetKind kind, int month, int item, std::string text, bool note = false) {
  return {datadisk::file::item_amounts, datadisk::item_record(kind, month, item), "amount",
          std::move(text) + where(kind, month, item), note};
}

// The checks are independent, so one wrong amount can give several findings: a wrong item 17
// disagrees with items 2 to 16 and can also upset item 18.
void check_sheet(const budget::MonthSheet& s, std::vector<Finding>& out) {
  for (int i = 1; i <= datadisk::item_count; ++i)
    if (!budget::is_whole_amount(s.amounts[at(i)]))
      out.push_back(item_finding(s.kind, s.month, i, number(s.amounts[at(i)]) + " is not a whole number"));
  for (int c = 1; c <= datadisk::category_count; ++c)
    for (int line = 1; line <= datadisk::subaccounts_per_category; ++line) {
      float a = s.line(c, line);
      if (!budget::is_whole_amount(a))
        out.push_back({datadisk::file::subaccount_amounts,
                       datadisk::subaccount_record(s.kind, s.month, c, line), "amount",
                       number(a) + " is not a whole number" + where(s.kind, s.month, c, line)});
    }
  for (int c = 1; c <= datadisk::category_count; ++c)
    if (!budget::category_agrees(s, c))
      out.push_back(item_finding(s.kind, s.month, c,
                                 number(s.amounts[at(c)]) + " is not the sum of its sub-accounts, " +
                                     number(budget::category_sum(s, c))));
  if (!budget::expense_total_agrees(s))
    out.push_back(item_finding(
        s.kind, s.month, 17,
        number(s.amounts[17]) + " is not the sum of items 2 to 16, " + number(budget::expense_total(s))));
  if (!budget::net_income_agrees(s))
    out.push_back(item_finding(
        s.kind, s.month, 18,
        number(s.amounts[18]) + " is not item 1 minus item 17, " + number(budget::net_income(s))));
  // An income or expense total above the limit is only a note, since it can still agree with its
  // parts; item 18 is not held to the limit.
  for (int i : {1, 17})
    if (s.amounts[at(i)] > budget::sum_limit)
      out.push_back(item_finding(s.kind, s.month, i, number(s.amounts[at(i)]) + " is above 999999", true));
}

// Why a total was left: its part is not a whole number, or was left itself.
std::string left_line(const budget::MonthSheet& s, const budget::LeftTotal& l) {
  // part_line 0 means the part is an item, as when item 18 depends on item 17; otherwise part_item
  // is a category and part_line its sub-account.
  float part = l.part_line != 0 ? s.line(l.part_item, l.part_line) : s.amounts[at(l.part_item)];
  std::string named = (l.part_line != 0 ? "sub-account " + std::to_string(l.part_line)
                                        : "item " + std::to_string(l.part_item)) +
                      " (" + number(part) + ")";
  return datadisk::file::item_amounts + " record " +
         std::to_string(datadisk::item_record(s.kind, s.month, l.item)) + " amount: left at " +
         number(s.amounts[at(l.item)]) + ", since " + named +
         (budget::is_whole_amount(part) ? " is left as it is" : " is not a whole number") +
         where(s.kind, s.month, l.item);
}

}  // namespace

std::vector<Finding> amount_findings(datadisk::DataDisk& disk) {
  std::vector<Finding> findings;
  budget::MonthSheet sheet;
  for (SheetKind kind : kinds)
    for (int m = 1; m <= datadisk::month_count; ++m) {
      budget::load_sheet(disk, sheet, kind, m);
      check_sheet(sheet, findings);
    }
  return findings;
}

TotalsRepair plan_totals_repair(datadisk::DataDisk& disk) {
  TotalsRepair repair;
  datadisk::RecordFile items = datadisk::open_item_amounts(disk);
  budget::MonthSheet sheet;
  for (SheetKind kind : kinds)
    for (int m = 1; m <= datadisk::month_count; ++m) {
      budget::load_sheet(disk, sheet, kind, m);
      // The copy keeps the old amounts for the change lines, because repair_totals works on the
      // sheet in place.
      budget::MonthSheet before = sheet;
      budget::TotalsRepaired repaired = budget::repair_totals(sheet);
      for (const budget::LeftTotal& l : repaired.left) repair.left.push_back(left_line(sheet, l));
      for (int i : repaired.changed) {
        int n = datadisk::item_record(kind, m, i);
        // Everything but the amount stays as stored.
        datadisk::ItemRecord record = datadisk::decode_item_record(items.read_record(n, ref_check));
        record.amount = sheet.amounts[at(i)];
        // The write goes into the batch, not the file, so the corrections of all months can be
        // committed together.
        items.write_record(repair.batch, n, datadisk::encode_item_record(record, ref_check));
        repair.changes.push_back(datadisk::file::item_amounts + " record " + std::to_string(n) +
                                 " amount: " + number(before.amounts[at(i)]) + " -> " +
                                 number(sheet.amounts[at(i)]) + where(kind, m, i));
      }
    }
  return repair;
}

}  // namespace pwtool
