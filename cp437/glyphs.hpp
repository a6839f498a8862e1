#pragma once
#include <array>

namespace cp437 {

// What each code of code page 437 shows; the control range shows as glyphs.
extern const std::array<char32_t, 256> glyphs;

// The code of a typed character, or -1 when code page 437 has none (only
// printable characters are looked up).
int code_of(char32_t c);

}  // namespace cp437
