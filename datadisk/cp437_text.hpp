#pragma once
#include <string>

namespace datadisk {

// A UTF-8 text in code page 437 for a record's text field: ASCII as it
// is, the Latin-1 letters and signs that code page 437 holds by their code,
// the others by the nearest ASCII letter or sign, anything else as "?".
// Control characters become blanks.
std::string cp437_from_utf8(const std::string& utf8);

// The other way, for showing a stored text: each code that the mapping
// above produces as its character; other codes as "?".
std::string utf8_from_cp437(const std::string& cp437);

// Appends a code point below U+10000 as UTF-8.
void append_utf8(std::string& out, char32_t c);

}  // namespace datadisk
