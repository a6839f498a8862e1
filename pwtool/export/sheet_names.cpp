#include "pwtool/export/sheet_names.hpp"

#include <algorithm>

#include "pwtool/disk/utf8_text.hpp"

namespace pwtool {

namespace {

constexpr std::size_t longest_name = 31;

// Code page 437's letters that have both cases, as (lower, upper) pairs.
constexpr unsigned char case_pairs[][2] = {{0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F},
                                           {0x87, 0x80}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5},
                                           {0xE5, 0xE4}, {0xED, 0xE8}};  // and Greek sigma, phi

// What spreadsheets compare sheet names by: their case folded.
std::string folded(const std::string& cp437) {
  std::string out = cp437;
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') c = static_cast<char>(u - 'A' + 'a');
    for (const auto& pair : case_pairs)
      if (u == pair[1]) c = static_cast<char>(pair[0]);
  }
  return out;
}

std::string trimmed(const std::string& text, const char* what) {
  const std::size_t first = text.find_first_not_of(what);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(what) - first + 1);
}

// Blanks and apostrophes at either end go; inner runs of blanks stay.
std::string without_ends(std::string text) {
  std::string before;
  while (before != text) {
    before = text;
    text = trimmed(trimmed(text, " "), "'");
  }
  return text;
}

// The stored name with what no sheet name may hold taken out.
std::string acceptable(const std::string& stored) {
  std::string out;
  for (char c : stored) {
    const bool forbidden = std::string_view("[]:*?/\\").find(c) != std::string_view::npos;
    const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    out += forbidden || control ? ' ' : c;
  }
  return without_ends(out);
}

bool reserved(const std::string& folded_name) {
  for (const char* fixed : {year_sheet_name, sub_accounts_sheet_name, amounts_sheet_name, "History"})
    if (folded_name == folded(fixed)) return true;
  return false;
}

}  // namespace

std::vector<std::string> item_sheet_names(const std::vector<std::string>& stored_names) {
  const std::size_t n = stored_names.size();
  std::vector<std::string> bare(n), names(n);
  std::vector<bool> numbered(n, false);
  for (std::size_t k = 0; k < n; ++k) {
    bare[k] = acceptable(stored_names[k]);
    numbered[k] = bare[k].empty();
  }
  // Code page 437 is one byte a character, so the cut counts characters.
  auto name_of = [&](std::size_t k) {
    const std::string number = std::to_string(k + 1);
    std::string name = numbered[k] ? (bare[k].empty() ? "Item " + number : number + " " + bare[k]) : bare[k];
    return without_ends(name.substr(0, longest_name));
  };
  // Each round numbers every name still clashing; a numbered name cannot
  // clash with another numbered one, so this ends.
  for (bool clash = true; clash;) {
    clash = false;
    for (std::size_t k = 0; k < n; ++k) names[k] = name_of(k);
    for (std::size_t k = 0; k < n; ++k) {
      if (numbered[k]) continue;
      const std::string f = folded(names[k]);
      bool taken = reserved(f);
      for (std::size_t j = 0; j < n && !taken; ++j) taken = j != k && folded(names[j]) == f;
      if (taken) numbered[k] = clash = true;
    }
  }
  const Utf8Text utf8;
  for (std::string& name : names) name = utf8(name);
  return names;
}

std::string quoted_sheet(const std::string& name) {
  std::string out = "'";
  for (char c : name) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

}  // namespace pwtool
