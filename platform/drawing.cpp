/*
 * Puts text and frames on a Screen. The other helpers draw through write_at, which places the
 * cursor before writing, so a bad position throws before any of that text appears.
 */
#include "platform/drawing.hpp"

namespace platform {

void write_at(Screen& screen, int row, int column, bool visible, const std::string& text) {
  screen.locate(row, column, visible);
  screen.write(text);
}

int write_centred(Screen& screen, int row, const std::string& text, int span, bool visible) {
  // 10 characters in a span of 80 start at column 35 and return 45. The text must be at least two
  // shorter than the span, or the column falls below 1 and locate throws.
  int column = (span - static_cast<int>(text.size())) / 2;
  write_at(screen, row, column, visible, text);
  return column + static_cast<int>(text.size());
}

void show_highlighted(Screen& screen, const std::string& text, int row, int column) {
  screen.set_colours(reverse_video);
  write_at(screen, row, column, false, text);
  screen.set_colours(normal_video);
}

void draw_double_box(Screen& screen, int top, int left, int bottom, int right) {
  // The corners take one column each: left 1 and right 80 leave 78. Keep right greater than left,
  // or the negative count becomes a huge unsigned one.
  const std::size_t inner = static_cast<std::size_t>(right - left - 1);
  write_at(screen, top, left, false, box::top_left + std::string(inner, box::horizontal) + box::top_right);
  for (int row = top + 1; row < bottom; ++row) {
    write_at(screen, row, left, false, std::string(1, box::vertical));
    write_at(screen, row, right, false, std::string(1, box::vertical));
  }
  write_at(screen, bottom, left, false, box::bottom_left + std::string(inner, box::horizontal) + box::bottom_right);
}

}  // namespace platform
