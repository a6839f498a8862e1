/*
 * Loads, recalculates and saves the amounts of one month and kind, where items 17 and 18 hold
 * total expense and net income. The sub-account lines are the source of a category's amount:
 * check_sum_limit is asked before a line changes, and apply_category_sum runs after it to carry
 * the new sum into the category and both totals. A save gathers the flagged categories and freshly
 * worked totals into one batch and commits it once.
 */
#include "budget/month_sheet.hpp"

#include "budget/sheet_totals.hpp"
#include "datadisk/batch.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/openers.hpp"
#include "datadisk/record_layout.hpp"

namespace budget {

namespace {
// References handed to the disk calls: loading has one for each kind of record, while a save uses
// a single one for encoding and commit.
constexpr int ref_load_items = 3110;
constexpr int ref_load_lines = 3120;
constexpr int ref_save = 3150;
}  // namespace

// Replacing the whole sheet also drops the old texts, lines and save flags, so nothing entered for
// another month can be saved under the new one.
void clear_sheet(MonthSheet& sheet, SheetKind kind, int month) {
  sheet = MonthSheet{};
  sheet.kind = kind;
  sheet.month = month;
}

void load_sheet(datadisk::DataDisk& disk, MonthSheet& sheet, SheetKind kind, int month) {
  clear_sheet(sheet, kind, month);
  datadisk::RecordFile items = datadisk::open_item_amounts(disk);
  for (int i = 1; i <= datadisk::item_count; ++i) {
    datadisk::ItemRecord r = datadisk::decode_item_record(
        items.read_record(datadisk::item_record(kind, month, i), ref_load_items));
    sheet.amounts[at(i)] = r.amount;
    // Items 17 and 18 are totals: their amounts are loaded, but the sheet has no slots for their
    // comments or remarks.
    if (i <= datadisk::category_count) {
      sheet.comments[at(i)] = r.comment;
      for (int k = 0; k < 5; ++k) sheet.remarks[at(i)][at(k)] = r.remarks[at(k)];
    }
  }
  datadisk::RecordFile lines = datadisk::open_subaccount_amounts(disk);
  for (int c = 1; c <= datadisk::category_count; ++c)
    for (int s = 1; s <= subaccounts_per_category; ++s)
      sheet.line(c, s) = datadisk::decode_amount(
          lines.read_record(datadisk::subaccount_record(kind, month, c, s), ref_load_lines));
}

float category_sum(const MonthSheet& sheet, int category) {
  float sum = 0;
  for (int s = 1; s <= subaccounts_per_category; ++s) sum += sheet.line(category, s);
  return sum;
}

// Moves the totals by the difference between the new sum and the stored amount, so that difference
// must be taken before the amount is overwritten. With income 1000, expense 900 and category 3
// going from 100 to 150, d is 50, expense becomes 950 and net income 50. A second call with
// unchanged lines finds d = 0.
void apply_category_sum(MonthSheet& sheet, int c) {
  float n = category_sum(sheet, c);
  auto& a = sheet.amounts;
  if (c == 1) {
    float d = n - a[1];
    a[18] = a[18] + d;
    a[1] = n;
  } else {
    float d = n - a[at(c)];
    a[at(c)] = n;
    a[17] = a[17] + d;
    a[18] = a[1] - a[17];
  }
}

// The lines must still hold the old value, as d is added on top of them. Income is tested alone,
// an expense category together with all other expenses. With expense 999000, of which this
// category has 500, the others are 998500: a change of 999 reaches exactly 999999 and passes, 1000
// is too much.
bool check_sum_limit(const MonthSheet& sheet, int c, float d) {
  float s = category_sum(sheet, c);
  if (c == 1) return s + d > sum_limit;
  float others = sheet.amounts[17] - sheet.amounts[at(c)];
  float total = s + d;
  total = total + others;
  return total > sum_limit;
}

void add_sheet_writes(datadisk::Batch& batch, const MonthSheet& sheet) {
  using datadisk::file::item_amounts;
  using datadisk::file::subaccount_amounts;
  constexpr int item_length = datadisk::item_record_length;
  constexpr int line_length = datadisk::amount_record_length;
  for (int c = 1; c <= datadisk::category_count; ++c) {
    if (sheet.save_flags[at(c)]) {
      datadisk::ItemRecord r;
      r.amount = sheet.amounts[at(c)];
      r.comment = datadisk::text_field(sheet.comments[at(c)], 16);
      for (int k = 0; k < 5; ++k)
        r.remarks[at(k)] = datadisk::text_field(sheet.remarks[at(c)][at(k)], datadisk::remark_widths[at(k)]);
      batch.write(item_amounts, item_length, datadisk::item_record(sheet.kind, sheet.month, c),
                  datadisk::encode_item_record(r, ref_save));
    }
  }
  // The expense categories alone: a sum that held the income and took it out
  // again would lose the expense beside a huge income from a damaged disk.
  // Whole amounts under the sum limit give the same either way.
  float expense = expense_total(sheet);
  // One record serves both totals, with only its amount changed between the writes. Net income
  // comes from the expense just summed, not from amounts[18]. Both are written even when no
  // category is flagged.
  datadisk::ItemRecord total;
  total.amount = expense;
  batch.write(item_amounts, item_length, datadisk::item_record(sheet.kind, sheet.month, 17),
              datadisk::encode_item_record(total, ref_save));
  total.amount = sheet.amounts[1] - expense;
  batch.write(item_amounts, item_length, datadisk::item_record(sheet.kind, sheet.month, 18),
              datadisk::encode_item_record(total, ref_save));
  for (int c = 1; c <= datadisk::category_count; ++c)
    if (sheet.save_flags[at(c)])
      for (int s = 1; s <= subaccounts_per_category; ++s)
        batch.write(subaccount_amounts, line_length,
                    datadisk::subaccount_record(sheet.kind, sheet.month, c, s),
                    datadisk::encode_amount(sheet.line(c, s), ref_save));
}

// The two totals are in the batch whatever the flags say, so it needs no test for empty. The sheet
// is const here: its save flags stay set after the commit.
void save_sheet(datadisk::DataDisk& disk, const MonthSheet& sheet, bool sample_disk) {
  if (sample_disk) return;
  datadisk::Batch batch;
  add_sheet_writes(batch, sheet);
  batch.describe("month " + std::to_string(sheet.month) +
                 (sheet.kind == datadisk::SheetKind::Budget ? " budget saved" : " actual saved"));
  disk.commit(batch, ref_save);
}

}  // namespace budget
