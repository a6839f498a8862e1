#pragma once
#include <string>

#include "platform/screen.hpp"

namespace platform {

// Cursor at (row, column), visible or hidden, then the text in the current colours.
void write_at(Screen& screen, int row, int column, bool visible, const std::string& text);
// The text centred on `span` columns (the column is rounded down); returns
// the column just after it.
int write_centred(Screen& screen, int row, const std::string& text, int span, bool visible = false);
// The text in reverse video with the cursor hidden; the colours are normal afterwards.
void show_highlighted(Screen& screen, const std::string& text, int row, int column);
// A frame of double lines around rows top to bottom and columns left to right.
void draw_double_box(Screen& screen, int top, int left, int bottom, int right);

// Code page 437's double-line box characters.
namespace box {
inline constexpr char top_left = static_cast<char>(201), top_right = static_cast<char>(187);
inline constexpr char bottom_left = static_cast<char>(200), bottom_right = static_cast<char>(188);
inline constexpr char horizontal = static_cast<char>(205), vertical = static_cast<char>(186);
}  // namespace box

}  // namespace platform
