/*
 * Runs the main program on scripted keys and compares the screens it draws, cell by cell, for the
 * monthly report and the sub-account report opened from it. A test lays amounts on the data disk,
 * queues its keys and then runs the program, which stops with -1 when it wants a key and none is
 * left; the screen at that moment is what gets checked. The report lives on page 0 and the
 * sub-account report on page 1, so the second is read through a copy of the screen with page 1
 * selected. Two tests pass in-memory drives to the program instead, to forbid writing or to make
 * one file call fail.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <utility>

#include "datadisk/file_names.hpp"
#include "datadisk/memory_file_ops.hpp"
#include "datadisk/records.hpp"
#include "platform/scripted_console.hpp"
#include "support/drive_folder.hpp"
#include "support/main_run.hpp"
#include "support/screen_picture.hpp"

using namespace platform;
using datadisk::Bytes;
using datadisk::SheetKind;
using testing_support::DriveFolder;
using testing_support::lay_memory_drives;
using testing_support::MainDisk;
using testing_support::run_main;
using testing_support::screen_shows;

namespace {

constexpr SheetKind budget_kind = SheetKind::Budget;
constexpr SheetKind actual_kind = SheetKind::Actual;

// March: income 1000 budgeted, 1200 earned; Rent 50 against 75; Utilities
// 200 against 100; the stored totals agree.
void fill_march(MainDisk& d) {
  // The arguments are sheet, month, item and amount. Items 17 (total expense) and 18 (net income)
  // are stored like the others, so they have to be changed along with them: 50 + 200 = 250 and
  // 1000 - 250 = 750 budgeted, 75 + 100 = 175 and 1200 - 175 = 1025 actual.
  d.disk.item(budget_kind, 3, 1, 1000);
  d.disk.item(actual_kind, 3, 1, 1200);
  d.disk.item(budget_kind, 3, 2, 50);
  d.disk.item(actual_kind, 3, 2, 75);
  d.disk.item(budget_kind, 3, 3, 200);
  d.disk.item(actual_kind, 3, 3, 100);
  d.disk.item(budget_kind, 3, 17, 250);
  d.disk.item(actual_kind, 3, 17, 175);
  d.disk.item(budget_kind, 3, 18, 750);
  d.disk.item(actual_kind, 3, 18, 1025);
}

// From the data-disk prompt through menu choice 5 to the report of `months`.
ScriptedConsole& open_report(ScriptedConsole& c, const std::string& months) {
  // The space answers the data-disk prompt and the 5 is taken without Enter; only the months need
  // it. The console is returned so that a test can chain the keys that follow.
  return c.type(" 5" + months + key_text::enter);
}

// Columns 7 to 78 of a row holding these texts at these columns.
std::string row(std::initializer_list<std::pair<int, std::string>> texts) {
  std::string r(72, ' ');
  // Column 7 is index 0, so a text for column 26 starts at index 19. A column below 7 turns into a
  // huge index and throws, and a text running past column 78 makes the row longer than 72 and so
  // unequal to any real one.
  for (const auto& [column, text] : texts) r.replace(static_cast<std::size_t>(column - 7), text.size(), text);
  return r;
}

// Gives the same 72 columns as row(), so both can be cut at the same index: substr(19) leaves out
// the category name and starts at column 26.
std::string report_row(const Screen& s, int r) { return s.text(r, 7, 78); }

// The second page as it was last drawn: a script ends while the sub-account
// report waits for its key, and the way out shows the report again.
Screen overlay_page(const ScriptedConsole& c) {
  // Selecting the page changes this copy alone; the console's screen keeps the pages the program
  // left selected.
  Screen s = c.screen();
  s.select_pages(1, 1);
  return s;
}

// Nothing a report draws reaches column 80, and the frame's side bars stand.
void expect_inside_frame(const Screen& s) {
  for (int r = 1; r <= 25; ++r) {
    EXPECT_TRUE(screen_shows(s, {{r, 80, " "}})) << "row " << r;
    // A number that ran one column too far would overwrite the bar without touching column 80, so
    // both columns are checked.
    EXPECT_EQ(s.cell(r, 79).attribute, reverse_video) << "row " << r << "\n" << s.dump();
  }
}

}  // namespace

// Category n stands on row 4 + n. Rent's shares are of total expense, 50 / 250 = 20.0 and 75 / 175
// = 42.9, and its %Cat is actual over budget, 75 / 50 = 150.0. Income's difference is actual minus
// budget, an expense's is budget minus actual, so a minus sign means worse than planned in both.
TEST(MonthlyReport, OneMonthBudgetAgainstActualForEveryItem) {
  MainDisk d;
  fill_march(d);
  // Replaces the 1025 of fill_march to show which figure each cell uses: the Actual cell still
  // prints 1200 - 175 = 1025, while the difference is 1000 - 750 = 250 instead of 275.
  d.disk.item(actual_kind, 3, 18, 1000);  // a stored net income that disagrees
  ScriptedConsole c;
  open_report(c, "3");
  d.run(c);
  const Screen& s = c.screen();
  EXPECT_TRUE(screen_shows(
      s,
      {
          {2, 28, "**** March   1987 ****"},
          {2, 2, std::string(26, ' ')},
          {3, 7, row({{7, "   Category         Budget  %Bgt    Actual  %Act     Diff    %Cat"}})},
          {4, 7, row({{7, "----------------   -------  -----  -------  -----  -------   -----"}})},
          {5, 7,
           row({{7, " 1 Income"},
                {26, "   1000"},
                {35, "*****"},
                {42, "   1200"},
                {51, "*****"},
                {58, "    200"},
                {67, " 120.0"}})},
          {6, 7,
           row({{7, " 2 Rent"},
                {26, "     50"},
                {34, "  20.0"},
                {42, "     75"},
                {50, "  42.9"},
                {58, "    -25"},
                {67, " 150.0"}})},
          {7, 58, "    100    50.0"},
          {21, 7, report_row(s, 4)},
          {22, 7, row({{7, "Total Expense"}, {26, "    250"}, {42, "    175"}, {58, "     75"}})},
          // Income minus total expense beside the difference of the stored net income.
          {23, 7, row({{7, "Net Income"}, {26, "    750"}, {42, "   1025"}, {58, "    250"}})},
          {25, 7, std::string("Esc=MENU     Cursor Keys \x18 \x19 =Select Category     F9=View Sub-account")},
      }));
  EXPECT_EQ(s.cell(25, 7).attribute, reverse_video);
  EXPECT_TRUE(screen_shows(s, {{24, 2, std::string(77, ' ')}}));  // no note in the report
  // The highlight starts on category 1 at column 7; the cursor stays hidden.
  EXPECT_EQ(s.cell(5, 7).attribute, reverse_video);
  // The bar is nine columns wide, 7 to 15, and must not colour the rest of the row.
  EXPECT_EQ(s.cell(5, 15).attribute, reverse_video);
  EXPECT_EQ(s.cell(5, 16).attribute, normal_video);
  EXPECT_EQ(s.cell(6, 7).attribute, normal_video);
  EXPECT_FALSE(s.cursor().visible);
  expect_inside_frame(s);
}

// April adds 500 to budgeted income and 25 to Rent's actual, so income compares 1500 with 1200 and
// Rent 50 with 100. Rent's actual share uses the total of both months: 100 / (175 + 25) = 50.0.
TEST(MonthlyReport, ARangeAddsTheMonthsAndNamesBothEnds) {
  MainDisk d;
  fill_march(d);
  d.disk.item(budget_kind, 4, 1, 500);
  d.disk.item(actual_kind, 4, 2, 25);
  d.disk.item(actual_kind, 4, 17, 25);
  d.disk.item(actual_kind, 4, 18, -25);
  ScriptedConsole c;
  open_report(c, "3-4");
  d.run(c);
  const Screen& s = c.screen();
  EXPECT_TRUE(screen_shows(s, {{2, 23, "**** March to April   1987 ****"}}));
  EXPECT_EQ(
      report_row(s, 5).substr(19),
      row({{26, "   1500"}, {35, "*****"}, {42, "   1200"}, {51, "*****"}, {58, "   -300"}, {67, "  80.0"}})
          .substr(19));
  EXPECT_EQ(
      report_row(s, 6).substr(19),
      row({{26, "     50"}, {34, "  20.0"}, {42, "    100"}, {50, "  50.0"}, {58, "    -50"}, {67, " 200.0"}})
          .substr(19));
  // April's budget has no stored net income, so the two sources differ again: the cells print 1500
  // - 250 = 1250 and 1200 - 200 = 1000, but the difference comes from the stored 750 and 1025 - 25
  // = 1000, giving 250 and not -250.
  EXPECT_TRUE(screen_shows(
      s, {{23, 7, row({{7, "Net Income"}, {26, "   1250"}, {42, "   1000"}, {58, "    250"}})}}));
  // The menu's tone, then each month of the range highlighted with its own.
  EXPECT_EQ(c.tones(), (std::vector<ToneRecord>{{100, 0.2}, {100, 0.2}, {100, 0.2}}));
}

// A zero divisor has two outcomes. A share of a zero total expense is printed as 0.0, while %Cat
// over the category's own zero budget is the row of stars. Income's two share cells show stars
// whatever the amounts are.
TEST(MonthlyReport, WithoutABudgetSharesAreZeroAndTheOwnBudgetShareIsTheMark) {
  MainDisk d;
  d.disk.item(actual_kind, 5, 4, 30);
  d.disk.item(actual_kind, 5, 17, 30);
  ScriptedConsole c;
  open_report(c, "5");
  d.run(c);
  const Screen& s = c.screen();
  EXPECT_EQ(
      report_row(s, 5).substr(19),
      row({{26, "      0"}, {35, "*****"}, {42, "      0"}, {51, "*****"}, {58, "      0"}, {68, "*****"}})
          .substr(19))
      << s.dump();
  for (int i = 2; i <= 16; ++i) {
    EXPECT_TRUE(screen_shows(s,
                             {
                                 {4 + i, 34, "   0.0"},
                                 {4 + i, 67, " *****"},
                             }))
        << i;
  }
  EXPECT_TRUE(screen_shows(s, {
                                  {8, 50, " 100.0"},  // Car Payment: all of the actual expense
                                  {7, 50, "   0.0"},
                              }));
}

TEST(MonthlyReport, PercentagesOutOfRangeAndNumbersTooWideForTheirField) {
  struct Case {
    const char* what;
    float budget, actual;
    std::string from_diff;  // columns 58 to 78 of Rent's row
  };
  // The limits apply before rounding. 100 / 1 gives 10000 and -10 / 1 gives -1000, both refused;
  // 1999999 / 20000 gives 9999.995, which passes and only then rounds to 10000.0, one character
  // too wide for its field. The difference 20000 - 1999999 = -1979999 has eight characters for
  // seven places and gets the leading "%" as well.
  const Case cases[] = {
      {"spent 100 of 1: 10000 is out", 1, 100, row({{58, "    -99"}, {68, "*****"}}).substr(51)},
      {"exactly -1000 is out", 1, -10, row({{58, "     11"}, {68, "*****"}}).substr(51)},
      {"rounds to 10000: printed after %", 20000, 1999999,
       row({{58, "%-1979999"}, {68, "%10000.0"}}).substr(51)},
      {"just inside", 1, 99.999f, row({{58, "    -99"}, {67, "9999.9"}}).substr(51)},
  };
  for (const Case& k : cases) {
    MainDisk d;
    d.disk.item(budget_kind, 6, 2, k.budget);
    d.disk.item(actual_kind, 6, 2, k.actual);
    ScriptedConsole c;
    open_report(c, "6");
    d.run(c);
    EXPECT_TRUE(screen_shows(c.screen(), {{6, 58, k.from_diff}})) << k.what;
  }
}

// Twelve months of 999999 make 11999988, eight digits in a field of seven. With its "%" the number
// fills columns 26 to 34, so the stars behind it begin at 36 instead of 35.
TEST(MonthlyReport, AYearAtTheSumLimitKeepsEveryDigitAndMovesTheNextCellsRight) {
  MainDisk d;
  for (int m = 1; m <= 12; ++m) {
    d.disk.item(budget_kind, m, 1, 999999);
    // Net income is stored as well because its difference is taken from item 18, not from the
    // income printed above it.
    d.disk.item(budget_kind, m, 18, 999999);
  }
  ScriptedConsole c;
  open_report(c, "1-12");
  d.run(c);
  const Screen& s = c.screen();
  EXPECT_TRUE(screen_shows(
      s, {
             {2, 21, "**** January to December   1987 ****"},
             {5, 7,
              row({{7, " 1 Income"},
                   {26, "%11999988"},
                   {36, "*****"},
                   {42, "      0"},
                   {51, "*****"},
                   {58, "%-11999988"},
                   {70, "0.0"}})},  // one blank behind the wide number, at its own column
             {23, 7, row({{7, "Net Income"}, {26, "%11999988"}, {42, "      0"}, {58, "%-11999988"}})},
         }));
  expect_inside_frame(s);
}

TEST(MonthlyReport, OverflowingAndShortDataShowMarksAndStayInsideTheFrame) {
  struct Case {
    const char* what;
    float budget, actual;
    std::size_t item_bytes;  // 0 leaves the file whole
  };
  // Three months of 1.7e38 come to 5.1e38, beyond the largest float of about 3.4e38, while three
  // of 1.1e38 come to 3.3e38 and still fit. Dividing one infinity by another gives no number at
  // all, which the third case provokes.
  const Case cases[] = {
      {"sums overflow to infinity", 1.7e38f, -1.7e38f, 0},
      {"huge but finite", 1.1e38f, 3e37f, 0},
      {"ratios of infinities", 1.7e38f, 1.7e38f, 0},
      {"a short file", 12345678, 5, 154 * 3 + 70},
  };
  for (const Case& k : cases) {
    MainDisk d;
    for (int m = 1; m <= 3; ++m) {
      for (int i = 1; i <= 18; ++i) {
        d.disk.item(budget_kind, m, i, k.budget);
        // Actual amounts change sign from one item to the next, so positive and negative extremes
        // appear in the same report.
        d.disk.item(actual_kind, m, i, i % 2 ? k.actual : -k.actual);
      }
      for (int line = 1; line <= 10; ++line) {
        d.disk.line(budget_kind, m, 2, line, k.budget);
        d.disk.line(actual_kind, m, 2, line, line % 2 ? k.actual : -k.actual);
      }
    }
    // The cut comes after all amounts are written and leaves 532 bytes, so the later part of the
    // range is missing from the file. The sub-account file shrinks to 50 bytes for the second run
    // below.
    if (k.item_bytes != 0) {
      Bytes items = d.drives.read('B', datadisk::file::item_amounts);
      items.resize(k.item_bytes);
      d.drives.write('B', datadisk::file::item_amounts, items);
      d.drives.write('B', datadisk::file::subaccount_amounts, Bytes(50, 0));
    }
    ScriptedConsole report;
    open_report(report, "1-3");
    // -1 means the program was still waiting for a key, so it neither ended nor gave up on these
    // amounts.
    EXPECT_EQ(d.run(report), -1) << k.what;
    EXPECT_TRUE(screen_shows(report.screen(), {{3, 7, "   Category"}})) << k.what;
    expect_inside_frame(report.screen());
    ScriptedConsole detail;
    // Down moves from Income to category 2, the one whose ten lines were filled above.
    open_report(detail, "1-3").press(key::down).press(key::f(9));
    EXPECT_EQ(d.run(detail), -1) << k.what;
    const Screen shown = overlay_page(detail);
    EXPECT_TRUE(screen_shows(shown, {{7, 7, std::string(17, '-')}})) << k.what;
    expect_inside_frame(shown);
  }
}

TEST(MonthlyReport, TheHighlightStartsOnRowFiveEnterMovesWithoutATone) {
  MainDisk d;
  ScriptedConsole c;
  // The bar goes 1 (Up is refused), 2, 3 by Enter, 4 by Down and back to 3 by Up, which is row 7.
  open_report(c, "1").press(key::up).press(key::enter).press(key::enter).press(key::down).press(key::up);
  d.run(c);
  const Screen& s = c.screen();
  EXPECT_EQ(s.cell(7, 7).attribute, reverse_video) << s.dump();  // category 3
  for (int r : {5, 6, 8}) EXPECT_EQ(s.cell(r, 7).attribute, normal_video) << r;
  // The menu's and the month's tones, then one for each arrow that moved;
  // none for Up on category 1 or for Enter.
  EXPECT_EQ(c.tones(), (std::vector<ToneRecord>{{100, 0.2}, {100, 0.2}, {100, 0.1}, {100, 0.1}}));

  ScriptedConsole end;
  open_report(end, "1");
  // Fifteen Enters reach category 16; the sixteenth, and the Down after it, must neither wrap
  // round to 1 nor sound a tone.
  for (int i = 0; i < 16; ++i) end.press(key::enter);
  end.press(key::down).type("x");
  d.run(end);
  EXPECT_EQ(end.screen().cell(20, 7).attribute, reverse_video) << end.screen().dump();  // category 16
  EXPECT_EQ(end.tones().size(), 2u);
  ScriptedConsole leave;
  open_report(leave, "1").press(key::esc);
  d.run(leave);
  EXPECT_TRUE(screen_shows(leave.screen(), {{3, 34, "MAIN MENU"}}));
}

TEST(SubAccountReport, AnExpenseCategorysLinesSharesAndTotal) {
  MainDisk d;
  fill_march(d);
  for (int m : {3, 4}) {
    d.disk.line(budget_kind, m, 2, 1, 30);
    d.disk.line(budget_kind, m, 2, 2, 20);
    d.disk.line(actual_kind, m, 2, 1, 45);
    d.disk.line(actual_kind, m, 2, 3, 30);
  }
  ScriptedConsole c;
  open_report(c, "3-4").press(key::down).press(key::f(9));
  d.run(c);
  const Screen s = overlay_page(c);
  EXPECT_TRUE(screen_shows(
      s, {
             {3, 23, "**** March to April   1987 ****"},
             {4, 32, "**** Rent ****"},
             {6, 7, row({{7, "    Category         Budget  %Bgt    Actual  %Act     Diff    %Cat"}})},
             {7, 7, row({{7, "-----------------   -------  -----  -------  -----  -------   -----"}})},
             {8, 7,
              row({{7, " 1 Rent  1"},
                   {27, "     60"},
                   {35, "  60.0"},
                   {43, "     90"},
                   {51, "  60.0"},
                   {59, "    -30"},
                   {68, " 150.0"}})},
             {10, 7,
              row({{7, " 3 Rent  3"},
                   {27, "      0"},
                   {35, "   0.0"},
                   {43, "     60"},
                   {51, "  40.0"},
                   {59, "    -60"},
                   {69, "*****"}})},
             {18, 7, report_row(s, 7)},
             {19, 7, row({{7, "Total Rent"}, {27, "    100"}, {43, "    150"}, {59, "    -50"}})},
             {25, 26, "Esc=Return to Previous Screen"},
         }));
  EXPECT_EQ(s.cell(25, 26).attribute, reverse_video);
  EXPECT_TRUE(screen_shows(s, {{5, 2, std::string(77, ' ')}}));  // nothing of the report shows through
  expect_inside_frame(s);
}

TEST(SubAccountReport, IncomesLinesHaveNoSharesAndTheirDifferenceIsActualMinusBudget) {
  MainDisk d;
  d.disk.line(budget_kind, 7, 1, 1, 800);
  d.disk.line(actual_kind, 7, 1, 1, 1000);
  d.disk.line(budget_kind, 7, 1, 2, 200);
  ScriptedConsole c;
  // F9 needs no arrow first, since the bar starts on Income.
  open_report(c, "7").press(key::f(9));
  d.run(c);
  const Screen s = overlay_page(c);
  EXPECT_EQ(
      report_row(s, 8).substr(20),
      row({{27, "    800"}, {36, "*****"}, {43, "   1000"}, {52, "*****"}, {59, "    200"}, {68, " 125.0"}})
          .substr(20))
      << s.dump();
  for (int line = 2; line <= 10; ++line) {
    EXPECT_TRUE(screen_shows(s,
                             {
                                 {7 + line, 35, " *****"},
                                 {7 + line, 51, " *****"},
                             }))
        << line;
  }
  EXPECT_TRUE(screen_shows(
      s, {
             {9, 59, "   -200"},
             {11, 68, " *****"},
             {19, 7, row({{7, "Total Income"}, {27, "   1000"}, {43, "   1000"}, {59, "      0"}})},
         }));
}

TEST(SubAccountReport, AnyKeyBringsTheReportBackCellForCell) {
  MainDisk d;
  fill_march(d);
  d.disk.line(budget_kind, 3, 3, 1, 200);
  // The reference run stops on the report with the bar on category 3. The runs below press the
  // same keys first, so their page 0 may differ by nothing but what the detour left behind.
  ScriptedConsole before;
  open_report(before, "3").press(key::down).press(key::down);
  d.run(before);
  // Esc, Up and F9 have a meaning in the report itself. Here they must only close the page: Esc
  // may not go on to the menu, nor Up move the bar.
  for (const RawKey& leave : {key::ch('q'), key::esc, key::up, key::f(9)}) {
    ScriptedConsole c;
    open_report(c, "3").press(key::down).press(key::down).press(key::f(9)).press(leave);
    d.run(c);
    const Screen& s = c.screen();
    EXPECT_EQ(s.visual_page(), 0);
    EXPECT_EQ(s.active_page(), 0);
    EXPECT_EQ(s.page(0), before.screen().page(0)) << s.dump();
    EXPECT_EQ(s.cursor(0), before.screen().cursor(0));
    // Back on the report: the tone after the sub-account report, and the bar
    // still moves from where it was.
    EXPECT_EQ(c.tones().back(), (ToneRecord{100, 0.1}));
    EXPECT_EQ(c.tones().size(), before.tones().size() + 1);
  }
  ScriptedConsole c;
  // The x is spent on closing the page, so Down takes the bar from category 3 to 4, on row 8.
  open_report(c, "3").press(key::down).press(key::down).press(key::f(9)).type("x").press(key::down);
  d.run(c);
  EXPECT_EQ(c.screen().cell(8, 7).attribute, reverse_video) << c.screen().dump();
}

TEST(MonthlyReport, OnlyReadsAReadOnlySampleDisk) {
  datadisk::MemoryFileOps memory;
  lay_memory_drives(memory);
  DriveFolder sample;
  sample.init_data_disk('B', "19XX");
  // Only the year file is taken from the sample disk; the amounts stay those laid in memory. It
  // has to be put there before the drives become read-only.
  memory.put("/drives/B/year", sample.read('B', "year"));
  memory.set_read_only(true);
  // Names are kept beside contents because a file newly created by the program would not show in a
  // comparison of the old ones.
  std::vector<std::string> names = memory.names();
  std::vector<Bytes> contents;
  for (const std::string& n : names) contents.push_back(*memory.contents(n));

  ScriptedConsole c;
  open_report(c, "2-3").press(key::down).press(key::f(9)).type("x").press(key::f(9));
  EXPECT_EQ(run_main(c, {"A", "B", "--drives", "/drives"}, memory), -1);
  const Screen shown = overlay_page(c);
  EXPECT_TRUE(screen_shows(shown, {
                                      {3, 22, "**** February to March   19XX ****"},
                                      {8, 7, " 1 Rent  1"},
                                  }));
  ScriptedConsole back;
  // Goes back to the menu, chooses the report again and leaves it at the month prompt, so both
  // ways out are covered by the comparison below.
  open_report(back, "2-3").press(key::esc).type("5").press(key::esc);
  run_main(back, {"A", "B", "--drives", "/drives"}, memory);
  EXPECT_TRUE(screen_shows(back.screen(), {{3, 34, "MAIN MENU"}}));

  EXPECT_EQ(memory.names(), names);
  for (std::size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(*memory.contents(names[i]), contents[i]) << names[i];
}

TEST(MonthlyReport, AReadErrorShowsTheErrorScreenAndRestartsAtTheDataDiskPrompt) {
  datadisk::MemoryFileOps memory;
  lay_memory_drives(memory);
  datadisk::FaultyFileOps faulty(memory);
  const std::vector<std::string> args = {"A", "B", "--drives", "/drives"};
  // The file calls made up to the month prompt, and up to the drawn report.
  auto calls_for = [&](const std::string& keys) {
    faulty.reset();
    ScriptedConsole c;
    c.type(keys);
    run_main(c, args, faulty);
    return faulty.calls();
  };
  const int at_prompt = calls_for(" 5");
  const int at_report = calls_for(" 54" + key_text::enter);
  // If drawing the report made no file calls, the call after the prompt would not be one that
  // reads the range, and the cases below would test something else.
  ASSERT_GT(at_report, at_prompt);

  struct Case {
    const char* what;
    int fail_call;
    std::function<void(ScriptedConsole&)> keys;
    bool error_screen;
  };
  // One more than a count is the first call after that point. Month 4 is used here as in the
  // counting run, so that the numbers fit.
  const Case cases[] = {
      {"Esc at the month prompt reads nothing", at_prompt + 1,
       [](ScriptedConsole& c) { c.type(" 5").press(key::esc); }, false},
      {"reading the range sums", at_prompt + 1, [](ScriptedConsole& c) { open_report(c, "4"); }, true},
      {"reading the sub-account sums", at_report + 1,
       [](ScriptedConsole& c) { open_report(c, "4").press(key::f(9)); }, true},
  };
  for (const Case& k : cases) {
    faulty.reset();
    faulty.fail_at(k.fail_call, EIO, false);
    ScriptedConsole c;
    k.keys(c);
    // This key dismisses the error screen. In the Esc case there is none, and the menu ignores the
    // k.
    c.type("k");
    run_main(c, args, faulty);
    if (!k.error_screen) {
      EXPECT_TRUE(screen_shows(c.screen(), {{3, 34, "MAIN MENU"}})) << k.what;
      continue;
    }
    EXPECT_TRUE(screen_shows(c.screen(), {{10, 22, "Place PENNYWORT data disk in drive B"}})) << k.what;
    // The failed F9 read must not leave the sub-account page showing.
    EXPECT_EQ(c.screen().visual_page(), 0) << k.what;
    // The same failure again without the k, so the script ends while the error screen is still up.
    ScriptedConsole shown;
    faulty.reset();
    faulty.fail_at(k.fail_call, EIO, false);
    k.keys(shown);
    run_main(shown, args, faulty);
    EXPECT_TRUE(screen_shows(shown.screen(), {{20, 17, "CORRECT CONDITION AND PRESS ANY KEY TO RESUME"}}))
        << k.what;
  }
}
