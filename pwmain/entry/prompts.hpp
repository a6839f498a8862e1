#pragma once
#include <string>

#include "pwmain/shell/context.hpp"

namespace entry {

struct MonthChoice {
  bool chosen = false;
  int first_month = 0;
  int last_month = 0;  // equals first_month outside a range
};

// The month prompt over the month grid; in Report mode it takes a range.
MonthChoice ask_month(shell::Context& ctx);
// The item prompt over the item grid; 0 when none was chosen.
int ask_item(shell::Context& ctx);
bool confirm_month_erase(shell::Context& ctx);
std::string lower_case_answer(const std::string& key);

}  // namespace entry
