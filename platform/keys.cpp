#include "platform/keys.hpp"

namespace platform {

namespace {

struct Bound {
  int scan;
  char code;
};

constexpr Bound main_function_keys[] = {
    {scan::f1, 1}, {scan::f2, 2}, {scan::f3, 5}, {scan::f4, 4}, {scan::f5, 5}, {scan::f6, 6}, {scan::f9, 7},
};

constexpr int main_cursor_keys[] = {scan::up, scan::down, scan::left, scan::right};

std::string extended(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

}  // namespace

std::string bind_key(const RawKey& key, KeyBinding binding) {
  if (key.kind == RawKey::Kind::Char) return std::string(1, static_cast<char>(key.code));
  if (binding == KeyBinding::Setup) return extended(key.code);
  for (const Bound& b : main_function_keys)
    if (b.scan == key.code) return std::string(1, b.code);
  for (int c : main_cursor_keys)
    if (c == key.code) return extended(c);
  return "";
}

}  // namespace platform
