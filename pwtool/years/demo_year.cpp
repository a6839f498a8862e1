/*
 * Builds the batch for a sample disk with a full made-up year. Tables give the sub-accounts,
 * category names and notes; planned and spent turn a table line and a month into an amount, and
 * demo_sheet assembles those into one month's sheet. demo_disk_batch starts from the
 * initialisation's writes and appends the names and then the sheets. The amounts come from fixed
 * rules without randomness, so each call gives the same year.
 */
#include "pwtool/years/demo_year.hpp"

#include <cmath>

#include "budget/index.hpp"
#include "budget/month_sheet.hpp"
#include "budget/name_tables.hpp"
#include "datadisk/initial_contents.hpp"

namespace pwtool {

namespace {

using budget::at;
using datadisk::SheetKind;

constexpr int ref_demo = 9770;

// A sub-account of the sample household and its usual monthly budget.
struct DemoLine {
  int category, line;
  const char* name;
  float budget;
};

// The budget is the usual month's figure; planned replaces it in some months. Christmas is 0 here
// and 400 in December.
const DemoLine demo_lines[] = {
    {1, 1, "Salary", 2900},       {1, 2, "Partner salary", 1400},
    {1, 3, "Interest", 15},       {2, 1, "Flat", 1100},
    {3, 1, "Electricity", 85},    {3, 2, "Gas", 60},
    {3, 3, "Water", 35},          {3, 4, "Phone", 45},
    {4, 1, "Car loan", 290},      {5, 1, "Supermarket", 480},
    {5, 2, "Market", 90},         {5, 3, "Bakery", 40},
    {6, 1, "Fuel", 140},          {6, 2, "Insurance", 60},
    {6, 3, "Parking", 25},        {6, 4, "Bus fares", 30},
    {7, 1, "Repairs", 60},        {7, 2, "Garden", 20},
    {8, 1, "Doctor", 30},         {8, 2, "Pharmacy", 25},
    {8, 3, "Dentist", 20},        {9, 1, "Adults", 80},
    {9, 2, "Children", 60},       {10, 1, "School", 40},
    {10, 2, "Books", 20},         {11, 1, "Cinema", 30},
    {11, 2, "Holidays", 150},     {11, 3, "Sport club", 35},
    {12, 1, "Savings acct", 250}, {12, 2, "Pension", 100},
    {13, 1, "Card", 120},         {14, 1, "Birthdays", 40},
    {14, 2, "Christmas", 0},      {15, 1, "Pet food", 30},
    {15, 2, "Vet", 15},           {16, 1, "Newspaper", 18},
    {16, 2, "Streaming", 12},
};

// The empty first entry lets category numbers 1 to 16 index the table directly.
const char* const demo_item_names[] = {"",          "Income",       "Rent",      "Utilities", "Car Payment",
                                       "Groceries", "Auto/Trans",   "Maint/Rep", "Med/Dent",  "Clothing",
                                       "Education", "Recreation",   "Savings",   "VISA/MC",   "Gifts",
                                       "Pets",      "Subscriptions"};

// The winter months wrap around the year's end: 11, 12, 1, 2 and 3.
bool winter(int m) { return m <= 3 || m >= 11; }

// The plan: the usual amount, with the seasons and the year's big events.
float planned(const DemoLine& d, int m) {
  if (d.category == 3 && d.line == 2) return winter(m) ? 110 : 30;
  // December's salary is 2900 + 1500 = 4400.
  if (d.category == 1 && d.line == 1 && m == 12) return d.budget + 1500;  // the year-end bonus
  if (d.category == 11 && d.line == 2 && m == 8) return 600;
  if (d.category == 14 && d.line == 2 && m == 12) return 400;
  if (d.category == 10 && d.line == 2 && m == 9) return 120;  // a new school year
  return d.budget;
}

// What was spent: the plan give or take a tenth, and a summer that cost more.
float spent(const DemoLine& d, int m) {
  // These two cases come before the plan, which would give 600 and 60. With the fixed expenses
  // they push August over its income: 2600 + 900 + 1100 + 290 + 250 + 100 = 5240, against 2900 +
  // 1400 + 15 = 4315.
  if (d.category == 11 && d.line == 2 && m == 8) return 2600;
  if (d.category == 7 && d.line == 1 && m == 8) return 900;
  float plan = planned(d, m);
  if (d.category == 1 || d.category == 2 || d.category == 4 || d.category == 12)
    return plan;  // fixed amounts
  // The remainder 0 to 20 less 10 gives a step of -10 to 10 percent that varies with month and
  // line. For the supermarket in January, (7 + 15 + 5) % 21 - 10 = -4, so 480 becomes 460.8 and
  // rounds to 461. Rounding keeps the amounts whole.
  int step = (m * 7 + d.category * 3 + d.line * 5) % 21 - 10;
  return std::round(plan * (100.0f + static_cast<float>(step)) / 100.0f);
}

struct DemoNote {
  SheetKind kind;
  int month, category;
  const char* comment;
  std::array<const char*, 5> remarks;
};

const DemoNote demo_notes[] = {
    {SheetKind::Budget,
     1,
     1,
     "Raise in April?",
     {"Ask about the raise", "Bonus paid in December", "", "", ""}},
    {SheetKind::Budget, 8, 11, "Summer trip", {"Two weeks by the sea", "Campsite and ferry", "", "", ""}},
    {SheetKind::Budget, 12, 14, "Christmas", {"Presents for eight", "Keep it under 400", "", "", ""}},
    {SheetKind::Actual,
     8,
     11,
     "Over budget",
     {"Campsite was full", "Hotel for the second week", "Ferry fares went up", "", ""}},
    {SheetKind::Actual,
     8,
     7,
     "Roof leak",
     {"Storm on the 12th", "Roofer came twice", "Insurance pays nothing", "", ""}},
    {SheetKind::Actual, 3, 5, "Bulk buy", {"Freezer filled", "", "", "", ""}},
    {SheetKind::Actual, 9, 10, "School year", {"New books for both", "Uniforms under Clothing", "", "", ""}},
};

// Fills the sub-account lines first, because the category sums are made from them: the January
// grocery budget is 480 + 90 + 40 = 610. Notes are matched by kind and month, so a sheet may get
// several, as August's actual sheet does, or none.
budget::MonthSheet demo_sheet(SheetKind kind, int m) {
  budget::MonthSheet sheet;
  budget::clear_sheet(sheet, kind, m);
  for (const DemoLine& d : demo_lines)
    sheet.line(d.category, d.line) = kind == SheetKind::Budget ? planned(d, m) : spent(d, m);
  for (int c = 1; c <= datadisk::category_count; ++c) budget::apply_category_sum(sheet, c);
  for (const DemoNote& n : demo_notes)
    if (n.kind == kind && n.month == m) {
      sheet.comments[at(n.category)] = n.comment;
      for (std::size_t k = 0; k < 5; ++k) sheet.remarks[at(n.category)][k] = n.remarks[k];
    }
  // Marks all items for saving, including those left at zero.
  sheet.save_flags.fill(true);
  return sheet;
}

}  // namespace

// The year text "19XX" is what marks the disk as a sample; copy-budget, for one, refuses to write
// to such a disk.
datadisk::Batch demo_disk_batch() {
  datadisk::Batch batch = datadisk::initialisation_batch("19XX", ref_demo);
  budget::NameTables names;
  // Default names go in for all the sub-accounts first, and the household's own names then replace
  // some of them. In the other order the defaults would wipe those out.
  for (int c = 1; c <= datadisk::category_count; ++c) {
    names.item_names[at(c)] = demo_item_names[c];
    for (int s = 1; s <= datadisk::subaccounts_per_category; ++s)
      names.subaccount_name(c, s) = datadisk::default_subaccount_name(c, s);
  }
  for (const DemoLine& d : demo_lines) names.subaccount_name(d.category, d.line) = d.name;
  budget::NameWriteFlags every_name;
  every_name.fill(true);
  budget::add_name_writes(batch, names, every_name);
  // Two kinds for each month of the year make 24 sheets, all in the same batch as the names.
  for (SheetKind kind : {SheetKind::Budget, SheetKind::Actual})
    for (int m = 1; m <= datadisk::month_count; ++m) budget::add_sheet_writes(batch, demo_sheet(kind, m));
  return batch;
}

}  // namespace pwtool
