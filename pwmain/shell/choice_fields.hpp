#pragma once
#include <optional>

#include "pwmain/shell/context.hpp"

namespace shell {

// The rows just above the first entries of the item list and the month grid.
inline constexpr int item_list_row = 15;
inline constexpr int month_list_row = 16;

Position item_position(const Context& ctx, int item, int list_row);
Position month_position(const Context& ctx, int month, int list_row);
// The label and name of an item as the lists show it.
std::string item_entry(const Context& ctx, int item);
// The 18 entries at their places below `list_row`.
void draw_item_list(Context& ctx, int list_row);

// The chosen number, or empty for Esc.
std::optional<int> choose_item(Context& ctx, int column_offset);
std::optional<int> choose_month(Context& ctx);
void clear_item_choice(Context& ctx, int list_row);
void clear_month_choice(Context& ctx, int list_row);

}  // namespace shell
