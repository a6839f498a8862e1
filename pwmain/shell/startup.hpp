#pragma once
#include <string>

#include "pwmain/shell/context.hpp"

namespace shell {

// Reads the 50 texts of the program disk; an error text when they cannot be
// read (there is no error screen yet).
std::string load_screen_texts(Context& ctx);
// From the restart point to the main menu: keys, margin, adapter, the
// data-disk prompt, the year and the names.
void start_session(Context& ctx);
void ask_for_data_disk(Context& ctx);
void load_names(Context& ctx);

}  // namespace shell
