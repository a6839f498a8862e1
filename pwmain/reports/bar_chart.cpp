/*
 * Shows one item's year as a bar chart and, for a category, lets F9 open the same chart for a
 * sub-account. show_bar_charts asks for the item, loads its ChartState and hands it to
 * run_chart_keys, which waits for keys. The budget library works out rows, columns, labels and
 * totals, and the code here writes them to the screen. The item's ChartState stays in memory while
 * sub-account charts come and go, so it can be redrawn without reading the disk again.
 */
#include "pwmain/reports/bar_chart.hpp"

#include "budget/chart_sheet.hpp"
#include "budget/index.hpp"
#include "budget/number_forms.hpp"
#include "platform/key_names.hpp"
#include "pwmain/entry/prompts.hpp"
#include "pwmain/reports/sub_account_box.hpp"
#include "pwmain/shell/overlay.hpp"
#include "pwmain/shell/screen_ops.hpp"
#include "pwmain/shell/state_scope.hpp"

namespace reports {

using budget::at;
using budget::ChartSheet;
using datadisk::SheetKind;
using shell::Context;

namespace {

constexpr int ref_month_counts = 4310;
constexpr int ref_item = 4320;
constexpr int ref_sub_account = 4330;

const std::string chart_keys = "Esc=MENU               F9=View Sub-account";
const std::string month_axis = "Month    J   F   M   A   M   J   J   A   S   O   N   D";
const std::string budget_bar = "\xB1\xB1";
const std::string actual_bar = "\xDB\xDB";
// Stands on the last row a downward bar has when the bar needs more.
const std::string cut_mark = "\x1F\x1F";

// The computed chart together with the name for its title. An item's sheet also carries the item
// number, from which the sub-account functions take their category.
struct ChartState {
  ChartSheet sheet;
  std::string title_name;
};

void draw_bar(Context& ctx, const budget::ChartBar& b) {
  const std::string& bar = b.kind == SheetKind::Budget ? budget_bar : actual_bar;
  for (int row = b.rows.top; row <= b.rows.bottom; ++row) shell::write_at(ctx, row, b.column, false, bar);
  // A cut_row of 0 means the bar fits. The mark is written after the bar because it replaces one
  // of the bar's own rows.
  if (b.rows.cut_row != 0) shell::write_at(ctx, b.rows.cut_row, b.column, false, cut_mark);
}

void write_amount(Context& ctx, int row, float value) {
  shell::write_row(ctx, row, {budget::amount_cell(65, value)});
}

// An average can be missing, and the percent mark then stands in the number's place.
void write_average(Context& ctx, int row, const std::optional<float>& average) {
  if (average)
    write_amount(ctx, row, *average);
  else
    shell::write_at(ctx, row, 65, false, std::string("  ") + budget::percent_mark);
}

void draw_table(Context& ctx, const budget::ChartTable& t) {
  shell::write_at(ctx, 3, 66, false, " Total");
  shell::write_at(ctx, 4, 66, false, "-------");
  shell::write_at(ctx, 5, 66, false, "budget");
  write_amount(ctx, 6, t.budget_total);
  shell::write_at(ctx, 8, 66, false, "actual");
  write_amount(ctx, 9, t.actual_total);
  shell::write_at(ctx, 11, 68, false, "diff");
  write_amount(ctx, 12, t.diff_total);
  shell::write_at(ctx, 14, 66, false, "Average");
  shell::write_at(ctx, 15, 66, false, "--------");
  shell::write_at(ctx, 16, 66, false, "budget");
  write_average(ctx, 17, t.budget_average);
  shell::write_at(ctx, 19, 66, false, "actual");
  write_average(ctx, 20, t.actual_average);
  shell::write_at(ctx, 22, 68, false, "diff");
  write_amount(ctx, 23, t.average_difference);
}

// Everything below the title bar and above the key line.
void draw_chart_body(Context& ctx, const ChartState& c) {
  const budget::ChartGeometry& g = c.sheet.geometry;
  shell::write_at(ctx, g.legend_row, g.legend_column, false, "bgt " + budget_bar);
  shell::write_at(ctx, g.actual_legend_row(), g.legend_column, false, "act " + actual_bar);
  for (const budget::ScaleLabel& l : g.labels) shell::write_at(ctx, l.row, l.cell.column, false, l.cell.text);
  shell::write_at(ctx, g.base_row, budget::axis_words_column, false, month_axis);
  // Centred over 79 columns: "Bar Chart For Housing" has 21 characters, so it starts at column (79
  // - 21) / 2 = 29.
  const std::string title = "Bar Chart For " + c.title_name;
  shell::write_at(ctx, 2, (79 - static_cast<int>(title.size())) / 2, false, title);
  // Bars follow the axis line and the scale, so where they share a cell the bar is what shows.
  for (const budget::ChartBar& b : c.sheet.bars) draw_bar(ctx, b);
  draw_table(ctx, c.sheet.table);
}

void draw_item_chart(Context& ctx, const ChartState& c) {
  shell::reset_screen(ctx);
  shell::show_key_help(ctx, 20, chart_keys);
  draw_chart_body(ctx, c);
}

ChartState load_item(Context& ctx, int k) {
  datadisk::DataDisk disk = ctx.data_disk();
  // The total-expense series is built for whichever item is charted, because item_chart takes it
  // beside the item's own series.
  const budget::YearSeries total_expense =
      budget::build_item_series(disk, budget::total_expense_item, ref_month_counts);
  return {budget::item_chart(budget::build_item_series(disk, k, ref_item), k, total_expense),
          ctx.names.item_names[at(k)]};
}

// The chart is derived from the item's sheet as well as the sub-account's own series, so `item`
// must be the chart of the category that `line` belongs to.
ChartState load_sub_account(Context& ctx, const ChartState& item, int line) {
  datadisk::DataDisk disk = ctx.data_disk();
  const int category = item.sheet.item;
  return {budget::sub_account_chart(item.sheet,
                                    budget::build_sub_account_series(disk, category, line, ref_sub_account)),
          ctx.names.subaccount_name(category, line)};
}

// False when the person leaves the prompt with Esc.
bool show_sub_account_chart(Context& ctx, const ChartState& item) {
  show_sub_account_box(ctx, item.sheet.item);
  for (;;) {
    // The question is repeated until a line with data is chosen or Esc gives 0; the box is drawn
    // once and stays up meanwhile.
    int line = ask_box_line(ctx, {.ending = "see bar charts for? "});
    if (line == 0) return false;
    ChartState sub = load_sub_account(ctx, item, line);
    if (sub.sheet.has_data) {
      // The overlay object lives until the return below, so it is still open while the item's
      // chart is redrawn and while the person looks at the sub-account.
      shell::Overlay overlay(ctx);
      shell::show_key_help(ctx, 26, shell::overlay_key_help);
      // This chart has to be complete before the pages are switched, since what is written
      // afterwards goes to the page underneath.
      draw_chart_body(ctx, sub);
      // The item's chart is drawn again underneath, so that closing shows it without the box.
      shell::select_pages(ctx, 0, 1);
      shell::set_normal_video(ctx);
      ctx.screen().clear_page();
      draw_item_chart(ctx, item);
      shell::sound_tone(ctx, 430, 0.2);
      shell::wait_for_escape(ctx);
      return true;
    }
    shell::write_at(ctx, 21, 12, false, "NO AVAILABLE DATA");
    shell::write_at(ctx, 23, 30, false, "  ");
    shell::sound_tone(ctx, 100, 1);
    shell::pause_briefly(ctx);
    // Eighteen blanks cover the 17-character message before the question is asked again.
    shell::write_at(ctx, 21, 12, false, std::string(18, ' '));
  }
}

// Esc ends the wait, and F9 works just for items numbered up to category_count, as the others have
// no sub-accounts to offer. Any other key is ignored.
void run_chart_keys(Context& ctx, const ChartState& item) {
  for (;;) {
    int key = shell::read_key(ctx);
    if (key == platform::key_code::esc) return;
    if (key != platform::key_code::f9 || item.sheet.item > budget::category_count) continue;
    // Esc at the sub-account question leaves the charts altogether. After a sub-account chart was
    // shown the loop goes on, so F9 can open another.
    if (!show_sub_account_chart(ctx, item)) return;
  }
}

}  // namespace

void show_bar_charts(Context& ctx) {
  // The scope object holds the margin at 4 until this function returns, by whichever path.
  shell::LeftMarginScope margin(ctx, 4);
  for (;;) {
    int k = entry::ask_item(ctx, entry::chart_item_prompt);
    if (k == 0) return;
    shell::clear_prompt_line(ctx);
    ChartState item = load_item(ctx, k);
    // Without data the message stays for two pauses and the item question comes back; the chart
    // screen is not started.
    if (!item.sheet.has_data) {
      shell::write_at(ctx, 23, 31, false, "NO DATA AVAILABLE");
      shell::sound_tone(ctx, 100, 1);
      shell::pause_briefly(ctx);
      shell::pause_briefly(ctx);
      continue;
    }
    draw_item_chart(ctx, item);
    // Keys typed while the chart was being drawn are dropped, so that an early Esc or F9 does not
    // act on it.
    shell::flush_keyboard(ctx);
    run_chart_keys(ctx, item);
    return;
  }
}

}  // namespace reports
