/*
 * Checks the bar charts of choice 7, for an item and for one of its sub-accounts, on disks whose
 * amounts each test sets directly. chart_of types the way to an item's chart, F9 and a number go
 * on to a sub-account, and bar_span turns a column of the screen into the rows a bar covers.
 * Notices and sub-account charts are checked on the screen captured at their tone, because the run
 * can go on past them. Item charts appear on page 0 and sub-account charts on page 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "datadisk/file_names.hpp"
#include "datadisk/records.hpp"
#include "platform/scripted_console.hpp"
#include "support/drive_folder.hpp"
#include "support/main_run.hpp"
#include "support/screen_picture.hpp"
#include "support/tone_watch.hpp"

using namespace platform;
using datadisk::Bytes;
using datadisk::SheetKind;
using testing_support::DriveFolder;
using testing_support::MainDisk;
using testing_support::run_main;
using testing_support::screen_shows;

namespace {

const std::string budget_bar = "\xB1\xB1";
const std::string actual_bar = "\xDB\xDB";
const std::string cut_mark = "\x1F\x1F";
const std::string chart_prompt = "Which Item Would You Like To See Bar Charts For?(1-18) ";

// From the data-disk prompt to the chart of an item.
ScriptedConsole& chart_of(ScriptedConsole& c, int item) {
  return c.type(" 7" + std::to_string(item) + key_text::enter);
}

// The rows of a column of the visual page that show `bar`, as "first-last"; "" for none.
std::string bar_span(const Screen& s, int column, const std::string& bar) {
  // 0 stands for no match, which works because the scan starts at row 2. Month m has its budget
  // bar at column 12 + 4m and its actual bar two columns further: March is at 24 and 26.
  int first = 0, last = 0;
  for (int row = 2; row <= 25; ++row)
    if (s.text(row, column, column + 1) == bar) {
      if (first == 0) first = row;
      last = row;
    }
  return first == 0 ? "" : std::to_string(first) + "-" + std::to_string(last);
}

}  // namespace

TEST(BarCharts, ScaleBarsHalfRowsLegendAxisAndTable) {
  MainDisk d;
  // The largest amount, 200, fills the 20 rows from 3 to 22, so one row is worth 10: 100 takes ten
  // rows, 5 is exactly half a row and 4.9 falls short of it.
  d.disk.item(SheetKind::Budget, 3, 2, 200).item(SheetKind::Actual, 3, 2, 100);
  d.disk.item(SheetKind::Budget, 1, 2, 5).item(SheetKind::Actual, 1, 2, 4.9f);  // 2.5 % and just under
  ScriptedConsole c;
  chart_of(c, 2);
  EXPECT_EQ(d.run(c), -1);
  const Screen& s = c.screen();
  EXPECT_TRUE(screen_shows(s, {{2, 2, std::string(28, ' ') + "Bar Chart For Rent" + std::string(31, ' ')}}));
  const char* labels[] = {"    200", "    160", "    120", "     80",
                          "\xB1    40"};  // the legend over the field
  // Labels stand four rows apart and fall by a fifth of the largest amount, 200 / 5 = 40. The last
  // one shares row 19 with the legend, whose bar covers the first cell of its field.
  for (int j = 0; j < 5; ++j) EXPECT_EQ(s.text(4 * j + 3, 9, 15), labels[j]) << j;
  EXPECT_TRUE(screen_shows(s, {
                                  {19, 4, "bgt " + budget_bar},
                                  {21, 4, "act " + actual_bar},
                                  {23, 7, "Month    J   F   M   A   M   J   J   A   S   O   N   D"},
                              }));
  EXPECT_EQ(bar_span(s, 24, budget_bar), "3-22");   // March budget, the largest: 20 rows
  EXPECT_EQ(bar_span(s, 26, actual_bar), "13-22");  // 100: ten rows
  EXPECT_EQ(bar_span(s, 16, budget_bar), "22-22");  // half a row draws one
  EXPECT_EQ(bar_span(s, 18, actual_bar), "");       // less draws nothing
  // The totals are 200 + 5 = 205 and 100 + 4.9 = 104.9. Differences are taken before rounding: 205
  // - 104.9 = 100.1 shows as 100, and 102.5 - 52.45 = 50.05 as 50, although the rounded averages
  // 103 and 52 would give 51.
  EXPECT_TRUE(screen_shows(s, {
                                  {24, 2, std::string(77, ' ')},
                                  {3, 66, " Total"},
                                  {4, 66, "-------"},
                                  {5, 66, "budget"},
                                  {6, 65, "    205"},
                                  {8, 66, "actual"},
                                  {9, 65, "    105"},  // 104.9
                                  {11, 68, "diff"},
                                  {12, 65, "    100"},
                                  // No total-expense months: each count is the item's own, two and two.
                                  {14, 66, "Average "},
                                  {15, 66, "--------"},
                                  {17, 65, "    103"},  // 102.5
                                  {20, 65, "     52"},  // 52.45
                                  {22, 68, "diff"},
                                  {23, 65, "     50"},
                                  {25, 20, "Esc=MENU               F9=View Sub-account"},
                              }));
  EXPECT_EQ(s.cell(25, 20).attribute, reverse_video);
  EXPECT_EQ(s.cell(22, 24).attribute, normal_video);
  EXPECT_FALSE(s.cursor().visible);
}

TEST(BarCharts, NoDataShowsTheNoticeAndAsksAgain) {
  struct Case {
    int item;
    float amount;
  };
  // An ordinary chart needs an amount of at least 1: 0.9 is too small, and a negative amount alone
  // gives item 5 no chart.
  for (const Case& k : {Case{2, 0.9f}, Case{18, 0}, Case{5, -40}}) {
    MainDisk d;
    d.disk.item(SheetKind::Actual, 4, k.item, k.amount);
    testing_support::ToneWatch c;
    chart_of(c, k.item);
    d.run(c);
    // The notice comes with the last tone, and by the end of the run the prompt has replaced it,
    // so it is read from the screen kept at that tone.
    ASSERT_EQ(c.tones().back(), (ToneRecord{100, 1})) << k.item;
    EXPECT_TRUE(screen_shows(c.at_tones().back(), {{23, 31, "NO DATA AVAILABLE"}})) << k.item;
    EXPECT_GE(c.now() - ScriptedConsole::start_time, 3);
    // The prompt ends at column 66; the blanks after it show that the typed number was wiped.
    EXPECT_TRUE(screen_shows(c.screen(), {
                                             {23, 12, chart_prompt},
                                             {23, 67, std::string(12, ' ')},
                                         }));
  }
}

TEST(BarCharts, NetIncomeAtOrAboveZeroGetsTheOrdinaryChart) {
  MainDisk d;
  d.disk.item(SheetKind::Budget, 2, 18, 200).item(SheetKind::Actual, 2, 18, 0);
  ScriptedConsole c;
  chart_of(c, 18);
  d.run(c);
  const Screen& s = c.screen();
  EXPECT_TRUE(screen_shows(s, {
                                  {23, 7, "Month"},
                                  {3, 9, "    200"},
                              }));
  EXPECT_EQ(bar_span(s, 20, budget_bar), "3-22");
}

TEST(BarCharts, NegativeNetIncomeGetsTheSignedChart) {
  MainDisk d;
  // The range from -100 to 300 is spread over 20 rows at 20 a row: 300 takes the 15 rows above the
  // axis on row 18, -100 the 5 below it and 40 two rows.
  d.disk.item(SheetKind::Budget, 1, 18, 300)
      .item(SheetKind::Actual, 2, 18, -100)
      .item(SheetKind::Actual, 3, 18, 40);
  ScriptedConsole c;
  chart_of(c, 18);
  d.run(c);
  const Screen& s = c.screen();
  EXPECT_TRUE(screen_shows(s, {
                                  {18, 7, "Month    J   F   M   A   M   J   J   A   S   O   N   D"},
                                  {23, 2, std::string(8, ' ') + "-100  "},
                                  {14, 3, "bgt " + budget_bar},
                                  {16, 3, "act " + actual_bar},
                                  {3, 7, "    300"},
                                  {10, 7, "    150"},
                                  {21, 7, "    -50"},  // row 20.5 goes to the row below
                              }));
  EXPECT_EQ(bar_span(s, 16, budget_bar), "3-17");
  EXPECT_EQ(bar_span(s, 22, actual_bar), "19-23");
  EXPECT_EQ(bar_span(s, 26, actual_bar), "16-17");
  EXPECT_TRUE(screen_shows(s, {
                                  {24, 2, std::string(77, ' ')},
                                  {6, 65, "    300"},
                                  {9, 65, "    -60"},
                                  {12, 65, "   -360"},  // net income: actual minus budget
                              }));
}

TEST(BarCharts, AveragesOverTheBudgetMonthsAndTheDifferenceSign) {
  struct Case {
    int item;
    int own_months;  // months of 60 each in the item's budget
    std::string average, average_difference;
  };
  // Total expense is budgeted in six months; actual amounts in none.
  const Case cases[] = {
      {3, 1, "     10", "     10"}, {1, 1, "     10", "    -10"}, {4, 8, "     60", "     60"}};
  // The divisor is the larger of the item's own months and the six total-expense months: 60 / 6 =
  // 10 for items 3 and 1, but 480 / 8 = 60 for item 4. Income, item 1, takes actual minus budget,
  // hence the minus sign.
  for (const Case& k : cases) {
    MainDisk d;
    for (int m = 1; m <= 6; ++m) d.disk.item(SheetKind::Budget, m, 17, 500);
    for (int m = 1; m <= k.own_months; ++m) d.disk.item(SheetKind::Budget, m + 4, k.item, 60);
    ScriptedConsole c;
    chart_of(c, k.item);
    d.run(c);
    const Screen& s = c.screen();
    EXPECT_TRUE(screen_shows(s, {{17, 65, k.average}})) << k.item;
    // With no actual month there is nothing to divide by, so stars stand for the average, and the
    // difference counts it as 0.
    EXPECT_TRUE(screen_shows(s,
                             {
                                 {20, 65, "  *****"},
                                 {23, 65, k.average_difference},
                             }))
        << k.item;
  }
}

TEST(BarCharts, NegativeAndHugeAmountsStayAboveTheKeyLine) {
  MainDisk d;
  // The step is 200 / 20 = 10, so -15 draws one row below the axis, while -1000 would need a
  // hundred.
  d.disk.item(SheetKind::Budget, 1, 2, 200)
      .item(SheetKind::Actual, 1, 2, -15)
      .item(SheetKind::Actual, 2, 2, -1000);
  // Four budget months of 1e38 add up to 4e38, above the largest float of about 3.4e38, so the
  // total shows as infinity; each month alone can still be drawn.
  d.disk.item(SheetKind::Budget, 3, 3, 1e38f)
      .item(SheetKind::Budget, 4, 3, 1e38f)
      .item(SheetKind::Budget, 5, 3, 1e38f);
  d.disk.item(SheetKind::Budget, 7, 3, 1e38f)
      .item(SheetKind::Actual, 3, 3, -1e38f)
      .item(SheetKind::Budget, 6, 3, 3e7f);
  ScriptedConsole c;
  chart_of(c, 2);
  d.run(c);
  const Screen& s = c.screen();
  EXPECT_TRUE(screen_shows(s, {
                                  {24, 18, actual_bar},  // one row below the axis fits
                                  {24, 22, cut_mark},    // more is cut, and shows it
                              }));
  EXPECT_EQ(bar_span(s, 22, actual_bar), "");
  EXPECT_TRUE(screen_shows(
      s,
      {{25, 2, std::string(18, ' ') + "Esc=MENU               F9=View Sub-account" + std::string(17, ' ')}}));

  // Totals beyond single precision and labels wider than their fields.
  ScriptedConsole huge;
  chart_of(huge, 3);
  EXPECT_EQ(d.run(huge), -1);
  const Screen& h = huge.screen();
  // Wide labels still end at column 15 and grow to the left: %1.0E+38 begins at column 8. On row
  // 19, %2E+37 takes columns 10 to 15, just after the legend's bar.
  EXPECT_TRUE(screen_shows(h, {
                                  {3, 2, "      %1.0E+38"},
                                  {19, 4, "bgt " + budget_bar + "%2E+37"},  // the legend keeps its bars
                                  {6, 65, "%INF" + std::string(10, ' ')},
                              }));
  EXPECT_EQ(bar_span(h, 24, budget_bar), "3-22");
  EXPECT_EQ(bar_span(h, 36, budget_bar), "");  // 3e7 is less than half a row
  EXPECT_TRUE(screen_shows(h, {{24, 26, cut_mark}}));

  // A sub-account whose largest amount is 1 has a step of 0.05.
  d.disk.line(SheetKind::Budget, 1, 2, 4, 1).line(SheetKind::Actual, 2, 2, 4, -1e12f);
  // At 0.05 a row, -1e12 comes to 2e13 rows, more than a 32-bit integer holds, and still has to
  // end in a plain cut mark.
  testing_support::ToneWatch sub;
  chart_of(sub, 2).press(key::f(9)).type(answers({"4"}));
  d.run(sub);
  ASSERT_EQ(sub.tones().back(), (ToneRecord{430, 0.2}));
  const Screen& t = sub.at_tones().back();
  EXPECT_EQ(bar_span(t, 16, budget_bar), "3-22") << t.dump();
  EXPECT_EQ(bar_span(t, 22, actual_bar), "");
  EXPECT_TRUE(screen_shows(
      t, {
             {24, 22, cut_mark},
             {25, 2, std::string(24, ' ') + "Esc=Return to Previous Screen" + std::string(24, ' ')},
         }));
}

TEST(BarCharts, SubAccountChartOnTheOverlayThenTheItemChartAgain) {
  MainDisk d;
  d.disk.item(SheetKind::Budget, 1, 2, 400)
      .line(SheetKind::Budget, 1, 2, 3, 100)
      .line(SheetKind::Actual, 2, 2, 3, 50);
  // Total expense has two budget months and Rent one, so the average of the sub-account is 100 / 2
  // = 50.
  d.disk.item(SheetKind::Budget, 1, 17, 400).item(SheetKind::Budget, 2, 17, 400);
  auto to_sub_chart = [](ScriptedConsole& c) -> ScriptedConsole& {
    return chart_of(c, 2).press(key::f(9)).type(answers({"3"}));
  };

  testing_support::ToneWatch shown;
  to_sub_chart(shown);
  run_main(shown, d.drives.main_args());
  ASSERT_EQ(shown.tones().back(), (ToneRecord{430, 0.2}));
  const Screen& s = shown.at_tones().back();
  EXPECT_EQ(s.visual_page(), 1);
  EXPECT_NE(s.text(2, 2, 78).find("Bar Chart For Rent  3"), std::string::npos) << s.dump();
  EXPECT_TRUE(screen_shows(s, {{3, 9, "    100"}}));  // its own scale
  EXPECT_EQ(bar_span(s, 16, budget_bar), "3-22");
  EXPECT_EQ(bar_span(s, 22, actual_bar), "13-22");
  EXPECT_TRUE(screen_shows(
      s, {
             {17, 65, "     50"},  // the category's counts: two budget months
             {25, 2, std::string(24, ' ') + "Esc=Return to Previous Screen" + std::string(24, ' ')},
         }));
  // The item's chart already stands whole on the hidden page.
  EXPECT_EQ(s.active_page(), 0);
  // cell takes the page first. On page 0 the corner of the prompt box at row 13 is already gone,
  // and the 4 of the label 400 and the E of Esc=MENU are in place.
  EXPECT_EQ(s.cell(0, 13, 2).ch, ' ');
  EXPECT_EQ(s.cell(0, 3, 13).ch, '4');
  EXPECT_EQ(s.cell(0, 25, 20).ch, 'E');

  ScriptedConsole closed;
  // If x closed the sub-account chart, the Esc after it would leave the item's chart too and end
  // at the menu.
  to_sub_chart(closed).type("x").press(key::esc);
  run_main(closed, d.drives.main_args());
  const Screen& t = closed.screen();
  EXPECT_EQ(t.visual_page(), 0);
  EXPECT_EQ(t.active_page(), 0);
  EXPECT_TRUE(screen_shows(t, {
                                  {13, 2, std::string(9, ' ')},
                                  {2, 30, "Bar Chart For Rent"},
                                  {3, 9, "    400"},
                              }));
  EXPECT_EQ(bar_span(t, 16, budget_bar), "3-22");
  EXPECT_TRUE(screen_shows(t, {{25, 20, "Esc=MENU               F9=View Sub-account"}}));

  testing_support::ToneWatch again;
  to_sub_chart(again).press(key::esc).press(key::f(9)).type(answers({"3"}));
  run_main(again, d.drives.main_args());
  EXPECT_EQ(again.at_tones().back().visual_page(), 1);
  EXPECT_NE(again.at_tones().back().text(2, 2, 78).find("Bar Chart For Rent  3"), std::string::npos);
  EXPECT_EQ(std::count(again.tones().begin(), again.tones().end(), ToneRecord{430, 0.2}), 2);
}

TEST(BarCharts, TheSubAccountPromptRefusesAndReportsAnEmptyLine) {
  MainDisk d;
  d.disk.item(SheetKind::Budget, 1, 2, 400).line(SheetKind::Budget, 1, 2, 5, 0.5f);
  testing_support::ToneWatch c;
  chart_of(c, 2).press(key::f(9)).type(answers({"0", "11", "5"}));
  d.run(c);
  const Screen& s = c.screen();
  EXPECT_TRUE(screen_shows(s, {
                                  {13, 2, "\xC9"},
                                  {22, 10, "Which item do you want to"},
                                  {23, 10, "see bar charts for?   "},
                              }));
  EXPECT_EQ(s.cursor(), (Cursor{23, 30, true}));
  ASSERT_EQ(c.tones().back(), (ToneRecord{100, 1}));
  EXPECT_TRUE(screen_shows(c.at_tones().back(),
                           {
                               {21, 12, "NO AVAILABLE DATA"}, {23, 30, "  "},  // the typed number is wiped
                           }));
  EXPECT_TRUE(screen_shows(s, {{21, 12, std::string(18, ' ')}}));

  ScriptedConsole leave;
  // Esc at this prompt goes straight to the menu, whereas Esc on a sub-account chart returns to
  // the item's chart.
  chart_of(leave, 2).press(key::f(9)).press(key::esc);
  d.run(leave);
  EXPECT_TRUE(screen_shows(leave.screen(), {{3, 34, "MAIN MENU"}}));
}

TEST(BarCharts, F9DoesNothingForTheTotalsAndEscLeavesThePrompt) {
  // The totals have no sub-accounts to show, so F9 opens no box and the keys after it leave the
  // chart as it is.
  for (int item : {17, 18}) {
    MainDisk d;
    d.disk.item(SheetKind::Budget, 1, item, 100);
    ScriptedConsole c;
    chart_of(c, item).press(key::f(9)).press(key::down).type(answers({"3"}));
    d.run(c);
    EXPECT_TRUE(screen_shows(c.screen(), {{13, 2, " "}}));
    EXPECT_EQ(c.screen().visual_page(), 0);
    EXPECT_TRUE(screen_shows(c.screen(), {{3, 9, "    100"}}));
  }
  MainDisk d;
  ScriptedConsole c;
  c.type(" 7").press(key::esc);
  d.run(c);
  EXPECT_TRUE(screen_shows(c.screen(), {{3, 34, "MAIN MENU"}}));
}

TEST(BarCharts, ReadOnlyAndSampleDisksAreOnlyRead) {
  for (const std::string year : {"1987", "19XX"}) {
    MainDisk d(year);
    d.disk.item(SheetKind::Budget, 1, 2, 400).line(SheetKind::Budget, 1, 2, 1, 100);
    std::string folder = d.drives.drive('B').string();
    // The immutable flag needs privileges and a file system that supports it. Where chattr fails,
    // the test goes on and relies on the comparison with the copy taken next.
    bool locked = year == "1987" &&
                  std::system(("chattr +i '" + folder + "'/* '" + folder + "' 2>/dev/null").c_str()) == 0;
    Bytes before = d.drives.read('B', datadisk::file::item_amounts);
    ScriptedConsole c;
    chart_of(c, 2).press(key::f(9)).type(answers({"1"})).press(key::esc).press(key::esc);
    run_main(c, d.drives.main_args());
    EXPECT_TRUE(screen_shows(c.screen(), {{3, 34, "MAIN MENU"}})) << year << (locked ? " read-only" : "");
    // The 430 tone sounds once per sub-account chart, so a count of 1 proves that the run got that
    // far and did not stop at an error.
    EXPECT_EQ(std::count(c.tones().begin(), c.tones().end(), ToneRecord{430, 0.2}), 1) << year;
    EXPECT_EQ(d.drives.read('B', datadisk::file::item_amounts), before);
    EXPECT_FALSE(std::filesystem::exists(d.drives.drive('B') / datadisk::file::journal));
  }
}
