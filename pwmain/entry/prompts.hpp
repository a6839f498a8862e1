#pragma once
#include <string>

#include "pwmain/shell/context.hpp"

namespace entry {

struct MonthChoice {
  bool chosen = false;
  int first_month = 0;
  int last_month = 0;  // equals first_month outside a range
};

// Whether the month prompt takes a range "first-last" (the monthly report) or one month.
enum class MonthAnswer { OneMonth, Range };

// The month prompt over the month grid.
MonthChoice ask_month(shell::Context& ctx, MonthAnswer answer);
// What the item prompt asks, and where it and its answer stand after the
// left margin.
struct ItemPrompt {
  int margin_offset;
  std::string text;
  int answer_offset;
};
inline const ItemPrompt details_item_prompt{10, "Which Item Would You Like To See Details For?(1-18) ", 62};
inline const ItemPrompt chart_item_prompt{8, "Which Item Would You Like To See Bar Charts For?(1-18) ", 63};

// The item prompt over the item grid; 0 when none was chosen.
int ask_item(shell::Context& ctx, const ItemPrompt& prompt);
bool confirm_month_erase(shell::Context& ctx);
std::string lower_case_answer(const std::string& key);

}  // namespace entry
