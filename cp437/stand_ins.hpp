#pragma once
#include <string_view>

namespace cp437 {

// The nearest text (UTF-8, of characters code page 437 has) for a character
// it lacks; empty for one with none, such as CJK or an emoji.
std::string_view stand_in(char32_t c);

}  // namespace cp437
