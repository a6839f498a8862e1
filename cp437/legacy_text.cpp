/*
 * Converts text between UTF-8 and a named encoding through iconv. Both directions run through
 * converted(), which stops at the first sequence it cannot convert and records its offset. The two
 * callers differ in strictness: utf8_from_legacy hands back the partial text, legacy_from_utf8
 * discards it.
 */
#include "cp437/legacy_text.hpp"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace cp437 {

namespace {

// Closes the conversion on every way out.
struct Conversion {
  iconv_t cd;
  Conversion(const std::string& to, const std::string& from) : cd(iconv_open(to.c_str(), from.c_str())) {}
  ~Conversion() {
    if (ok()) iconv_close(cd);
  }
  // A copy would close the same descriptor twice.
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;
  bool ok() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

// `bytes` from one encoding into another, as far as they convert.
std::optional<LegacyText> converted(const std::string& bytes, const std::string& from, const std::string& to) {
  Conversion conversion(to, from);
  if (!conversion.ok()) return std::nullopt;
  LegacyText out;
  out.utf8.reserve(bytes.size() + bytes.size() / 8);
  std::vector<char> buffer(1 << 16);
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  while (in_left > 0) {
    char* put = buffer.data();
    std::size_t room = buffer.size();
    std::size_t done = iconv(conversion.cd, &in, &in_left, &put, &room);
    // Appended before the result is examined, because a call that fails may already have converted
    // some text.
    out.utf8.append(buffer.data(), static_cast<std::size_t>(put - buffer.data()));
    if (done != static_cast<std::size_t>(-1)) break;
    // The buffer was full; iconv has advanced `in`, so the next round resumes there with an
    // emptied buffer. On other errors the offset is what was consumed: 5 bytes with 3 left gives
    // 2.
    if (errno == E2BIG) continue;
    // EILSEQ, or EINVAL for a sequence the text ends inside.
    out.unmapped = bytes.size() - in_left;
    return out;
  }
  return out;
}

}  // namespace

std::optional<LegacyText> utf8_from_legacy(const std::string& bytes, const std::string& encoding) {
  return converted(bytes, encoding, "UTF-8");
}

std::optional<std::string> legacy_from_utf8(const std::string& utf8, const std::string& encoding) {
  std::optional<LegacyText> out = converted(utf8, "UTF-8", encoding);
  if (!out || out->unmapped) return std::nullopt;
  return std::move(out->utf8);
}

bool ascii_compatible_encoding(const std::string& encoding) {
  std::string ascii = "\t\n\r";
  for (char c = ' '; c < 0x7F; ++c) ascii += c;
  // UTF-16 fails here because it reads two of these bytes as one character.
  std::optional<LegacyText> same = utf8_from_legacy(ascii, encoding);
  return same && !same->unmapped && same->utf8 == ascii;
}

}  // namespace cp437
