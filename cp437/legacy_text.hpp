#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace cp437 {

// Text in a legacy encoding (windows-1252, ISO-8859-2, ...) as UTF-8,
// through iconv, or where the first byte that has no character in it lies.
struct LegacyText {
  std::string utf8;                     // as far as it could be converted
  std::optional<std::size_t> unmapped;  // the offset of a byte with no character
};

// Empty when iconv knows no encoding of that name.
std::optional<LegacyText> utf8_from_legacy(const std::string& bytes, const std::string& encoding);

// Whether iconv knows the encoding and it keeps ASCII as it is, one byte a
// character, as every encoding a statement may be written in does (not
// UTF-16, not EBCDIC).
// UTF-8 text back in a legacy encoding; empty when it has no such bytes.
std::optional<std::string> legacy_from_utf8(const std::string& utf8, const std::string& encoding);

bool ascii_compatible_encoding(const std::string& encoding);

}  // namespace cp437
