#include "pwtool/statements/statement_text.hpp"

#include <array>
#include <cstdint>

#include "pwtool/statements/input_file.hpp"
#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

namespace {

// windows-1252 80h to 9Fh; the five unassigned codes as U+FFFD.
constexpr std::array<char32_t, 32> windows1252_high = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The length of the whole UTF-8 sequence at `i`, or 0 when there is none.
std::size_t utf8_sequence(const std::string& s, std::size_t i) {
  auto b = static_cast<std::uint8_t>(s[i]);
  std::size_t n = b < 0x80                ? 1
                  : b >= 0xC2 && b < 0xE0 ? 2
                  : b >= 0xE0 && b < 0xF0 ? 3
                  : b >= 0xF0 && b < 0xF5 ? 4
                                          : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<std::uint8_t>(s[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

}  // namespace

std::string statement_text_utf8(const std::string& bytes, bool latin1, const std::string& path) {
  if (bytes.rfind("\xFF\xFE", 0) == 0 || bytes.rfind("\xFE\xFF", 0) == 0)
    throw ToolError{path + ": the statement is UTF-16 text; save it as UTF-8 or windows-1252"};
  std::size_t i = 0;
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) {
    i = 3;
    latin1 = false;  // the mark says UTF-8, whatever the rules expect
  }
  std::string out;
  out.reserve(bytes.size());
  int line = 1;
  for (; i < bytes.size();) {
    char c = bytes[i];
    if (c == '\r') {
      // "\r\n" and a lone "\r" both end a line.
      out += '\n';
      ++line;
      i += i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1;
      continue;
    }
    if (c == '\0') refuse_at(path, line, "a NUL byte: this is not a text file");
    auto b = static_cast<std::uint8_t>(c);
    if (b < 0x80) {
      // A run of plain ASCII at once: most statements are nothing else.
      std::size_t end = i;
      while (end < bytes.size() && static_cast<std::uint8_t>(bytes[end]) < 0x80 && bytes[end] != '\r' &&
             bytes[end] != '\0') {
        line += bytes[end] == '\n';
        ++end;
      }
      out.append(bytes, i, end - i);
      i = end;
    } else if (latin1) {
      append_utf8(out, b < 0xA0 ? windows1252_high[b - 0x80] : static_cast<char32_t>(b));
      ++i;
    } else {
      std::size_t n = utf8_sequence(bytes, i);
      if (n == 0)
        refuse_at(path, line,
                  "not UTF-8 text (for windows-1252 set encoding = \"windows-1252\" in [format])");
      out.append(bytes, i, n);
      i += n;
    }
  }
  return out;
}

std::string folded_case(const std::string& text) {
  std::string out = text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    auto c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c + 32);
    if (c == 0xC3 && i + 1 < out.size()) {
      auto next = static_cast<unsigned char>(out[i + 1]);
      if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i + 1] = static_cast<char>(next + 0x20);
      ++i;
    }
  }
  return out;
}

std::string collapsed_blanks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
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
