#pragma once
#include <string>

namespace cp437 {

// A UTF-8 text in code page 437 for a record's text field: ASCII as it
// is, the house (U+2302) as code 127, the Latin-1 letters and signs that
// code page 437 holds by their code, other Latin letters and signs by their
// nearest ("Ł" as "L", "ő" as "ö", "‘" as "'"), anything else as "?".
// Control characters become blanks.
std::string from_utf8(const std::string& utf8);

// The characters of `utf8` that from_utf8 stores as "?", in their order.
std::string lacking_characters(const std::string& utf8);

// A stored text in UTF-8, each code as the screen shows it (127 as the
// house, which text fields take). Control codes below 32, which no typed
// text holds, become "?" so that a damaged record cannot
// reach a terminal as an escape sequence.
std::string to_utf8(const std::string& stored);

}  // namespace cp437
