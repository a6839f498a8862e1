/*
 * Translates a raw key into the text a program reads. Plain characters pass through under both
 * bindings, and the tables here decide what the main one does with extended keys.
 */
#include "platform/keys.hpp"

namespace platform {

namespace {

constexpr BoundFunctionKey main_function_key_codes[] = {
    {1, 1}, {2, 2}, {3, 5}, {4, 4}, {5, 5}, {6, 6}, {9, 7},
};

constexpr int main_cursor_keys[] = {scan::up, scan::down, scan::left, scan::right};

// The character list keeps the leading zero as content of a two-character string.
std::string extended(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

}  // namespace

std::span<const BoundFunctionKey> main_function_keys() { return main_function_key_codes; }

std::string bind_key(const RawKey& key, KeyBinding binding) {
  if (key.kind == RawKey::Kind::Char) return std::string(1, static_cast<char>(key.code));
  if (binding == KeyBinding::Setup) return extended(key.code);
  // F3 matches as 59 + 3 - 1 = 61 and yields code 5.
  for (const BoundFunctionKey& b : main_function_key_codes)
    if (scan::f1 + b.number - 1 == key.code) return std::string(1, b.code);
  for (int c : main_cursor_keys)
    if (c == key.code) return extended(c);
  return "";
}

}  // namespace platform
