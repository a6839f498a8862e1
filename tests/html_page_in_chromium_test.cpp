// The year's page as a person sees it: rendered, laid out and printed by
// headless Chromium, its print read back with poppler.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "budget/name_tables.hpp"
#include "support/other_programs.hpp"
#include "support/temp_folder.hpp"
#include "support/tool_disk.hpp"

namespace fs = std::filesystem;
using datadisk::SheetKind;
using nlohmann::json;
using pwtool_testing::parse_csv;
using pwtool_testing::ToolDisk;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Gives the full path of the first match in PATH order, or an empty string if there is none. An
// unset PATH counts as an empty list, and empty entries in it are skipped.
std::string on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    fs::path p = fs::path(dir) / name;
    if (!dir.empty() && access(p.c_str(), X_OK) == 0) return p.string();
  }
  return "";
}

// Wraps an argument for the shell. Inside single quotes only the quote itself is special, so each
// one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs a program and gives its standard output; its errors go to `log`.
std::string output_of(const std::vector<std::string>& argv, const fs::path& log) {
  std::string command;
  for (const std::string& a : argv) command += quoted(a) + " ";
  // Errors are appended, so several runs can share one log, and the empty input keeps a program
  // from waiting for a terminal.
  command += "2>>" + quoted(log.string()) + " </dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  std::string out;
  char buf[65536];
  // Appends by count, not as a C string, so output with zero bytes in it stays whole.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  // pclose gives the wait status, which is 0 only for a normal exit with code 0. A failure is
  // reported without ending the test, and the caller still gets whatever was printed.
  const int status = pclose(pipe);
  EXPECT_EQ(status, 0) << argv.front() << " failed; see " << log;
  return out;
}

void write_file(const fs::path& path, const std::string& text) {
  // The stream is a temporary, so the file is flushed and closed by the end of this statement,
  // before a browser is started on it.
  std::ofstream(path, std::ios::binary) << text;
}

std::string read_file(const fs::path& path) {
  // A file that cannot be opened reads as an empty string; for a missing screenshot, png_width
  // then gives 0 and the check on the width fails.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The two disks every check runs on: the sample year, and a small one with
// the names and figures that are hard to show.
struct PageDisk {
  std::string name;
  ToolDisk tool_disk;
  std::string folder = "/B";

  std::string tool(const std::vector<std::string>& args) {
    // The arguments always follow "export" and the current folder, so callers give just the
    // options of the report.
    std::vector<std::string> full = {"export", folder};
    full.insert(full.end(), args.begin(), args.end());
    pwtool_testing::Outcome o = tool_disk.tool(full);
    EXPECT_EQ(o.status, 0) << o.err;
    return o.out;
  }
  std::string page() { return tool({"--report", "all", "--format", "html"}); }
  // Takes its arguments by value because it appends the format to them; the caller's list stays as
  // it was.
  Rows csv(std::vector<std::string> args) {
    args.insert(args.end(), {"--format", "csv"});
    return parse_csv(tool(args));
  }
};

void demo_disk(PageDisk& d) {
  d.name = "demo";
  ASSERT_EQ(d.tool_disk.tool({"demo", "/N"}).status, 0);
  // Later exports read this folder instead of the default /B, where the fixture's own disk lies.
  d.folder = "/N";
}

void name_items(ToolDisk& d, const std::map<int, std::string>& items,
                const std::map<int, std::string>& lines) {
  budget::NameTables names;
  // Loads the present names first and flags only the ones replaced, so the other names on the disk
  // stay as they are.
  budget::load_names(d.disk, names, 0, 0);
  budget::NameWriteFlags flags{};
  for (auto& [k, n] : items)
    names.item_names[static_cast<std::size_t>(k)] = n, flags[static_cast<std::size_t>(k)] = true;
  for (auto& [i, n] : lines) {
    names.subaccount_names[static_cast<std::size_t>(i)] = n;
    // Sub-account names are written ten at a time, one flag per item after the sixteen item flags:
    // name 21 belongs to item (21 - 1) / 10 + 1 = 3 and so sets flag 19.
    flags[static_cast<std::size_t>(16 + (i - 1) / 10 + 1)] = true;
  }
  budget::save_names(d.disk, names, flags, false, 0);
}

// Markup and a byte above ASCII in the names, a month that loses money (the
// signed chart), a figure too wide for its field, and items with nothing to chart.
void small_disk(PageDisk& d) {
  d.name = "small";
  ToolDisk& t = d.tool_disk;
  // The blank after \x82 also ends the hex escape; a hex digit in its place would be read as part
  // of the number.
  name_items(t, {{3, "<b>"}, {4, "Caf\x82 & Co"}}, {{21, "<i>bold</i>"}});
  t.month(SheetKind::Budget, 1, {{1, 2000}, {11, 800}, {21, 300}, {31, 95}});
  t.month(SheetKind::Actual, 1, {{1, 2100}, {11, 800}, {21, 340}, {31, 101}});
  t.month(SheetKind::Budget, 6, {{1, 2000}, {11, 800}, {21, 300}});
  // June is the month at a loss: 1500 of income against 800 + 990 = 1790 of expense leaves -290.
  // January stays positive, with 2100 - 1241 = 859.
  t.month(SheetKind::Actual, 6, {{1, 1500}, {11, 800}, {21, 990}});
  // These two calls write the sub-account line and its item separately, so both must carry the
  // same amount or the item would not match the sum of its lines.
  t.line(SheetKind::Actual, 9, 7, 1, 123456789);
  t.item(SheetKind::Actual, 9, 7, 123456789);
}

struct Browser {
  fs::path dir;
  // Numbers the profile folders, so that no run meets the settings, cache or lock of an earlier
  // one.
  int runs = 0;

  std::vector<std::string> chromium(std::vector<std::string> args) {
    // A profile of its own each time, in the test's folder.
    const fs::path profile = dir / ("profile-" + std::to_string(++runs));
    std::vector<std::string> argv = {on_path("chromium"),
                                     "--headless",
                                     "--user-data-dir=" + profile.string(),
                                     "--no-first-run",
                                     "--disable-gpu",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--hide-scrollbars"};
    // Chromium refuses to start as root while its sandbox is on, as happens in many containers.
    if (geteuid() == 0) argv.push_back("--no-sandbox");
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
  }
  std::string run(const std::vector<std::string>& args) {
    return output_of(chromium(args), dir / "chromium.log");
  }
  std::string url(const fs::path& file) { return "file://" + file.string(); }
};

// Gives each test its own disk, temporary folder and written page. The parameter picks the disk:
// "demo" takes the sample year, and anything else the small one.
struct InChromium : ::testing::TestWithParam<std::string> {
  PageDisk disk;
  testing_support::TempFolder folder{"pw-html"};
  Browser browser;
  fs::path page;

  void SetUp() override {
    if (GetParam() == "demo")
      demo_disk(disk);
    else
      small_disk(disk);
    browser.dir = folder.path();
    page = browser.dir / "year.html";
    write_file(page, disk.page());
  }
  void TearDown() override {
    // A failed test leaves its pages, prints and logs to look at.
    if (HasFailure()) folder.keep();
  }
  // A copy of the page with a rule of our own before its end of head.
  fs::path page_with(const std::string& name, const std::string& head) {
    std::string text = read_file(page);
    // Last in the head, the added rule wins over an equal one in the page's own styles. If the
    // page had no </head>, find would give npos and insert would throw.
    text.insert(text.find("</head>"), head);
    fs::path copy = browser.dir / name;
    write_file(copy, text);
    return copy;
  }
};

// --- Printing -------------------------------------------------------------

std::vector<std::string> pdf_pages(Browser& b, const fs::path& pdf, int pages) {
  // One pdftotext run per page keeps the texts apart, so a finding can be tied to its page. Pages
  // count from 1 for the program, so page p ends up at index p - 1.
  std::vector<std::string> texts;
  for (int p = 1; p <= pages; ++p)
    texts.push_back(output_of({on_path("pdftotext"), "-layout", "-enc", "UTF-8", "-f", std::to_string(p),
                               "-l", std::to_string(p), pdf.string(), "-"},
                              b.dir / "pdftotext.log"));
  return texts;
}

// Returns 0 when pdfinfo prints no page count. The whole "Page size:" line goes into size, whose
// paper name in brackets the caller looks for; without such a line size is left as it was.
int page_count(Browser& b, const fs::path& pdf, std::string& size) {
  std::istringstream info(output_of({on_path("pdfinfo"), pdf.string()}, b.dir / "pdfinfo.log"));
  int pages = 0;
  for (std::string line; std::getline(info, line);) {
    if (line.rfind("Pages:", 0) == 0) pages = std::stoi(line.substr(6));
    if (line.rfind("Page size:", 0) == 0) size = line;
  }
  return pages;
}

// The words of a printed line, blanks of any length between them.
std::string squeezed(const std::string& text) {
  // Reading word by word drops line ends and column padding alike, so a heading or a row of totals
  // can be searched for with single blanks, however the layout spaced it.
  std::istringstream in(text);
  std::string out;
  for (std::string w; in >> w;) out += (out.empty() ? "" : " ") + w;
  return out;
}

TEST_P(InChromium, PrintsEachItemTableAndChartOnOnePageOnA4AndLetter) {
  PW_REQUIRE_PROGRAM("chromium", "pdftotext", "pdfinfo");
  for (const std::string paper : {"A4", "letter"}) {
    SCOPED_TRACE(paper);
    const fs::path copy = page_with(paper + ".html", "<style>@page { size: " + paper + "; }</style>");
    const fs::path pdf = browser.dir / (paper + ".pdf");
    browser.run({"--no-pdf-header-footer", "--print-to-pdf=" + pdf.string(), browser.url(copy)});
    std::string size;
    const int pages = page_count(browser, pdf, size);
    EXPECT_NE(size.find(paper == "A4" ? "(A4)" : "(letter)"), std::string::npos) << size;
    const std::vector<std::string> texts = pdf_pages(browser, pdf, pages);
    // Row 0 holds the column names, so row k is item k, and its second field is the name used in
    // the heading.
    const Rows monthly = disk.csv({"--report", "monthly", "--months", "1-12"});
    int last_page = 0;
    for (int k = 1; k <= 18; ++k) {
      SCOPED_TRACE("item " + std::to_string(k));
      const Rows year = disk.csv({"--report", "year", "--item", std::to_string(k)});
      const std::vector<std::string>& total = year.back();  // month,name,budget,_,actual,_,difference,share
      const std::string heading =
          std::to_string(k) + " " + monthly[static_cast<std::size_t>(k)][1] + ", month by month";
      // Counts from 1, with 0 for not found. If a heading occurs on several pages, the last of
      // them is taken.
      int on = 0;
      for (int p = 0; p < pages; ++p)
        if (squeezed(texts[static_cast<std::size_t>(p)]).find(heading) != std::string::npos) on = p + 1;
      ASSERT_NE(on, 0) << heading;
      // Equality is allowed because two short items may share a page.
      EXPECT_GE(on, last_page) << "the items print in order";
      last_page = on;
      // The yearly totals, and the chart's averages, on the page of the heading
      // (a figure too wide for its field shows after a "%").
      std::string printed = squeezed(texts[static_cast<std::size_t>(on - 1)]);
      std::erase(printed, '%');
      EXPECT_NE(printed.find("Total " + total[2] + " " + total[4] + " " + total[6]), std::string::npos)
          << printed;
      // Whether an item has a chart is read from the page's own markup, so the print must show the
      // averages exactly when the page has the chart, and an item with nothing to chart must show
      // none.
      const bool charted =
          read_file(page).find("id=\"item-" + std::to_string(k) + "-chart-title\"") != std::string::npos;
      EXPECT_EQ(printed.find("Average: budget") != std::string::npos, charted) << printed;
    }
    EXPECT_GT(pages, last_page) << "each category's sub-account report follows the items";
  }
}

// --- Screenshots ----------------------------------------------------------

int png_width(const std::string& png) {
  // A PNG starts with an 8-byte signature, then the length and type of its header chunk, 4 bytes
  // each, so the width stands in bytes 16 to 19, highest byte first. For 360 these are 0, 0, 1,
  // 104, and 1 * 256 + 104 = 360. Anything else gives 0.
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return 0;
  int w = 0;
  for (int i = 16; i < 20; ++i) w = w * 256 + static_cast<unsigned char>(png[static_cast<std::size_t>(i)]);
  return w;
}

TEST_P(InChromium, ScreenshotsAtALaptopsAndAPhonesWidth) {
  PW_REQUIRE_PROGRAM("chromium");
  // Kept beside the test for a person to look at.
  const fs::path keep = fs::current_path() / "html_page_screens";
  fs::create_directories(keep);
  for (int width : {1280, 360}) {
    for (const std::string scheme : {"light", "dark"}) {
      const fs::path png = keep / (disk.name + "-" + std::to_string(width) + "-" + scheme + ".png");
      // The folder outlives the test, so an old picture is removed first; otherwise a run that
      // wrote nothing could pass on the last one.
      fs::remove(png);
      std::vector<std::string> args = {"--window-size=" + std::to_string(width) + ",2400",
                                       "--screenshot=" + png.string()};
      if (scheme == "dark") args.push_back("--blink-settings=preferredColorScheme=0");
      args.push_back(browser.url(page));
      browser.run(args);
      const std::string shot = read_file(png);
      EXPECT_EQ(png_width(shot), width) << png;
      // A blank window compresses to a few kilobytes.
      EXPECT_GT(shot.size(), 40000u) << png;
    }
  }
}

// --- The DOM after layout -------------------------------------------------

// A page of the test's own that lays the year's page out in a frame of the
// given width and reads back what the browser made of it.
const char* const harness = R"html(<!DOCTYPE html>
<html><body style="margin:0">
<iframe id="page" src="year.html" style="border:0;width:WIDTHpx;height:40000px"></iframe>
<pre id="result"></pre>
<script>
window.addEventListener('load', () => {
  const d = document.getElementById('page').contentDocument;
  const root = d.documentElement;
  const r = {scroll_width: root.scrollWidth, client_width: root.clientWidth, tables: {}, charts: [],
             sticking_out: [], unscoped: 0};
  for (const t of d.querySelectorAll('table[id]'))
    r.tables[t.id] = [...t.tBodies[0].rows].map(tr => [...tr.cells].map(c => c.textContent));
  for (const th of d.querySelectorAll('th')) if (!th.getAttribute('scope')) r.unscoped++;
  for (const s of d.querySelectorAll('svg')) {
    const title = s.querySelector('title');
    const room = Math.min(s.parentElement.getBoundingClientRect().width, 52 * 16);
    r.charts.push({role: s.getAttribute('role'), fills: Math.abs(s.getBoundingClientRect().width - room) < 1,
                   width: s.getBoundingClientRect().width, title: title ? title.textContent : ''});
  }
  // Each table's box: whether it scrolls, and what its background paints.
  r.regions = [...d.querySelectorAll('.scroll')].map(s => ({
    label: s.getAttribute('aria-label'), overflows: s.scrollWidth > s.clientWidth + 0.5,
    image: getComputedStyle(s).backgroundImage, attachment: getComputedStyle(s).backgroundAttachment}));
  const band = d.querySelector('tbody tr:nth-child(even)');
  r.band = band ? getComputedStyle(band).backgroundColor : '';
  // Each chart's words: their size on the screen and their boxes, and its bars' boxes.
  const box = b => ({l: b.left, t: b.top, r: b.right, b: b.bottom});
  r.chart_parts = [...d.querySelectorAll('svg.chart')].map(s => ({
    id: s.id || s.getAttribute('aria-labelledby'), box: box(s.getBoundingClientRect()),
    texts: [...s.querySelectorAll('text')].map(t => ({
      text: t.textContent, box: box(t.getBoundingClientRect()),
      px: t.getScreenCTM().a * parseFloat(getComputedStyle(t).fontSize)})),
    bars: [...s.querySelectorAll('rect.bgt, rect.act, path.bgt, path.act')].map(b => box(b.getBoundingClientRect()))}));
  // What a phone would scroll sideways: anything outside the tables' own boxes.
  for (const e of d.body.querySelectorAll('*'))
    if (!e.closest('.scroll') && e.getBoundingClientRect().right > root.clientWidth + 0.5)
      r.sticking_out.push(e.tagName + '.' + e.getAttribute('class'));
  document.getElementById('result').textContent = 'RESULT' +
      JSON.stringify(r).replace(/[^\x20-\x7e]|[<>&]/g, c => '\\u' + c.charCodeAt(0).toString(16).padStart(4, '0')) +
      'END';
});
</script></body></html>
)html";

// Lays the year's page out in a frame of the given width and returns the measurements taken by the
// harness script, or an empty object after reporting a failure. Callers therefore check that a key
// is there before using it.
json laid_out(InChromium& t, int width) {
  std::string text = harness;
  // The first WIDTH in the harness is the one in the frame's style. The file must lie beside
  // year.html, since the frame names it by a relative path.
  text.replace(text.find("WIDTH"), 5, std::to_string(width));
  const fs::path file = t.browser.dir / ("harness-" + std::to_string(width) + ".html");
  write_file(file, text);
  // Chromium treats file pages as separate origins, so without the first switch the script could
  // not look into the frame. The time budget lets the load handler finish before the DOM is
  // printed.
  const std::string dom = t.browser.run(
      {"--allow-file-access-from-files", "--virtual-time-budget=10000", "--dump-dom", t.browser.url(file)});
  const std::size_t from = dom.find("RESULT{"), to = dom.rfind("}END");
  if (from == std::string::npos || to == std::string::npos) {
    ADD_FAILURE() << "no result in the DOM:\n" << dom.substr(0, 2000);
    return json::object();
  }
  // Skips the six letters of RESULT and keeps the closing brace: in RESULT{}END, from is 0 and to
  // is 7, which gives the two characters {}.
  return json::parse(dom.substr(from + 6, to + 1 - from - 6));
}

// A shown figure against its CSV field: the mark stands for an empty field,
// "%" leads a number too wide for its field, and the short exponent form
// keeps two figures.
void expect_same_figure(const std::string& shown, const std::string& field, const std::string& where) {
  if (shown == "*****") {
    EXPECT_EQ(field, "") << where;
    return;
  }
  std::string number = shown[0] == '%' ? shown.substr(1) : shown;
  if (number.find('E') != std::string::npos) {
    const double v = std::stod(number), f = std::stod(field);
    // Rounding to two figures is off by less than 5 percent even at worst, near 1.05. For
    // 123456789, the value 1.2E+08 is about 2.8 percent away.
    EXPECT_NEAR(v, f, std::abs(f) * 0.05) << where;
    return;
  }
  EXPECT_EQ(number, field) << where;
}

// The sheet's figure columns in the CSV: budget, %, actual, %, difference, last share.
constexpr std::size_t csv_figures[] = {2, 3, 4, 5, 6, 7};

void expect_table_is_csv(const json& table, const Rows& csv, const std::string& id) {
  // The script collects only body rows while the CSV has a header row, hence the 1. This must be
  // fatal, because the loop below indexes both by the same row.
  ASSERT_EQ(table.size() + 1, csv.size()) << id;
  for (std::size_t r = 0; r < table.size(); ++r) {
    const std::vector<std::string> cells = table[r].get<std::vector<std::string>>();
    const std::vector<std::string>& row = csv[r + 1];
    const std::string where = id + " row " + std::to_string(r + 1);
    ASSERT_EQ(cells.size(), 7u) << where;
    // Total lines are known by their first field: "total" in a table by month, 17 and 18 in the
    // monthly report. Their labels are not compared, and only they may leave a share blank.
    const bool total = row[0] == "total" || row[0] == "17" || row[0] == "18";
    if (!total) {
      // Compares only the end, so the cell may show more in front of the name, such as a number.
      EXPECT_TRUE(cells[0].ends_with(row[1])) << where << ": " << cells[0] << " / " << row[1];
    }
    for (std::size_t i = 0; i < 6; ++i) {
      if (cells[i + 1].empty()) {
        EXPECT_TRUE(total) << where << ": only a total line leaves out a share";
        continue;
      }
      expect_same_figure(cells[i + 1], row[csv_figures[i]], where + " column " + std::to_string(i + 1));
    }
  }
}

TEST_P(InChromium, EveryTableCellShowsTheCsvExportsFigure) {
  PW_REQUIRE_PROGRAM("chromium");
  const json r = laid_out(*this, 1280);
  ASSERT_TRUE(r.contains("tables"));
  const json& tables = r["tables"];
  std::map<std::string, std::vector<std::string>> exports = {
      {"monthly", {"--report", "monthly", "--months", "1-12"}}};
  for (int k = 1; k <= 18; ++k)
    exports["item-" + std::to_string(k)] = {"--report", "year", "--item", std::to_string(k)};
  for (int k = 1; k <= 16; ++k)
    exports["sub-accounts-" + std::to_string(k)] = {"--report", "monthly", "--months",
                                                    "1-12",     "--item",  std::to_string(k)};
  // One monthly report, 18 items and 16 sub-account tables make 35, and the summary is the 36th. A
  // table added to the page without an export to compare it with fails here.
  EXPECT_EQ(tables.size(), exports.size() + 1);  // and the summary
  for (const auto& [id, args] : exports) {
    ASSERT_TRUE(tables.contains(id)) << id;
    expect_table_is_csv(tables[id], disk.csv(args), id);
  }
  // The summary: income, total expense and net income, budget, actual, difference.
  const Rows monthly = disk.csv(exports["monthly"]);
  ASSERT_TRUE(tables.contains("summary"));
  ASSERT_EQ(tables["summary"].size(), 3u);
  const std::size_t lines[] = {1, 17, 18};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto cells = tables["summary"][i].get<std::vector<std::string>>();
    // The fields 2 + 2 * c are 2, 4 and 6: budget, actual and difference, passing over the shares
    // between them.
    for (std::size_t c = 0; c < 3; ++c)
      expect_same_figure(cells[c + 1], monthly[lines[i]][std::size_t{2} + 2 * c],
                         "summary " + std::to_string(i));
  }
  EXPECT_EQ(r["unscoped"], 0) << "every header cell says what it heads";
  // Every chart names itself in words with its figures, and spans its box.
  for (const json& c : r["charts"]) {
    EXPECT_EQ(c["role"], "img");
    EXPECT_TRUE(c["fills"].get<bool>());
    EXPECT_NE(c["title"].get<std::string>().find("January budget"), std::string::npos) << c["title"];
  }
}

TEST_P(InChromium, NoWiderThanAPhonesWindow) {
  PW_REQUIRE_PROGRAM("chromium");
  const json r = laid_out(*this, 360);
  ASSERT_TRUE(r.contains("scroll_width"));
  // Confirms that the full width was available: the frame is tall and scrollbars are hidden, so
  // nothing takes room from the 360 pixels.
  EXPECT_EQ(r["client_width"], 360);
  EXPECT_LE(r["scroll_width"].get<int>(), r["client_width"].get<int>());
  EXPECT_TRUE(r["sticking_out"].empty()) << r["sticking_out"];
  for (const json& c : r["charts"]) EXPECT_LE(c["width"].get<double>(), 360.0);
}

TEST_P(InChromium, APhoneShowsThatATableGoesOnSideways) {
  PW_REQUIRE_PROGRAM("chromium");
  const json r = laid_out(*this, 360);
  ASSERT_TRUE(r.contains("regions"));
  // Counts the tables that really are cut off. Without the check after the loop, a layout in which
  // none overflows would pass without testing the shade.
  int overflowing = 0;
  for (const json& region : r["regions"]) {
    if (!region["overflows"].get<bool>()) continue;
    ++overflowing;
    // The shade at the cut edge, which stays where the box is while the table moves.
    const std::string image = region["image"], attachment = region["attachment"];
    EXPECT_NE(image.find("radial-gradient"), std::string::npos) << region["label"] << ": " << image;
    EXPECT_NE(attachment.find("local"), std::string::npos) << region["label"] << ": " << attachment;
  }
  EXPECT_GT(overflowing, 0) << "the monthly report is wider than a phone";
  // A band that is not translucent would hide the shade on its rows.
  EXPECT_TRUE(r["band"].get<std::string>().starts_with("rgba(")) << r["band"];
}

// Whether two boxes overlap or touch.
bool meet(const json& a, const json& b) {
  // The comparisons include equality, so boxes that merely share an edge count as meeting: one
  // that ends at 10 and another that starts at 10 overlap here if their heights do.
  return a["l"].get<double>() <= b["r"].get<double>() && b["l"].get<double>() <= a["r"].get<double>() &&
         a["t"].get<double>() <= b["b"].get<double>() && b["t"].get<double>() <= a["b"].get<double>();
}

bool inside(const json& a, const json& outer) {
  // Half a pixel of slack on each side allows for fractional positions in the browser's layout.
  return a["l"].get<double>() >= outer["l"].get<double>() - 0.5 &&
         a["r"].get<double>() <= outer["r"].get<double>() + 0.5 &&
         a["t"].get<double>() >= outer["t"].get<double>() - 0.5 && a["b"].get<double>() <= outer["b"].get<double>() + 0.5;
}

TEST_P(InChromium, ChartWordsAreLegibleApartAndUncoveredAtAPhonesAndALaptopsWidth) {
  PW_REQUIRE_PROGRAM("chromium");
  for (int width : {360, 1280}) {
    SCOPED_TRACE(std::to_string(width) + " px");
    const json r = laid_out(*this, width);
    ASSERT_TRUE(r.contains("chart_parts"));
    ASSERT_FALSE(r["chart_parts"].empty());
    for (const json& chart : r["chart_parts"]) {
      const json& texts = chart["texts"];
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string what = chart["id"].get<std::string>() + " \"" + texts[i]["text"].get<std::string>() + "\"";
        // px is the size on the screen, the font size times the scale of the drawing: a 24 px font
        // in a chart shrunk to half its size just reaches 12.
        EXPECT_GE(texts[i]["px"].get<double>(), 12.0) << what;
        EXPECT_TRUE(inside(texts[i]["box"], chart["box"])) << what << " is cut off";
        // Starting at i + 1 compares each pair of words once and no word with itself.
        for (std::size_t j = i + 1; j < texts.size(); ++j)
          EXPECT_FALSE(meet(texts[i]["box"], texts[j]["box"]))
              << what << " touches \"" << texts[j]["text"].get<std::string>() << "\"";
        for (const json& bar : chart["bars"]) EXPECT_FALSE(meet(texts[i]["box"], bar)) << what << " is under a bar";
      }
    }
  }
}

// --- Requests -------------------------------------------------------------

// The URLs of every request the page itself started (the browser's own
// housekeeping has no origin).
std::set<std::string> page_requests(Browser& b, const fs::path& file) {
  const fs::path log = b.dir / (file.stem().string() + ".netlog.json");
  b.run({"--log-net-log=" + log.string(), "--virtual-time-budget=5000", "--dump-dom", b.url(file)});
  std::set<std::string> urls;
  std::map<long long, std::string> url_of;
  // The last argument turns exceptions off, so a broken or empty log comes back as discarded and
  // is reported below instead of ending the test with a parse error.
  const json net = json::parse(read_file(log), nullptr, false);
  if (net.is_discarded() || !net.contains("events")) {
    ADD_FAILURE() << "no net log in " << log;
    return urls;
  }
  for (const json& e : net["events"]) {
    if (!e.contains("params") || !e.contains("source")) continue;
    const json& p = e["params"];
    const long long id = e["source"]["id"].get<long long>();
    // The address and the initiator may come in different events of one request, so the address is
    // remembered under the source's id until an initiator shows up.
    if (p.contains("url")) url_of[id] = p["url"].get<std::string>();
    // "not an origin" marks requests that no page started. An initiator without a known address
    // adds an empty string, which still makes the comparison with the expected set fail.
    if (p.contains("initiator") && p["initiator"] != "not an origin") urls.insert(url_of[id]);
  }
  return urls;
}

TEST_P(InChromium, NoRequestLeavesTheFile) {
  PW_REQUIRE_PROGRAM("chromium");
  // The net log must see a page's request at all: a page that fetches one shows it.
  const fs::path leaking = browser.dir / "leaking.html";
  // Nothing has to answer at this address: the log records the request when it starts, whether or
  // not a connection is made.
  write_file(leaking, "<!DOCTYPE html><img src=\"http://127.0.0.1:9/pixel.png\">");
  EXPECT_EQ(page_requests(browser, leaking), std::set<std::string>{"http://127.0.0.1:9/pixel.png"});
  EXPECT_EQ(page_requests(browser, page), std::set<std::string>{});
}

// The values also serve as the names of the test instances, so they may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Disks, InChromium, ::testing::Values("demo", "small"),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
