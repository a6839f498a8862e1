#pragma once
#include <string>
#include <vector>

#include "budget/row_layout.hpp"

#include "pwmain/shell/context.hpp"

namespace shell {

inline constexpr const char* program_title = "THE  PENNYWORT";

void set_normal_video(Context& ctx);
void set_reverse_video(Context& ctx);
// Cursor at (row, column), visible or hidden, then the text in the current colours.
void write_at(Context& ctx, int row, int column, bool visible, const std::string& text);
// The cells of a row placed by the row layout inside the frame (the side bar
// on column 79 stays), with blanks between them, in the current colours and
// with the cursor hidden.
void write_row(Context& ctx, int row, const std::vector<budget::RowCell>& cells);
// Cells the row layout has placed, written as write_row writes them.
void write_placed(Context& ctx, int row, const std::vector<budget::PlacedCell>& cells);
// Where a title starts that is centred within the frame: (78 - length) / 2,
// rounded down.
int title_column(const std::string& title);
void draw_frame(Context& ctx);
void blank_work_area(Context& ctx);
void reset_screen(Context& ctx);
void clear_prompt_line(Context& ctx);
void clear_key_line(Context& ctx);
// A key-help text on the key line, in reverse video.
void show_key_help(Context& ctx, int column, const std::string& text);
void clear_lower_rows(Context& ctx);
void show_highlighted(Context& ctx, const std::string& text, int row, int column);
void show_plain(Context& ctx, const std::string& text, int row, int column);
void flush_keyboard(Context& ctx);
// The code of the first character of the next key.
int read_key(Context& ctx);
void wait_for_escape(Context& ctx);
void pause_briefly(Context& ctx);
// Waits until the time-of-day second has changed `times` times.
void wait_second_changes(Context& ctx, int times);
void sound_tone(Context& ctx, double frequency, double ticks);
void detect_display_adapter(Context& ctx);
void select_pages(Context& ctx, int active, int visual);

}  // namespace shell
