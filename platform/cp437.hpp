#pragma once
#include "cp437/glyphs.hpp"

namespace platform {

// The keyboard's name for the one table's lookup.
inline int cp437_from_unicode(char32_t c) { return cp437::code_of(c); }

}  // namespace platform
