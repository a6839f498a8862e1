/*
 * Turns the monthly sheets of a data disk into whole amounts and notes that a journal can post.
 * The caller first settles the year number, from the option or from the disk's own text, and
 * passes it to the reader, which only stores it. The reader loads the names once, then each
 * month's budget sheet and after them the actual ones. Amounts are rounded before anything is
 * subtracted, so the differences kept as unassigned are exact integers. The date helpers at the
 * end need no disk.
 */
#include "pwtool/export/journal_year.hpp"

#include <cmath>
#include <cstdio>

#include "budget/index.hpp"
#include "budget/month_sheet.hpp"
#include "budget/name_tables.hpp"
#include "budget/number_forms.hpp"
#include "budget/sample_disk.hpp"
#include "pwtool/disk/utf8_text.hpp"
#include "pwtool/export/month_names.hpp"
#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

namespace {

using budget::at;
using datadisk::SheetKind;

constexpr int ref_names_lines = 9511;
constexpr int ref_names_items = 9512;

// Whole amounts this large never come from typing or the transfer; beyond
// it a month's sum would no longer be exact.
constexpr double largest_amount = 1e15;

// Rules out the signs and leading blanks that std::stoi would accept. The fixed length also lets
// journal_year compare years as strings, since four digits sort as their numbers do.
bool four_digits(const std::string& text) {
  if (text.size() != 4) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// A year whose next year still has four digits: December's budget ends on
// the next year's first day.
bool journal_year(const std::string& text) { return four_digits(text) && text >= "1000" && text <= "9998"; }

}  // namespace

// Tests each amount instead of a sum, so +5 and -5 do not cancel out. Notes do not count: a month
// with notes alone gives false.
bool JournalMonth::any() const {
  for (long long a : amounts)
    if (a != 0) return true;
  for (long long a : unassigned)
    if (a != 0) return true;
  return unassigned_expense != 0 || unassigned_income != 0;
}

int journal_year_number(const std::string& disk_name, const std::string& stored_year,
                        const std::string* year_option) {
  // A given option wins over the disk's year, and a bad one throws instead of falling back to it.
  if (year_option) {
    if (!journal_year(*year_option))
      throw ToolError{"--year wants a year of four digits, 1000 to 9998, not \"" + *year_option + "\""};
    return std::stoi(*year_option);
  }
  // Comes before the digit test, which "19XX" would fail too, with a less fitting message.
  if (budget::is_sample_disk(stored_year))
    throw ToolError{disk_name + " is a sample disk (year 19XX): give the journal's year with --year YYYY"};
  if (!journal_year(stored_year))
    throw ToolError{disk_name + ": the disk's year \"" + stored_year +
                    "\" is no year of four digits: give the journal's year with --year YYYY"};
  return std::stoi(stored_year);
}

JournalYear read_journal_year(datadisk::DataDisk& disk, int year) {
  JournalYear out;
  out.year = year;
  Utf8Text utf8;
  budget::NameTables names;
  budget::load_names(disk, names, ref_names_lines, ref_names_items);
  for (int c = 1; c <= budget::category_count; ++c) out.category_names[at(c)] = utf8(names.item_names[at(c)]);
  for (int k = 1; k <= budget::subaccount_count; ++k)
    out.subaccount_names[at(k)] = utf8(names.subaccount_names[at(k)]);
  budget::MonthSheet sheet;
  for (SheetKind kind : {SheetKind::Budget, SheetKind::Actual})
    for (int m = 1; m <= budget::month_count; ++m) {
      budget::load_sheet(disk, sheet, kind, m);
      JournalMonth& month = (kind == SheetKind::Budget ? out.budget : out.actual)[at(m)];
      auto whole = [&](float stored, const std::string& what) {
        double amount = budget::shown_amount(stored);
        // Written as a negated "less than" so that NaN, for which every comparison is false, is
        // refused as well. What passes fits a long long for llround.
        if (!(std::fabs(amount) < largest_amount))
          throw ToolError{std::string(kind == SheetKind::Budget ? "the budget" : "the actual amount") + " of " +
                          what + " in " + month_names[at(m)] + " is too large for a journal to add up"};
        return std::llround(amount);
      };
      // Splits k back into category and line for the message, the inverse of JournalMonth::amount:
      // with n lines per category, k = n + 1 is sub-account 1 of category 2.
      for (int k = 1; k <= budget::subaccount_count; ++k)
        month.amounts[at(k)] =
            whole(sheet.subaccount_amounts[at(k)],
                  "sub-account " + std::to_string((k - 1) % budget::subaccounts_per_category + 1) +
                      " of category " + std::to_string((k - 1) / budget::subaccounts_per_category + 1));
      long long expenses = 0;
      for (int c = 1; c <= budget::category_count; ++c) {
        long long total = whole(sheet.amounts[at(c)], "category " + std::to_string(c));
        long long parts = 0;
        for (int s = 1; s <= budget::subaccounts_per_category; ++s) parts += month.amount(c, s);
        // A total of 100 with parts summing to 90 leaves 10; parts summing to 110 leave -10.
        month.unassigned[at(c)] = total - parts;
        // Category 1 is the income, so it stays out of the expense sum.
        if (c > 1) expenses += total;
      }
      const long long income = whole(sheet.amounts[1], "category 1");
      const long long total_expense = whole(sheet.amounts[at(budget::total_expense_item)], "total expense");
      month.unassigned_expense = total_expense - expenses;
      // With income 1000, total expense 600 and a stored net income of 450, this leaves 450 - 400
      // = 50.
      month.unassigned_income =
          whole(sheet.amounts[at(budget::net_income_item)], "net income") - (income - total_expense);
      for (int c = 1; c <= budget::category_count; ++c) {
        std::vector<std::string>& notes = month.notes[at(c)];
        std::string comment = utf8(trim_right(sheet.comments[at(c)]));
        if (!comment.empty()) notes.push_back(comment);
        for (const std::string& remark : sheet.remarks[at(c)])
          if (std::string line = utf8(trim_right(remark)); !line.empty()) notes.push_back(line);
      }
    }
  return out;
}

std::string date_text(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

int last_day(int year, int month) {
  static constexpr int days[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2000 is a leap year, 1900 is not. The month must be 1 to 12, as it indexes the table
  // unchecked.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month];
}

}  // namespace pwtool
