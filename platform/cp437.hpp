#pragma once
#include <array>

namespace platform {

extern const std::array<char32_t, 256> cp437_glyphs;

// The CP437 code of a typed character, or -1 when code page 437 has none
// (only printable characters are looked up).
int cp437_from_unicode(char32_t c);

}  // namespace platform
