/*
 * Models a text display as two pages of cells, each with its own cursor, while one current colour
 * serves both. Drawing calls change the active page, but text and dump read the visual one, so a
 * page can be prepared out of sight. Changes to cells, cursors or page selection step a generation
 * counter, by which a caller can tell that something moved.
 */
#include "platform/screen.hpp"

#include <stdexcept>

namespace platform {

void Screen::check(int row, int column) const {
  if (row < 1 || row > rows || column < 1 || column > columns)
    throw std::out_of_range("screen position " + std::to_string(row) + "," + std::to_string(column));
}

void Screen::locate(int row, int column, bool visible) {
  // Checked first, so a position off the screen throws with the cursor and generation unchanged.
  check(row, column);
  cursors_[active_] = Cursor{row, column, visible};
  ++generation_;
}

void Screen::locate(int row, int column) { locate(row, column, cursors_[active_].visible); }

void Screen::set_cursor_visible(bool visible) {
  cursors_[active_].visible = visible;
  ++generation_;
}

void Screen::write(std::string_view text) {
  Cursor& cur = cursors_[active_];
  Page& page = pages_[active_];
  for (char c : text) {
    // The test comes before each character, so those that fit are stored even when strict mode
    // throws: "abc" from column 79 leaves "ab" on the screen.
    if (cur.column > columns) {
      if (strict_)
        throw std::logic_error("write past column 80 on row " + std::to_string(cur.row) + ": " +
                               std::string(text));
      break;
    }
    page[cur.row - 1][cur.column - 1] = Cell{static_cast<std::uint8_t>(c), colours_};
    ++cur.column;
  }
  // The cursor never leaves the screen: behind column 80 it rests on 80.
  if (cur.column > columns) cur.column = columns;
  ++generation_;
}

void Screen::blank_rect(int top, int left, int bottom, int right, std::uint8_t attribute) {
  // Only the corners are checked; if bottom is above top or right is before left, nothing is
  // blanked.
  check(top, left);
  check(bottom, right);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) pages_[active_][r - 1][c - 1] = Cell{' ', attribute};
  ++generation_;
}

void Screen::clear_page() {
  for (auto& row : pages_[active_]) row.fill(Cell{' ', colours_});
  // The cursor goes home but keeps its visibility.
  cursors_[active_].row = 1;
  cursors_[active_].column = 1;
  ++generation_;
}

void Screen::scroll_up(int top, int bottom) {
  check(top, 1);
  check(bottom, 1);
  Page& page = pages_[active_];
  // Working downwards copies each row before it is overwritten. With 1 and 24, row 2 moves to row
  // 1 and so on, row 24 is blanked and row 25 stays.
  for (int r = top; r < bottom; ++r) page[r - 1] = page[r];
  page[bottom - 1].fill(Cell{' ', colours_});
  ++generation_;
}

void Screen::copy_page(int from, int to) {
  pages_.at(to) = pages_.at(from);
  cursors_.at(to) = cursors_.at(from);
  ++generation_;
}

void Screen::select_pages(int active, int visual) {
  // Both pages are checked before either is stored, so a bad request changes neither.
  if (active < 0 || active > 1 || visual < 0 || visual > 1) throw std::out_of_range("display page");
  active_ = active;
  visual_ = visual;
  ++generation_;
}

const Cell& Screen::cell(int page, int row, int column) const {
  check(row, column);
  return pages_.at(page)[row - 1][column - 1];
}

std::string Screen::text(int row, int from, int to) const {
  std::string out;
  for (int c = from; c <= to; ++c) out += static_cast<char>(cell(visual_, row, c).ch);
  return out;
}

std::string Screen::dump() const {
  std::string out;
  for (int r = 1; r <= rows; ++r) out += text(r) + "\n";
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) {
      std::uint8_t a = cell(visual_, r, c).attribute;
      out += a == normal_video ? '.' : a == reverse_video ? '#' : '?';
    }
    out += "\n";
  }
  const Cursor& cur = cursors_[visual_];
  out += "cursor " + std::to_string(cur.row) + "," + std::to_string(cur.column) +
         (cur.visible ? " visible\n" : " hidden\n");
  return out;
}

}  // namespace platform
