#pragma once
#include <string>

namespace cp437 {

// The text without its trailing blanks.
std::string trim_right(const std::string& text);

}  // namespace cp437
