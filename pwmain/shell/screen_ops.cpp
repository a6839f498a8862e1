/*
 * Gives the screens their drawing, keyboard and timing steps on top of the console held in the
 * context. The frame takes rows 1 and 25 and columns 1 and 79; the work area lies inside it. Text
 * goes out in the current colours, so drawing that switches to reverse video has to switch back.
 */
#include "pwmain/shell/screen_ops.hpp"

#include "platform/drawing.hpp"
#include "platform/key_names.hpp"

namespace shell {

namespace {
// The edges are inclusive: 23 rows of 77 columns, the same width as `line_blanks`.
constexpr int work_top = 2, work_bottom = 24, work_left = 2, work_right = 78;
const std::string line_blanks(77, ' ');
}  // namespace

void set_normal_video(Context& ctx) { ctx.screen().set_colours(platform::normal_video); }
void set_reverse_video(Context& ctx) { ctx.screen().set_colours(platform::reverse_video); }

void write_at(Context& ctx, int row, int column, bool visible, const std::string& text) {
  platform::write_at(ctx.screen(), row, column, visible, text);
}

void write_row(Context& ctx, int row, const std::vector<budget::RowCell>& cells) {
  write_placed(ctx, row, budget::lay_out_row(cells, work_right));
}

// Joins the cells into one string and writes it once. "Jan" at column 5 and "12" at column 10
// become "Jan  12" written at column 5. No cell may start left of the first one, or the length
// below would turn negative.
void write_placed(Context& ctx, int row, const std::vector<budget::PlacedCell>& cells) {
  std::string text;
  int start = 0;
  for (const budget::PlacedCell& cell : cells) {
    // 0 means no cell has been seen yet, which works because columns count from 1; an empty row
    // writes nothing.
    if (start == 0) start = cell.column;
    // Pads up to the cell's column, or cuts the text back when the cell before runs into it.
    text.resize(static_cast<std::size_t>(cell.column - start), ' ');
    text += cell.text;
  }
  if (start > 0) write_at(ctx, row, start, false, text);
}

// "MAIN MENU" has 9 characters, so it starts at (78 - 9) / 2 = 34.
int title_column(const std::string& title) { return (78 - static_cast<int>(title.size())) / 2; }

void draw_frame(Context& ctx) {
  set_reverse_video(ctx);
  const std::string bar(79, ' ');
  write_at(ctx, 1, 1, false, bar);
  write_at(ctx, 25, 1, false, bar);
  // Written after the bar, which would otherwise wipe it.
  write_at(ctx, 1, 29, false, program_title);
  for (int row = 2; row <= 24; ++row) {
    write_at(ctx, row, 1, false, " ");
    write_at(ctx, row, 79, false, " ");
  }
  set_normal_video(ctx);
}

void blank_work_area(Context& ctx) {
  ctx.screen().blank_rect(work_top, work_left, work_bottom, work_right, platform::normal_video);
}

// Wipes the key help and title row too, since the frame's bars are written over both before the
// title is put back.
void reset_screen(Context& ctx) {
  blank_work_area(ctx);
  draw_frame(ctx);
}

void clear_prompt_line(Context& ctx) { write_at(ctx, 23, 2, false, line_blanks); }
void clear_key_line(Context& ctx) { write_at(ctx, 25, 2, false, line_blanks); }

void show_key_help(Context& ctx, int column, const std::string& text) {
  show_highlighted(ctx, text, 25, column);
}

void clear_lower_rows(Context& ctx) {
  for (int row = 21; row <= 24; ++row) write_at(ctx, row, 2, false, line_blanks);
}

void show_highlighted(Context& ctx, const std::string& text, int row, int column) {
  platform::show_highlighted(ctx.screen(), text, row, column);
}

void show_plain(Context& ctx, const std::string& text, int row, int column) {
  set_normal_video(ctx);
  write_at(ctx, row, column, false, text);
}

void flush_keyboard(Context& ctx) { ctx.console.flush(); }

int read_key(Context& ctx) { return ctx.console.read_char(); }

void wait_for_escape(Context& ctx) {
  // The flush before each read also drops the scan code a cursor key leaves behind.
  do {
    flush_keyboard(ctx);
  } while (read_key(ctx) != platform::key_code::esc);
}

// Counts changes of the clock's second, not full seconds: two changes starting half way through a
// second take one and a half.
void wait_second_changes(Context& ctx, int times) {
  for (int i = 0; i < times; ++i) {
    long start = ctx.console.seconds_of_day();
    while (ctx.console.seconds_of_day() == start) ctx.console.wait_for_next_second();
  }
}

void pause_briefly(Context& ctx) { wait_second_changes(ctx, 2); }

void sound_tone(Context& ctx, double frequency, double ticks) { ctx.console.tone(frequency, ticks); }

// This platform has one display: colour, with two pages.
void detect_display_adapter(Context& ctx) { ctx.display_adapter = 0; }

void select_pages(Context& ctx, int active, int visual) { ctx.screen().select_pages(active, visual); }

}  // namespace shell
