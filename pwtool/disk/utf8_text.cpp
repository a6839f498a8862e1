#include "pwtool/disk/utf8_text.hpp"

#include <iconv.h>

namespace pwtool {

Utf8Text::Utf8Text() {
  iconv_t cd = iconv_open("UTF-8", "IBM437");
  for (int b = 0; b < 256; ++b) {
    std::string& out = table_[static_cast<std::size_t>(b)];
    if (b < 0x20 || b == 0x7F) {
      out = "?";
    } else if (b < 0x80) {
      out = std::string(1, static_cast<char>(b));
    } else {
      char in[1] = {static_cast<char>(b)};
      char buffer[8];
      char* in_p = in;
      char* out_p = buffer;
      std::size_t in_left = 1, out_left = sizeof buffer;
      bool done = cd != reinterpret_cast<iconv_t>(-1) &&
                  iconv(cd, &in_p, &in_left, &out_p, &out_left) != static_cast<std::size_t>(-1);
      out = done ? std::string(buffer, static_cast<std::size_t>(out_p - buffer)) : "?";
    }
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
}

std::string Utf8Text::operator()(const std::string& stored) const {
  std::string out;
  for (char c : stored) out += table_[static_cast<unsigned char>(c)];
  return out;
}

std::size_t characters(const std::string& utf8) {
  std::size_t n = 0;
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

std::string padded(const std::string& utf8, std::size_t width) {
  std::size_t n = characters(utf8);
  return n >= width ? utf8 : utf8 + std::string(width - n, ' ');
}

std::string trim_right(const std::string& text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? "" : text.substr(0, end + 1);
}

}  // namespace pwtool
