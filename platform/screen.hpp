#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int rows = 25;
inline constexpr int columns = 80;
inline constexpr std::uint8_t normal_video = 0x07;
inline constexpr std::uint8_t reverse_video = 0x70;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attribute = normal_video;
  bool operator==(const Cell&) const = default;
};

struct Cursor {
  int row = 1;
  int column = 1;
  bool visible = false;
  bool operator==(const Cursor&) const = default;
};

using Page = std::array<std::array<Cell, columns>, rows>;

// Two text pages of 25 x 80 cells; rows and columns count from 1. Output goes
// to the active page, the visual page is what the person sees.
class Screen {
 public:
  // A write that would pass column 80 is cut; in strict mode it is a fault.
  void set_strict(bool strict) { strict_ = strict; }

  void set_colours(std::uint8_t attribute) { colours_ = attribute; }
  std::uint8_t colours() const { return colours_; }

  void locate(int row, int column, bool visible);
  void locate(int row, int column);
  void set_cursor_visible(bool visible);
  // Writes CP437 text at the cursor; the cursor ends behind it.
  void write(std::string_view text);
  void blank_rect(int top, int left, int bottom, int right, std::uint8_t attribute);
  void clear_page();
  void scroll_up(int top, int bottom);
  void copy_page(int from, int to);
  void select_pages(int active, int visual);

  int active_page() const { return active_; }
  int visual_page() const { return visual_; }
  const Cell& cell(int page, int row, int column) const;
  const Cell& cell(int row, int column) const { return cell(visual_, row, column); }
  const Cursor& cursor(int page) const { return cursors_.at(page); }
  const Cursor& cursor() const { return cursors_.at(active_); }
  const Page& page(int page) const { return pages_.at(page); }

  // Text of a row of the visual page, columns `from` to `to`.
  std::string text(int row, int from = 1, int to = columns) const;
  // The visual page as 25 lines of text, then 25 lines of attribute mask
  // ('.' normal, '#' reverse, '?' other) for failing tests to show.
  std::string dump() const;

  // Increments whenever any cell, cursor or page selection changes.
  std::uint64_t generation() const { return generation_; }

 private:
  void check(int row, int column) const;
  std::array<Page, 2> pages_{};
  std::array<Cursor, 2> cursors_{};
  std::uint8_t colours_ = normal_video;
  int active_ = 0;
  int visual_ = 0;
  bool strict_ = false;
  std::uint64_t generation_ = 0;
};

}  // namespace platform
