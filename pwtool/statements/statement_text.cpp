/*
 * Turns the raw bytes of a statement into text with one kind of line end, one encoding and no NUL.
 * Line ends are settled first, on the unconverted bytes, so that a later refusal can find its line
 * by counting "\n". The text is then checked as UTF-8 or converted from the declared encoding. The
 * helpers for case and blanks work byte by byte and leave bytes outside ASCII as they are.
 */
#include "pwtool/statements/statement_text.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "cp437/legacy_text.hpp"
#include "cp437/utf8_codec.hpp"
#include "pwtool/disk/tool_context.hpp"
#include "pwtool/statements/input_file.hpp"

namespace pwtool {

namespace {

// The text from `from` with "\r\n" and a lone "\r" as "\n"; refuses a NUL.
std::string with_line_ends(const std::string& bytes, std::size_t from, const std::string& path) {
  std::string out;
  // The result is never longer than the input, so this is the one allocation. `from` must not lie
  // past the end, or the subtraction wraps.
  out.reserve(bytes.size() - from);
  const char* p = bytes.data() + from;
  const char* end = bytes.data() + bytes.size();
  while (p < end) {
    // A run of plain bytes at once: most lines hold nothing else.
    const char* run = p;
    while (p < end && *p != '\r' && *p != '\0') ++p;
    out.append(run, static_cast<std::size_t>(p - run));
    if (p == end) break;
    if (*p == '\0') {
      // Counted in `out`, where each line end so far is already a single "\n".
      int line = 1 + static_cast<int>(std::count(out.begin(), out.end(), '\n'));
      refuse_at(path, line, "a NUL byte: this is not a text file");
    }
    out += '\n';
    // "\r\n" is one line end and a lone "\r" another: "a\r\r\nb" becomes "a\n\nb". The bound is
    // tested first, for a "\r" that is the last byte.
    p += p + 1 < end && p[1] == '\n' ? 2 : 1;
  }
  return out;
}

// The line, from 1, that holds the byte at `offset`; a "\n" at the offset itself still belongs to
// the line it ends.
int line_at(const std::string& text, std::size_t offset) {
  return 1 +
         static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

}  // namespace

std::string statement_text_utf8(const std::string& bytes, const std::string& encoding,
                                const std::string& path) {
  // This must come before the line ends are settled: ASCII text in UTF-16 has a zero byte in each
  // character and would be refused as holding a NUL.
  if (bytes.rfind("\xFF\xFE", 0) == 0 || bytes.rfind("\xFE\xFF", 0) == 0)
    throw ToolError{path + ": the statement is UTF-16 text; save it as UTF-8 or windows-1252"};
  // The mark says UTF-8, whatever the rules expect.
  const bool marked = bytes.rfind("\xEF\xBB\xBF", 0) == 0;
  std::string text = with_line_ends(bytes, marked ? 3 : 0, path);
  if (marked || encoding.empty()) {
    if (std::optional<std::size_t> bad = cp437::first_malformed(text))
      refuse_at(path, line_at(text, *bad),
                "not UTF-8 text (for windows-1252 set encoding = \"windows-1252\" in [format])");
    return text;
  }
  // The encodings a statement may declare keep ASCII as it is: text of
  // nothing else needs no conversion.
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return text;
  std::optional<cp437::LegacyText> converted = cp437::utf8_from_legacy(text, encoding);
  if (!converted) throw ToolError{path + ": iconv does not know the encoding \"" + encoding + "\""};
  // The offset counts in the text before conversion, so the byte and its line are both looked up
  // in `text`, not in the converted string.
  if (converted->unmapped) {
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text[*converted->unmapped]));
    refuse_at(
        path, line_at(text, *converted->unmapped),
        std::string("the byte ") + byte + " has no character in " + encoding + ": is the encoding right?");
  }
  return std::move(converted->utf8);
}

std::string folded_case(const std::string& text) {
  std::string out = text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    auto c = static_cast<unsigned char>(out[i]);
    // Bytes of 0x80 and above fall outside the range, so UTF-8 sequences stay whole.
    if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c + 32);
  }
  return out;
}

std::string collapsed_blanks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      // A gap is only noted here and written before the next character, so one at the end is never
      // written; while `out` is empty it is not even noted. "  City   Power " gives "City Power".
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

}  // namespace pwtool
