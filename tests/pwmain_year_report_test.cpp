/*
 * Checks the yearly report: an item's twelve months with a Total line, the question about
 * sub-accounts, and the table of one sub-account drawn on page 1. Amounts are stored first, then
 * the program is run on scripted keys, and the rows are compared as whole texts, so that a shifted
 * column fails too. A script that ends on a sub-account's table finds page 0 selected again, which
 * is why the overlay helpers read cells of page 1 directly. The last tests cover disks that must
 * not change and amounts that overflow.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <tuple>

#include "budget/month_sheet.hpp"
#include "datadisk/data_disk.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/file_ops.hpp"
#include "datadisk/records.hpp"
#include "platform/scripted_console.hpp"
#include "support/drive_folder.hpp"
#include "support/main_run.hpp"
#include "support/screen_picture.hpp"

using namespace platform;
using datadisk::Bytes;
using datadisk::SheetKind;
using testing_support::DriveFolder;
using testing_support::MainDisk;
using testing_support::run_main;
using testing_support::screen_shows;

namespace {

// 52 characters from column 13 on, so the answer is typed at column 65.
const std::string question = "Would you like to see the sub-account details?(y/n) ";
const std::string header = "  Month       Budget  %Bgt    Actual  %Act     Diff   %Mnth";
const std::string rule = "---------    -------  -----  -------  -----  -------  -----";

// Every data file of drive B, to see that a report writes nothing.
std::vector<Bytes> files(const MainDisk& d) {
  std::vector<Bytes> all;
  for (const char* f : {"year", "pwdata1", "pwdata2", "pwdata3", "pwdata4"})
    all.push_back(d.drives.read('B', f));
  return all;
}

// From the data-disk prompt to the yearly table of an item.
ScriptedConsole& open_report(ScriptedConsole& c, int item) {
  // The 6 acts without Enter, the item number needs it. Used again later in one script, the
  // leading space falls to the menu, which ignores it.
  return c.type(" 6" + std::to_string(item) + key_text::enter);
}

// Rent: budget 150 in months 1 to 6 (two lines), 100 in 7 to 11, none in
// December; actual 80 every month and 70 more on line 2 in March.
void fill_rent(MainDisk& d) {
  // The entries are item, line and amount. Year totals to check against: 6 x 150 + 5 x 100 = 1400
  // budgeted and 12 x 80 + 70 = 1030 actual.
  for (int m = 1; m <= 11; ++m)
    d.disk.month(SheetKind::Budget, m, {{2, 1, 100}, {2, 2, m <= 6 ? 50.0f : 0.0f}});
  for (int m = 1; m <= 12; ++m)
    d.disk.month(SheetKind::Actual, m, {{2, 1, 80}, {2, 2, m == 3 ? 70.0f : 0.0f}});
}

// Columns 10 to 68 hold the whole table, and month m stands on row 6 + m.
std::string row_of(const Screen& s, int row) { return s.text(row, 10, 68); }

// The overlay's page: a script that ends on it leaves it, and page 0 shows again.
std::string overlay_text(const Screen& s, int row, int from, int to) {
  std::string text;
  for (int column = from; column <= to; ++column) text += static_cast<char>(s.cell(1, row, column).ch);
  return text;
}
std::string overlay_row(const Screen& s, int row) { return overlay_text(s, row, 10, 68); }
// Nothing reaches page 1 until a sub-account is shown, so the reverse video of its frame in the
// top left corner tells whether one was.
bool overlay_opened(const Screen& s) { return s.cell(1, 1, 1).attribute == reverse_video; }

}  // namespace

TEST(YearReport, AnExpenseCategoryThroughTheYear) {
  MainDisk d;
  fill_rent(d);
  ScriptedConsole c;
  open_report(c, 2);
  EXPECT_EQ(d.run(c), -1);
  const Screen& s = c.screen();
  EXPECT_TRUE(screen_shows(s, {
                                  {3, 2, std::string(29, ' ') + " **** Rent ****"},
                                  {5, 10, header},
                                  {6, 10, rule},
                                  {19, 10, rule},
                                  {7, 10, "January          150   10.7       80    7.8      70    53.3"},
                                  {9, 10, "March            150   10.7      150   14.6       0   100.0"},
                                  {13, 10, "July             100    7.1       80    7.8      20    80.0"},
                                  // No budget in December: its share is 0.0 and its %Mnth the mark.
                                  {18, 10, "December           0    0.0       80    7.8     -80   *****"},
                                  // The Total line: the summed differences and the year's %Mnth, no shares.
                                  {20, 10, "Total           1400            1030            370    73.6"},
                                  {25, 7, "Esc=MENU"},
                              }));
  EXPECT_EQ(s.cell(25, 7).attribute, reverse_video);
  EXPECT_TRUE(screen_shows(s, {{23, 2, std::string(11, ' ') + question + std::string(14, ' ')}}));
  EXPECT_EQ(s.cursor(), (Cursor{23, 65, true}));
}

TEST(YearReport, IncomeAndItsSubAccountsShowActualMinusBudget) {
  MainDisk d;
  d.disk.month(SheetKind::Budget, 1, {{1, 1, 1000}, {2, 1, 40}});
  d.disk.month(SheetKind::Actual, 1, {{1, 1, 1200}, {2, 1, 50}});
  ScriptedConsole c;
  // The y is taken at once, so the 1 and its Enter already answer the sub-account prompt.
  open_report(c, 1).type(answers({"y1"}));
  d.run(c);
  const Screen& s = c.screen();
  EXPECT_TRUE(screen_shows(s, {
                                  {7, 10, "January         1000  100.0     1200  100.0     200   120.0"},
                                  {20, 10, "Total           1000            1200            200   120.0"},
                              }));
  EXPECT_EQ(overlay_text(s, 3, 2, 48), std::string(27, ' ') + " **** Income  1 ****");
  EXPECT_EQ(overlay_row(s, 7), row_of(s, 7));
  EXPECT_EQ(overlay_text(s, 25, 26, 54), "Esc=Return to Previous Screen");
  EXPECT_EQ(s.cell(1, 25, 26).attribute, reverse_video);
  ScriptedConsole rent;
  open_report(rent, 2);
  d.run(rent);
  // The same kind of excess counts the other way for an expense: 40 - 50 = -10.
  EXPECT_EQ(row_of(rent.screen(), 7), "January           40  100.0       50  100.0     -10   125.0");
}

TEST(YearReport, TotalsShowTheirTableAndAskNothing) {
  MainDisk d;
  // Income of 100 in January and an expense of 99 in February make net incomes of 100 and -99,
  // which leave just 1 for the year. Such a small divisor drives the shares out of range, while
  // March still gets 0 / 1 = 0.0.
  d.disk.month(SheetKind::Actual, 1, {{1, 1, 100}});
  d.disk.month(SheetKind::Actual, 2, {{2, 1, 99}});  // net income -99
  ScriptedConsole net;
  open_report(net, 18).type(answers({"yn"}));  // not Esc: still waiting
  d.run(net);
  const Screen& s = net.screen();
  // A yearly actual of 1: shares of 10000 % and -9900 % are the mark, as is
  // every share of a year without a budget.
  EXPECT_TRUE(screen_shows(s, {
                                  {7, 10, "January            0  *****      100  *****     100   *****"},
                                  {8, 10, "February           0  *****      -99  *****     -99   *****"},
                                  {9, 10, "March              0  *****        0    0.0       0   *****"},
                                  {20, 10, "Total              0               1              1   *****"},
                                  {23, 2, std::string(77, ' ')},
                                  {13, 2, " "},  // no box
                              }));
  ScriptedConsole expense;
  open_report(expense, 17).press(key::esc);
  d.run(expense);
  EXPECT_TRUE(screen_shows(expense.screen(), {{3, 34, "MAIN MENU"}}));
  ScriptedConsole shown;
  open_report(shown, 17);
  d.run(shown);
  // Total expense takes budget minus actual, like a single expense: 0 - 99 = -99.
  EXPECT_EQ(row_of(shown.screen(), 8), "February           0  *****       99  100.0     -99   *****");
}

TEST(YearReport, TheQuestionTakesYAndNInEitherCaseAndIgnoresOtherKeys) {
  MainDisk d;
  fill_rent(d);
  ScriptedConsole ignored;
  // None of these may answer the question, and Enter may not stand for a yes or a no.
  open_report(ignored, 2).press(key::enter).type("5").press(key::up).press(key::f(9));
  d.run(ignored);
  EXPECT_TRUE(screen_shows(ignored.screen(), {
                                                 {23, 13, std::string(question).append(14, ' ')},
                                                 {13, 2, " "},
                                             }));

  ScriptedConsole no;
  open_report(no, 2).type("Ny");  // "no", then only Esc leaves
  d.run(no);
  EXPECT_TRUE(screen_shows(no.screen(), {
                                            {23, 2, std::string(77, ' ')},
                                            {13, 2, " "},
                                        }));
  ScriptedConsole no_esc;
  open_report(no_esc, 2).type("n").press(key::esc);
  d.run(no_esc);
  EXPECT_TRUE(screen_shows(no_esc.screen(), {{3, 34, "MAIN MENU"}}));

  ScriptedConsole yes;
  open_report(yes, 2).type("Y");
  d.run(yes);
  const Screen& s = yes.screen();
  // The box spans columns 2 to 44 and hides the first 32 characters of the question on row 23.
  // What is left begins at column 45, with the "yes" written out at column 65.
  EXPECT_TRUE(screen_shows(s, {
                                  {23, 45, question.substr(32).append("yes")},
                                  {13, 2, std::string(1, '\xC9') + std::string(41, '\xCD') + "\xBB"},
                                  {14, 3, std::string(15, ' ') + "*** Rent ***" + std::string(14, ' ')},
                                  {22, 10, "Which item do you want to"},
                                  {23, 10, "see detail for?   "},
                              }));
  EXPECT_EQ(s.cursor(), (Cursor{23, 26, true}));

  for (bool at_item_prompt : {false, true}) {
    // Esc leads to the menu from both places, before an item is chosen and at the question.
    ScriptedConsole esc;
    if (at_item_prompt)
      esc.type(" 6").press(key::esc);
    else
      open_report(esc, 2).press(key::esc);
    d.run(esc);
    EXPECT_TRUE(screen_shows(esc.screen(), {{3, 34, "MAIN MENU"}}));
  }
}

TEST(YearReport, TheSubAccountPromptRefusesZeroElevenAndNothing) {
  MainDisk d;
  fill_rent(d);
  ScriptedConsole refused;
  // Valid numbers are 1 to 10. The empty answer is refused as well and leaves the 11 standing in
  // the field, which shows that the prompt is still waiting and no table was opened.
  open_report(refused, 2).type(answers({"y0", "11", ""}));
  d.run(refused);
  EXPECT_TRUE(screen_shows(refused.screen(), {{23, 10, "see detail for? 11"}}));
  EXPECT_FALSE(overlay_opened(refused.screen()));
  ScriptedConsole then;
  open_report(then, 2).type(answers({"y0", "11", "", "2"}));
  d.run(then);
  const Screen& s = then.screen();
  EXPECT_EQ(overlay_text(s, 3, 30, 47), " **** Rent  2 ****") << s.dump();
  EXPECT_EQ(overlay_row(s, 9), "March             50   16.7       70  100.0     -20   140.0");
  EXPECT_EQ(overlay_row(s, 13), "July               0    0.0        0    0.0       0   *****");
  EXPECT_EQ(overlay_row(s, 20), "Total            300              70            230    23.3");
  ScriptedConsole esc;
  open_report(esc, 2).type("y").press(key::esc);
  d.run(esc);
  EXPECT_TRUE(screen_shows(esc.screen(), {{3, 34, "MAIN MENU"}}));
}

// The box covers months 7 to 12 and the Total line; after a sub-account the
// item's table is back as drawn, wide numbers where they stood, and the
// question asked again, as often as wanted.
TEST(YearReport, TheTableIsWholeAgainAfterEachSubAccount) {
  MainDisk d;
  for (int m = 1; m <= 12; ++m) {
    d.disk.month(SheetKind::Budget, m, {{2, 1, 100}, {2, 2, 10}});
    d.disk.month(SheetKind::Actual, m, {{2, 1, 80}});
  }
  // Only the item's amount changes, not its lines. The year then comes to 11 x 110 + 12345678 =
  // 12346888, and September's share, just under 100, rounds to 100.0.
  d.disk.item(SheetKind::Budget, 9, 2, 12345678);  // pushes the cells after it right
  ScriptedConsole before;
  open_report(before, 2);
  d.run(before);
  const Screen& drawn = before.screen();
  EXPECT_TRUE(screen_shows(drawn, {
                                      {15, 10, "September    %12345678 100.0  "},
                                      {20, 10, "Total        %12346888"},  // eight digits: the "%" form
                                  }));
  ScriptedConsole after;
  open_report(after, 2).type(answers({"y1"})).press(key::esc).type(answers({"y2"}));
  d.run(after);
  EXPECT_EQ(overlay_text(after.screen(), 3, 30, 47), " **** Rent  2 ****") << after.screen().dump();
  ScriptedConsole again;
  open_report(again, 2).type(answers({"y1"})).press(key::esc).type(answers({"y2"})).press(key::esc);
  d.run(again);
  // Two detours later the whole screen, attributes of the dump and cursor included, has to match a
  // run that never opened a sub-account.
  EXPECT_EQ(again.screen().dump(), drawn.dump());
  EXPECT_EQ(again.screen().cursor(), drawn.cursor());
}

TEST(YearReport, OnlyReadsAndWorksOnSampleAndReadOnlyDisks) {
  MainDisk sample("19XX");
  fill_rent(sample);
  std::vector<Bytes> before = files(sample);
  ScriptedConsole c;
  open_report(c, 2).type(answers({"y2"})).press(key::esc).type("n").press(key::esc);
  open_report(c, 18).press(key::esc);
  EXPECT_EQ(sample.run(c), -1);
  EXPECT_TRUE(screen_shows(c.screen(), {{3, 34, "MAIN MENU"}}));
  EXPECT_EQ(files(sample), before);
  // A journal would be a new file, which files() does not look for.
  EXPECT_FALSE(std::filesystem::exists(sample.drives.drive('B') / datadisk::file::journal));

  datadisk::MemoryFileOps memory;
  testing_support::lay_memory_drives(memory);
  // Set after the drives are laid, since laying them has to write.
  memory.set_read_only(true);
  ScriptedConsole ro;
  ro.type(answers({" 62", "y3"}));
  run_main(ro, {"A", "B", "--drives", "/drives"}, memory);
  EXPECT_EQ(overlay_text(ro.screen(), 3, 30, 47), " **** Rent  3 ****") << ro.screen().dump();
}

// Amounts no entry screen makes: the largest, infinite and undefined sums,
// a sub-account file cut short. Every row stays inside column 79.
TEST(YearReport, SurvivesBadAmountsOnDisk) {
  MainDisk d;
  const float huge = 1.7e38f;
  // Two months make 3.4e38, which a float still holds; the third takes the sum to infinity.
  for (int m = 1; m <= 3; ++m) {  // both totals overflow
    d.disk.item(SheetKind::Budget, m, 2, huge);
    d.disk.item(SheetKind::Actual, m, 2, -huge);
  }
  // By plain arithmetic this would bring the budget back to 3.4e38, but a sum that has become
  // infinite stays so, and the Total line shows %INF.
  d.disk.item(SheetKind::Budget, 8, 2, -huge);
  // Ten bytes are too few for the amounts of a line, so the sub-account table at the end has
  // nothing but zeros to show.
  d.drives.write('B', datadisk::file::subaccount_amounts, Bytes(10, 0x81));
  ScriptedConsole c;
  // Opening and closing the sub-account first means the rows checked below were restored, wide
  // numbers and all.
  open_report(c, 2).type(answers({"y1"})).press(key::esc);
  EXPECT_EQ(d.run(c), -1);
  const Screen& s = c.screen();
  EXPECT_TRUE(screen_shows(s, {
                                  {23, 13, question},
                                  {20, 10, "Total        %INF            %-INF"},
                                  {20, 54, "%INF"},
                                  {7, 23, "%1.7E+38 *****"},  // too wide for the row: the short form
                              }));
  for (int row = 2; row <= 24; ++row) EXPECT_EQ(s.text(row, 79, 80), "  ") << row;
  ScriptedConsole sub;
  open_report(sub, 2).type(answers({"y1"}));
  d.run(sub);
  EXPECT_EQ(overlay_row(sub.screen(), 20), "Total              0               0              0   *****")
      << sub.screen().dump();
}
