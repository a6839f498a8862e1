// The workbook as spreadsheet programs read it: Gnumeric's ssconvert and
// LibreOffice without a screen, each sheet against the CSV export, every
// formula recomputed, an edited amount followed, and the print.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "budget/index.hpp"
#include "budget/name_tables.hpp"
#include "pwtool/export/sheet_names.hpp"
#include "support/other_programs.hpp"
#include "support/temp_folder.hpp"
#include "support/tool_disk.hpp"

namespace fs = std::filesystem;
using datadisk::SheetKind;
using pwtool_testing::parse_csv;
using pwtool_testing::run_program;
using pwtool_testing::ToolDisk;
using testing_support::TempFolder;

namespace {

using Rows = std::vector<std::vector<std::string>>;
// Each sheet's cells as shown, by the sheet's name.
using Book = std::map<std::string, Rows>;

// Quotes an argument for the shell. An apostrophe closes the quotes, follows as an escaped one and
// opens them again: It's becomes 'It'\''s'.
std::string quoted(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Gnumeric shows a minus as U+2212; blank cells past a row's end and blank
// rows past a sheet's end are the programs' own business.
Rows shown(Rows rows) {
  for (auto& row : rows) {
    for (std::string& cell : row)
      for (std::size_t at; (at = cell.find("\xE2\x88\x92")) != std::string::npos;)
        cell.replace(at, 3, 1, '-');
    while (!row.empty() && row.back().empty()) row.pop_back();
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// Loads the names first and changes only the given ones, so the rest are saved as they were. The
// flags tell save_names which names were changed.
void name_items(ToolDisk& d, const std::map<int, std::string>& items,
                const std::map<int, std::string>& lines) {
  budget::NameTables names;
  budget::load_names(d.disk, names, 0, 0);
  budget::NameWriteFlags flags{};
  for (auto& [k, n] : items) names.item_names[budget::at(k)] = n, flags[budget::at(k)] = true;
  for (auto& [i, n] : lines) {
    names.subaccount_names[budget::at(i)] = n;
    flags[budget::at(16 + (i - 1) / 10 + 1)] = true;
  }
  budget::save_names(d.disk, names, flags, false, 0);
}

// Names a spreadsheet would read as something else or refuse as a sheet's,
// a category without a budget, a share too wide for its field, a loss.
void awkward_disk(ToolDisk& d, float march_rent = 700) {
  // Items 2, 5 and 13 all come down to "rent" once end apostrophes and case are ignored, and 9 and
  // 10 differ only in the case of their letters. "0012" and "1e3" could be read as numbers, "=1+1"
  // as a formula.
  name_items(d,
             {{2, "Rent"},
              {3, "0012"},
              {4, "=1+1"},
              {5, "'Rent'"},
              {6, "History"},
              {7, "a/b:c*"},
              {8, "1e3"},
              {9, "Caf\x82"},
              {10, "CAF\x90"},
              {13, "rent"},
              {14, "Year"}},
             {{11, "2024-03-01"}, {12, "1,5"}, {21, "50%"}});
  // Tests below count on these amounts. The budget's expenses are 700 + 50 + 300 + 95 + 40 = 1185
  // a month, 4740 over the four months, and March's actual rent is march_rent + 55, so 755 by
  // default.
  for (int m = 1; m <= 4; ++m) {
    d.month(SheetKind::Budget, m, {{1, 2000}, {11, 700}, {12, 50}, {21, 300}, {31, 95}, {61, 40}});
    d.month(SheetKind::Actual, m,
            {{1, m == 2 ? 1500.0f : 2100.0f},
             {11, m == 3 ? march_rent : 700.0f},
             {12, 55},
             {21, 340},
             {31, 101},
             {41, 12},
             {61, 4000000}});
  }
}

// The demo year, at /N, with stored totals that are not the sums of their parts.
void unsound_disk(ToolDisk& d) {
  ASSERT_EQ(d.tool({"demo", "/N"}).status, 0);
  // The wrong totals go in after the demo command has filled the folder. One is an actual total
  // expense, the other a budgeted net income, so both totals and both sides are tried.
  testing_support::DiskFixture demo(d.files, "/N");
  demo.item(SheetKind::Actual, 5, budget::total_expense_item, 99999);
  demo.item(SheetKind::Budget, 7, budget::net_income_item, 123);
}

// Exports workbooks and reads them back through other programs, with all files under `dir`. `runs`
// numbers the output folders: book_in takes every file in a folder for a sheet, so two readings
// must not share one.
struct Workbooks {
  TempFolder dir;
  int runs = 0;

  fs::path export_xlsx(ToolDisk& d, const std::vector<std::string>& report, const std::string& name,
                       const std::string& folder = "/B") {
    const fs::path file = dir.path() / name;
    std::vector<std::string> args = {"export", folder, "--format", "xlsx", "--output", file.string()};
    // The report's options go in behind the command and its folder: export /B --report all
    // --format xlsx --output and the file.
    args.insert(args.begin() + 2, report.begin(), report.end());
    const pwtool_testing::Outcome o = d.tool(args);
    // EXPECT and not ASSERT, here and in the other helpers that return a value, since a fatal
    // assertion can only stand in a function that returns void.
    EXPECT_EQ(o.status, 0) << o.err;
    return file;
  }

  // Every sheet as Gnumeric shows it, stored results or recomputed.
  Book gnumeric(const fs::path& file, bool recalc) {
    const fs::path out = dir.path() / ("gnumeric-" + std::to_string(++runs));
    fs::create_directory(out);
    // -S writes one file a sheet, with the sheet's name in place of %s. format=preserve keeps the
    // cells' number formats, so 4740 is read as "4,740". Without --recalc the results stored in
    // the file are shown.
    const pwtool_testing::Outcome r =
        run_program("ssconvert -T Gnumeric_stf:stf_assistant -O format=preserve " +
                    std::string(recalc ? "--recalc " : "") + "-S " + quoted(file.string()) + " " +
                    quoted((out / "%s.csv").string()));
    EXPECT_EQ(r.status, 0) << r.err;
    return book_in(out, "");
  }

  // Every sheet as LibreOffice shows it once it has recomputed every formula on loading.
  Book libreoffice(const fs::path& file) {
    const fs::path out = dir.path() / ("libreoffice-" + std::to_string(++runs));
    // A profile of its own keeps the settings of the machine's user out of the result.
    const fs::path profile = dir.path() / "profile";
    fs::create_directories(profile / "user");
    // The setting has to be on disk before soffice starts, or the stored results could be shown in
    // place of recomputed ones and the comparison would prove little. The stream is a temporary,
    // so the file is closed at the end of this statement.
    std::ofstream(profile / "user" / "registrymodifications.xcu")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items "
           "xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
           "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\"><prop oor:name=\"OOXMLRecalcMode\" "
           "oor:op=\"fuse\"><value>0</value></prop></item></oor:items>\n";
    // In the filter's options 44 and 34 are the codes of the comma and the double quote, and the
    // closing -1 asks for every sheet, each in a file of its own.
    const pwtool_testing::Outcome r =
        run_program("soffice -env:UserInstallation=file://" + profile.string() +
                    " --headless --convert-to 'csv:Text - txt - csv "
                    "(StarCalc):44,34,76,1,,0,false,true,true,false,false,-1'"
                    " --outdir " +
                    quoted(out.string()) + " " + quoted(file.string()));
    EXPECT_EQ(r.status, 0) << r.err;
    // The files are named after the workbook and the sheet: year.xlsx gives "year-Rent.csv".
    return book_in(out, file.stem().string() + "-");
  }

  static Book book_in(const fs::path& folder, const std::string& prefix) {
    Book book;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      // The name loses its prefix and the four characters of ".csv": "year-2 Rent.csv" has 15
      // characters, and 15 - 5 - 4 leaves the 6 of "2 Rent".
      book[name.substr(prefix.size(), name.size() - prefix.size() - 4)] =
          shown(parse_csv(read(entry.path())));
    }
    return book;
  }

  // The package's parts, and one part's text replaced.
  std::string part(const fs::path& file, const std::string& name) {
    return run_program("unzip -p " + quoted(file.string()) + " " + quoted(name)).out;
  }
  // Works on an unpacked copy, so `file` stays as it was and can still be compared with the
  // result. Both new paths carry the same run number, raised once.
  fs::path with_part(const fs::path& file, const std::string& name, const std::string& text) {
    const fs::path copy = dir.path() / ("edited-" + std::to_string(++runs) + ".xlsx");
    const fs::path unpacked = dir.path() / ("unpacked-" + std::to_string(runs));
    EXPECT_EQ(run_program("unzip -q " + quoted(file.string()) + " -d " + quoted(unpacked.string())).status,
              0);
    std::ofstream(unpacked / name, std::ios::binary) << text;
    // zip runs inside the unpacked folder so that the entries keep their names from the package's
    // root, such as xl/worksheets/sheet1.xml. Zipped from outside, they would carry the folder's
    // path and no program would find them.
    EXPECT_EQ(
        run_program("cd " + quoted(unpacked.string()) + " && zip -q -X -r " + quoted(copy.string()) + " .")
            .status,
        0);
    return copy;
  }
};

// The cells where two readings differ, as "sheet!row,column".
std::set<std::string> differences(const Book& a, const Book& b) {
  std::set<std::string> out;
  for (const auto& [name, rows] : a) {
    if (!b.count(name)) {
      out.insert(name + " missing");
      continue;
    }
    const Rows& other = b.at(name);
    // The longer of the two sheets sets the number of rows, so an extra row in either one is seen.
    for (std::size_t r = 0; r < std::max(rows.size(), other.size()); ++r)
      for (std::size_t c = 0; c < 40; ++c) {
        // A cell past a row's end reads as blank, which matches the trailing blanks that shown()
        // cut off.
        auto cell = [&](const Rows& rs) {
          return r < rs.size() && c < rs[r].size() ? rs[r][c] : std::string();
        };
        // Rows and columns count from 1, and both readings follow: "Year!19,3: 4,741 / 4,740". The
        // tests of edited workbooks match on this form.
        if (cell(rows) != cell(other))
          out.insert(name + "!" + std::to_string(r + 1) + "," + std::to_string(c + 1) + ": " + cell(rows) +
                     " / " + cell(other));
      }
  }
  return out;
}

// A figure as the CSV export writes it: "53,280" is 53280, "29.6%" 29.6,
// the mark none.
std::string as_csv_figure(std::string shown) {
  if (shown == "*****") return "";
  std::string out;
  for (char c : shown)
    if (c != ',' && c != '%') out += c;
  return out;
}

// A text as a cell holds it: the CSV guards one a spreadsheet would take
// for a formula with an apostrophe, which a text cell needs not.
std::string unguarded(const std::string& csv_text) {
  // "'=1+1" becomes "=1+1", but a name such as "'Rent'" keeps its apostrophes, since R starts no
  // formula.
  if (csv_text.size() > 1 && csv_text[0] == '\'' &&
      std::string("=+-@\t\r").find(csv_text[1]) != std::string::npos)
    return csv_text.substr(1);
  return csv_text;
}

// A report table of a sheet, from its row `first`, against the CSV export's rows.
void expect_report(const Rows& sheet, std::size_t first, const Rows& csv, const std::string& where) {
  std::size_t r = first;
  // Row 0 of the CSV is its heading. `r` and `i` advance together, except over the sheet's
  // "unassigned" rows, which the CSV does not have.
  for (std::size_t i = 1; i < csv.size(); ++i, ++r) {
    while (r < sheet.size() && sheet[r].size() > 1 && sheet[r][1].rfind("unassigned", 0) == 0) ++r;
    // Fatal, because the row is read next and the loop above may have run to the sheet's end.
    ASSERT_LT(r, sheet.size()) << where;
    std::vector<std::string> row = sheet[r];
    // shown() cut the blank cells at the end, so the row is filled up again to the eight columns
    // compared.
    row.resize(8);
    const std::vector<std::string>& want = csv[i];
    EXPECT_EQ(row[0] == "Total" ? "total" : row[0], want[0]) << where << " row " << r + 1;
    EXPECT_EQ(row[1], unguarded(want[1])) << where << " row " << r + 1;
    for (std::size_t c = 2; c < 8; ++c)
      EXPECT_EQ(as_csv_figure(row[c]), want[c]) << where << " row " << r + 1 << " column " << c + 1;
  }
}

// The sheet whose title names item k.
const Rows& item_sheet(const Book& book, int k) {
  // The blank after the number keeps item 1 from matching the title of item 17. "Month" in the
  // second row tells an item's sheet from another whose title starts the same way.
  for (const auto& [name, rows] : book)
    if (!rows.empty() && !rows[0].empty() && rows[0][0].rfind(std::to_string(k) + " ", 0) == 0 &&
        rows.size() > 1 && rows[1].size() > 1 && rows[1][1] == "Month")
      return rows;
  // Static, so that the reference returned stays valid after the call. The empty sheet then fails
  // the row check in expect_report.
  static const Rows none;
  ADD_FAILURE() << "no sheet for item " << k;
  return none;
}

// Runs each test on the disk its parameter names, with a new disk and new workbooks every time.
// The awkward disk is exported from /B, the other two from /N, where the demo command writes.
struct WorkbookTest : ::testing::TestWithParam<std::string> {
  ToolDisk disk;
  Workbooks books;
  std::string folder = "/B";

  void SetUp() override {
    PW_REQUIRE_PROGRAM("ssconvert", "soffice", "unzip", "zip");
    if (GetParam() == "awkward") {
      awkward_disk(disk);
      return;
    }
    folder = "/N";
    if (GetParam() == "demo")
      ASSERT_EQ(disk.tool({"demo", "/N"}).status, 0);
    else
      unsound_disk(disk);
  }
  fs::path workbook(const std::vector<std::string>& report, const std::string& name) {
    return books.export_xlsx(disk, report, name, folder);
  }
  // The figures to expect: the same disk and folder exported as CSV, with the heading in row 0.
  Rows csv(std::vector<std::string> args) {
    std::vector<std::string> full = {"export", folder};
    full.insert(full.end(), args.begin(), args.end());
    full.insert(full.end(), {"--format", "csv"});
    const pwtool_testing::Outcome o = disk.tool(full);
    EXPECT_EQ(o.status, 0) << o.err;
    return parse_csv(o.out);
  }
};

TEST_P(WorkbookTest, EachSheetShowsTheCsvExportsFiguresAndTexts) {
  const fs::path file = workbook({"--report", "all"}, "year.xlsx");
  const Book book = books.gnumeric(file, false);
  // 18 items and the three fixed sheets: Year, Sub-accounts and Amounts.
  ASSERT_EQ(book.size(), 21u);
  // Names that clash, ignoring case, or take a fixed sheet's are numbered;
  // what a sheet name cannot hold goes.
  if (GetParam() == "awkward") {
    for (const char* name : {"2 Rent", "5 Rent", "13 rent", "14 Year", "6 History", "a b c", "9 Caf\xC3\xA9",
                             "10 CAF\xC3\x89", "0012", "=1+1"})
      EXPECT_EQ(book.count(name), 1u) << name;
  }
  expect_report(book.at("Year"), 2, csv({"--report", "monthly", "--months", "1-12"}), "Year");
  for (int k = 1; k <= budget::item_count; ++k)
    expect_report(item_sheet(book, k), 2, csv({"--report", "year", "--item", std::to_string(k)}),
                  "item " + std::to_string(k));
  // Each category's block: its title, then its lines.
  const Rows& subs = book.at("Sub-accounts");
  // `r` is the index of a block's title. The CSV's heading makes up for that title in the count,
  // and the 1 added is the blank row between blocks: with 12 CSV rows, category 1 has its title at
  // 2 and its lines at 3 to 13, and category 2 starts at 15.
  std::size_t r = 2;
  for (int c = 1; c <= budget::category_count; ++c) {
    const Rows want = csv({"--report", "monthly", "--months", "1-12", "--item", std::to_string(c)});
    expect_report(subs, r + 1, want, "Sub-accounts " + std::to_string(c));
    r += want.size() + 1;
  }
  const Rows amounts = csv({"--report", "all"});
  const Rows& listed = book.at("Amounts");
  ASSERT_EQ(listed.size(), amounts.size());
  for (std::size_t i = 1; i < amounts.size(); ++i) {
    std::vector<std::string> row = listed[i];
    row.resize(amounts[i].size());
    // Column 6 holds the amount, shown with separators that the CSV leaves out.
    row[6] = as_csv_figure(row[6]);
    std::vector<std::string> want;
    for (const std::string& cell : amounts[i]) want.push_back(unguarded(cell));
    EXPECT_EQ(row, want) << "Amounts row " << i + 1;
  }
}

TEST_P(WorkbookTest, EveryFormulaRecomputesToTheStoredFigure) {
  const fs::path file = workbook({"--report", "all"}, "year.xlsx");
  // The stored results serve as the reference for two independent recomputations. What is compared
  // is the text shown, so a difference too small for a cell's format does not count.
  const Book stored = books.gnumeric(file, false);
  EXPECT_EQ(differences(stored, books.gnumeric(file, true)), std::set<std::string>{});
  EXPECT_EQ(differences(stored, books.libreoffice(file)), std::set<std::string>{});
}

TEST_P(WorkbookTest, OneReportIsOneSheetWithTheSameFormulas) {
  struct Case {
    std::vector<std::string> report;
    // Counted from 0. A category's lines start one row lower than the other tables, below a title
    // of their own, as in the Sub-accounts sheet.
    std::size_t first_row;
    int charts;  // an item's year has its chart
  };
  const Case cases[] = {
      {{"--report", "monthly", "--months", "3-7"}, 2, 0},
      {{"--report", "monthly", "--months", "1-12", "--item", "2"}, 3, 0},
      {{"--report", "year", "--item", "17"}, 2, 1},
      {{"--report", "year", "--item", "3", "--sub-account", "1"}, 2, 0},
  };
  for (const Case& c : cases) {
    const fs::path file = workbook(c.report, "one.xlsx");
    const Book stored = books.gnumeric(file, false);
    ASSERT_EQ(stored.size(), 1u);
    expect_report(stored.begin()->second, c.first_row, csv(c.report), c.report.back());
    EXPECT_EQ(differences(stored, books.gnumeric(file, true)), std::set<std::string>{}) << c.report.back();
    const std::string parts = run_program("unzip -Z1 " + quoted(file.string())).out;
    int charts = 0;
    // Stepping one character on from each match keeps the search from finding the same one again.
    for (std::size_t at = 0; (at = parts.find("xl/charts/chart", at)) != std::string::npos; ++at) ++charts;
    EXPECT_EQ(charts, c.charts) << c.report.back();
  }
}

// Only the ampersand is replaced; apostrophes stay as quoted_sheet wrote them, to match the
// formulas in the chart parts.
std::string xml_escaped(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '&' ? std::string("&amp;") : std::string(1, c);
  return out;
}

TEST_P(WorkbookTest, ChartsItsItemsAndPrintsOneItemAPage) {
  PW_REQUIRE_PROGRAM("pdftotext");
  const fs::path file = workbook({"--report", "all"}, "year.xlsx");
  const Book book = books.gnumeric(file, false);
  // A chart part for each item with something to chart, drawn from its own sheet.
  const std::string parts = run_program("unzip -Z1 " + quoted(file.string())).out;
  std::vector<std::string> charts;
  for (std::size_t at = 0; (at = parts.find("xl/charts/chart", at)) != std::string::npos; ++at)
    charts.push_back(books.part(file, parts.substr(at, parts.find('\n', at) - at)));
  std::size_t charted = 0;
  for (const auto& [name, rows] : book) {
    if (name == "Year" || name == "Sub-accounts" || name == "Amounts") continue;
    // An item without data says so in its sheet's row 7, column J, and must then have no chart
    // part. The assertion below checks both directions.
    const bool none = rows.size() > 6 && rows[6].size() > 9 && rows[6][9] == "No data to chart.";
    charted += none ? 0 : 1;
    const std::string sheet = xml_escaped(pwtool::quoted_sheet(name)) + "!";
    // The budget's twelve months, rows 3 to 14 of column C, named with their sheet, tell which
    // chart belongs to which item. The other ranges are the months' names, the actual amounts in
    // column E and the two headings.
    const auto& chart = std::find_if(charts.begin(), charts.end(), [&](const std::string& c) {
      return c.find("<c:f>" + sheet + "$C$3:$C$14</c:f>") != std::string::npos;
    });
    ASSERT_EQ(chart == charts.end(), none) << name;
    if (none) continue;
    for (const char* series : {"$B$3:$B$14", "$E$3:$E$14", "$C$2", "$E$2"})
      EXPECT_NE(chart->find("<c:f>" + sheet + series + "</c:f>"), std::string::npos) << name << " " << series;
  }
  // Each charted sheet has found a chart, so equal counts leave none over. The next check keeps
  // the loop from passing with nothing charted.
  EXPECT_EQ(charts.size(), charted);
  EXPECT_GT(charted, 0u);

  // The print: the year, then each item on a page of its own, then each category's sub-accounts.
  const fs::path pdfs = books.dir.path() / "pdf";
  const pwtool_testing::Outcome r = run_program(
      "soffice -env:UserInstallation=file://" + (books.dir.path() / "profile").string() +
      " --headless --convert-to pdf --outdir " + quoted(pdfs.string()) + " " + quoted(file.string()));
  ASSERT_EQ(r.status, 0) << r.err;
  const fs::path pdf = pdfs / "year.pdf";
  // The workbook's title names the year; the pages are A4 across.
  const std::string info = run_program("pdfinfo " + quoted(pdf.string())).out;
  const std::string year = GetParam() == "awkward" ? "1990" : "19XX";
  EXPECT_NE(info.find("Title:           Budget " + year + "\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       841.89 x 595.3"), std::string::npos) << info;
  // pdftotext ends each page with a form feed.
  const std::string printed = run_program("pdftotext -layout -enc UTF-8 " + quoted(pdf.string()) + " -").out;
  // Starts with one page, and each form feed opens the next: "A\fB\f" gives "A", "B" and an empty
  // last page.
  std::vector<std::string> pages(1);
  for (char c : printed) {
    if (c == '\f')
      pages.emplace_back();
    else
      pages.back().push_back(c);
  }
  // Pages count from 1, and a page past the end is empty text, so a missing page fails the search
  // for its title.
  auto page = [&](int p) {
    return p < static_cast<int>(pages.size()) + 1 ? pages[static_cast<std::size_t>(p - 1)] : "";
  };
  auto first_line = [](const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \n");
    return text.substr(start, text.find('\n', start) - start);
  };
  EXPECT_EQ(first_line(page(1)), book.at("Year")[0][0]);
  for (int k = 1; k <= budget::item_count; ++k) EXPECT_EQ(first_line(page(k + 1)), item_sheet(book, k)[0][0]);
  const Rows& subs = book.at("Sub-accounts");
  for (int c = 1; c <= budget::category_count; ++c) {
    // Page 1 is the year and pages 2 to 19 are the items, so category 1 is on page 20 and category
    // 16 on page 35.
    const std::string text = page(budget::item_count + 1 + c);
    // Each block takes 13 rows: its title, ten lines, their total and a blank one.
    const std::string title = subs[2 + static_cast<std::size_t>(c - 1) * 13][0];
    EXPECT_NE(text.find("\n" + title + "\n"), std::string::npos) << "page of category " << c << ":\n" << text;
  }
}

// SetUp gives the unsound disk to every name it does not compare with, so a further value here
// needs a branch of its own there.
INSTANTIATE_TEST_SUITE_P(Disks, WorkbookTest, ::testing::Values("demo", "awkward", "unsound"));

// For tests that change a workbook's XML. They fill their own disks, as one of them needs two, and
// can do without LibreOffice.
struct WorkbookEdits : ::testing::Test {
  Workbooks books;
  void SetUp() override { PW_REQUIRE_PROGRAM("ssconvert", "unzip", "zip"); }
};

// Shows that comparing stored with recomputed results does catch a wrong one; without this, the
// test that expects no differences could pass by seeing nothing.
TEST_F(WorkbookEdits, AWrongStoredResultIsFound) {
  ToolDisk disk;
  awkward_disk(disk);
  const fs::path file = books.export_xlsx(disk, {"--report", "all"}, "year.xlsx");
  std::string year = books.part(file, "xl/worksheets/sheet1.xml");
  // Total expense's budget for the year, its stored result one more.
  const std::string cell = "<f>SUM(C4:C18)</f><v>";
  const std::size_t at = year.find(cell);
  ASSERT_NE(at, std::string::npos) << year;
  const std::size_t value = at + cell.size();
  const std::size_t length = year.find('<', value) - value;
  // 4 months of 1185, as awkward_disk budgets them. Checked first, so that the edit surely lands
  // on the result meant.
  ASSERT_EQ(year.substr(value, length), "4740");
  year.replace(value, length, "4741");
  const fs::path wrong = books.with_part(file, "xl/worksheets/sheet1.xml", year);
  const std::set<std::string> found = differences(books.gnumeric(wrong, false), books.gnumeric(wrong, true));
  // The formula itself is untouched, so recomputing brings 4,740 back, and no other cell may
  // differ.
  EXPECT_EQ(found, (std::set<std::string>{"Year!19,3: 4,741 / 4,740"}));
  if (pwtool_testing::have_program("soffice")) {
    EXPECT_EQ(differences(books.gnumeric(wrong, false), books.libreoffice(wrong)), found);
  }
}

TEST_F(WorkbookEdits, AnEditedAmountMovesWhatDependsOnIt) {
  ToolDisk before, after;
  awkward_disk(before);
  awkward_disk(after, 950);
  const fs::path file = books.export_xlsx(before, {"--report", "all"}, "before.xlsx");
  const Book original = books.gnumeric(file, false);
  const Book changed = books.gnumeric(books.export_xlsx(after, {"--report", "all"}, "after.xlsx"), false);
  // Rent's actual amount for March, in its sheet (the third), as the disk
  // that holds 950 there stores it.
  std::string rent = books.part(file, "xl/worksheets/sheet3.xml");
  const std::string cell = "<c r=\"E5\" s=\"";
  const std::size_t at = rent.find(cell);
  ASSERT_NE(at, std::string::npos) << rent;
  const std::size_t value = rent.find("<v>", at) + 3;
  // Rent's two lines in March, 700 + 55. The "<" makes sure that the number ends there.
  ASSERT_EQ(rent.substr(value, 4), "755<");
  // 950 + 55, what the second disk holds for the same month.
  rent.replace(value, 3, "1005");
  // Recomputed, because the edit leaves the stored results of all dependent formulas at their old
  // values.
  const Book edited = books.gnumeric(books.with_part(file, "xl/worksheets/sheet3.xml", rent), true);
  // Every figure that follows it moves as on the changed disk; the stored
  // amounts of the other sheets stay.
  std::set<std::string> moved = differences(edited, changed), kept = differences(edited, original);
  // Sub-accounts and Amounts still hold 700 where the changed disk has 950, so they alone may
  // differ from it, and the next check wants that they do.
  for (const std::string& d : moved)
    EXPECT_TRUE(d.rfind("Sub-accounts!", 0) == 0 || d.rfind("Amounts!", 0) == 0) << d;
  EXPECT_FALSE(moved.empty());
  // Against the unedited workbook it is the other way round: those two sheets must show no change
  // at all.
  for (const std::string& d : kept)
    EXPECT_FALSE(d.rfind("Sub-accounts!", 0) == 0 || d.rfind("Amounts!", 0) == 0) << d;
  // Rent, total expense and net income for the year, then March in row 5 of the two totals' own
  // sheets. Each cell is reported at most once, so a count of 1 means that it moved.
  for (const char* figure : {"Year!4,5", "Year!19,5", "Year!20,5", "Total Expense!5,5", "Net Income!5,5"})
    EXPECT_EQ(std::count_if(kept.begin(), kept.end(),
                            [&](const std::string& d) { return d.rfind(figure, 0) == 0; }),
              1)
        << figure;
}

}  // namespace
