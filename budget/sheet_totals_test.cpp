/*
 * Exercises the agreement checks and the repair on sheets built in memory. Most tests start from a
 * sheet that agrees, overwrite single amounts so that a known total goes wrong, and compare what
 * the checks or the repair report. The rounding test instead sets large amounts by hand, where the
 * order or precision of adding changes the result.
 */
#include "budget/sheet_totals.hpp"

#include <gtest/gtest.h>

#include <array>

using namespace budget;

namespace {

// A sheet whose totals agree: lines summed into categories as the entry does.
MonthSheet agreeing_sheet(std::initializer_list<std::pair<int, float>> lines) {
  MonthSheet s;
  for (auto [index, amount] : lines) s.subaccount_amounts[at(index)] = amount;
  for (int c = 1; c <= 16; ++c) apply_category_sum(s, c);
  return s;
}

bool all_agree(const MonthSheet& s) {
  for (int c = 1; c <= 16; ++c)
    if (!category_agrees(s, c)) return false;
  return expense_total_agrees(s) && net_income_agrees(s);
}

}  // namespace

TEST(SheetTotals, TheEntrysSheetAgreesAndEachKindOfDisagreementIsSeen) {
  MonthSheet s = agreeing_sheet({{1, 1000}, {2, 200}, {11, 50}, {35, 70}});
  EXPECT_TRUE(all_agree(s));
  s.amounts[2] = 51;
  EXPECT_FALSE(category_agrees(s, 2));
  s = agreeing_sheet({{1, 1000}, {11, 50}});
  s.amounts[17] = 49;
  EXPECT_FALSE(expense_total_agrees(s));
  s = agreeing_sheet({{1, 1000}, {11, 50}});
  // Income 1000 less expense 50 is 950, so 951 is one too many.
  s.amounts[18] = 951;
  EXPECT_FALSE(net_income_agrees(s));
}

TEST(SheetTotals, EitherWritersRoundingAgrees) {
  // Beside 2^25 a unit is lost: the two orders of adding round apart.
  MonthSheet s;
  s.amounts[1] = 33554432;
  s.amounts[2] = 1;
  s.amounts[3] = 1;
  // Comes to 0, because each added 1 is rounded away before the income is subtracted; items 2 and
  // 3 added alone give 2.
  float save_form = ((33554432.0f + 1.0f) + 1.0f) - 33554432.0f;
  float transfer_form = expense_total(s);
  ASSERT_NE(save_form, transfer_form);
  s.amounts[17] = save_form;
  EXPECT_TRUE(expense_total_agrees(s));
  s.amounts[17] = transfer_form;
  EXPECT_TRUE(expense_total_agrees(s));
  // The transfer sums a category's lines in double.
  MonthSheet t;
  t.subaccount_amounts[1] = 16777216;
  t.subaccount_amounts[2] = 1;
  t.subaccount_amounts[3] = 1;
  // The double sum 16777218 fits a float exactly, while adding the units one by one in float stays
  // at 16777216.
  t.amounts[1] = 16777218;
  EXPECT_NE(category_sum(t, 1), t.amounts[1]);
  EXPECT_TRUE(category_agrees(t, 1));
}

TEST(SheetTotals, RepairLetsTheSubAccountsWinThenTheTotals) {
  MonthSheet s = agreeing_sheet({{1, 1000}, {11, 50}, {21, 30}});
  s.amounts[2] = 999;  // category 2 disagrees; the totals followed it
  // 999 + 30 is 1029, and 1000 - 1029 is -29: both totals agree until category 2 is put back to
  // 50, and only then need changing.
  s.amounts[17] = 1029;
  s.amounts[18] = -29;
  EXPECT_EQ(repair_totals(s).changed, (std::vector<int>{2, 17, 18}));
  EXPECT_EQ(s.amounts[2], 50);
  EXPECT_EQ(s.amounts[17], 80);
  EXPECT_EQ(s.amounts[18], 920);
  EXPECT_TRUE(all_agree(s));
  // A second run finds nothing to do, as the first left every total agreeing.
  EXPECT_TRUE(repair_totals(s).changed.empty());
  s.amounts[18] = 0;
  EXPECT_EQ(repair_totals(s).changed, std::vector<int>{18});
}

TEST(SheetTotals, RepairLeavesATotalWhosePartIsAFractionOrWasLeft) {
  struct Case {
    const char* what;
    void (*damage)(MonthSheet&);
    std::vector<int> changed;
    std::vector<std::array<int, 3>> left;  // item, part item, part line
  };
  const Case cases[] = {
      {"a line of 12.5 under category 5",
       [](MonthSheet& s) { s.subaccount_amounts[at(41)] = 12.5f; },
       {},
       {{5, 5, 1}}},
      {"category 4 of 2.5 agrees with its line, total expense does not",
       [](MonthSheet& s) {
         s.subaccount_amounts[at(31)] = 2.5f;
         // The category matches its line and is not reported. Total expense stands at 50 against
         // 52.5, while net income still agrees with that stored 50.
         s.amounts[4] = 2.5f;
       },
       {},
       {{17, 4, 0}}},
      {"total expense left, net income wrong as well",
       [](MonthSheet& s) {
         s.amounts[4] = 2.5f;
         s.subaccount_amounts[at(31)] = 2.5f;
         // Net income should be 950. Its part, item 17, holds a whole 50 but was left, and that
         // alone blocks it.
         s.amounts[18] = 7;
       },
       {},
       {{17, 4, 0}, {18, 17, 0}}},
      {"category 5 left, both totals wrong",
       [](MonthSheet& s) {
         s.subaccount_amounts[at(41)] = 12.5f;
         // Category 5 still stores 0, a whole number, so it blocks total expense only by having
         // been left.
         s.amounts[17] = 3;
         s.amounts[18] = 3;
       },
       {},
       {{5, 5, 1}, {17, 5, 0}, {18, 17, 0}}},
      {"income of 0.5 against its line, net income wrong",
       [](MonthSheet& s) {
         // The category keeps 1000 against a line of 1000.5, so it is left and in turn blocks net
         // income.
         s.subaccount_amounts[at(1)] = 1000.5f;
         s.amounts[18] = 0;
       },
       {},
       {{1, 1, 1}, {18, 1, 0}}},
      {"a whole disagreement beside one that is left",
       [](MonthSheet& s) {
         s.subaccount_amounts[at(41)] = 12.5f;
         // Category 3 has no lines and goes back to 0. Total expense is then 50 again, as stored,
         // so neither it nor net income is listed.
         s.amounts[3] = 9;
       },
       {3},
       {{5, 5, 1}}},
  };
  for (const Case& k : cases) {
    MonthSheet s = agreeing_sheet({{1, 1000}, {11, 50}});
    k.damage(s);
    // Kept to show that a total reported as left still has its old amount.
    const MonthSheet before = s;
    TotalsRepaired r = repair_totals(s);
    EXPECT_EQ(r.changed, k.changed) << k.what;
    std::vector<std::array<int, 3>> left;
    for (const LeftTotal& l : r.left) left.push_back({l.item, l.part_item, l.part_line});
    EXPECT_EQ(left, k.left) << k.what;
    for (const auto& l : k.left) EXPECT_EQ(s.amounts[at(l[0])], before.amounts[at(l[0])]) << k.what;
  }
}

TEST(SheetTotals, WholeAmounts) {
  EXPECT_TRUE(is_whole_amount(0) && is_whole_amount(-250) && is_whole_amount(999999));
  EXPECT_FALSE(is_whole_amount(0.5f) || is_whole_amount(-1.25f));
}
