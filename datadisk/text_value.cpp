/*
 * Copies the longest numeric beginning of a text into a clean string and lets strtod convert that.
 * For example "1 2.5D2x" loses its blank, is collected as "12.5e2" and gives 1250.
 */
#include "datadisk/text_value.hpp"

#include <cstdlib>

namespace datadisk {

double text_value(const std::string& text) {
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') s += c;
  std::size_t i = 0;
  std::string number;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
  bool digits = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') number += s[i++], digits = true;
  if (i < s.size() && s[i] == '.') {
    number += s[i++];
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') number += s[i++], digits = true;
  }
  // A lone sign or point gets here with no digit seen.
  if (!digits) return 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    // Looks ahead with j, so an exponent without digits is dropped whole: "5e+" gives 5.
    std::size_t j = i + 1;
    // The letter D also marks an exponent, but strtod does not take it, so "e" is always written.
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
    bool exp_digits = false;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') exponent += s[j++], exp_digits = true;
    if (exp_digits) number += exponent;
  }
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace datadisk
