#pragma once
#include <array>
#include <string>

#include "pwsetup/setup_context.hpp"

namespace pwsetup {

inline constexpr char credit_key = 'W';
inline constexpr const char* credit_line = "Pennywort, grown for the terminal";

// The 22 lines of the title picture, each to be printed after 5 blanks.
std::array<std::string, 22> title_picture();
void title_screen(SetupContext& ctx);

}  // namespace pwsetup
